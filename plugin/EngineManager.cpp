#include "plugin/EngineManager.h"

#include <thread>

#include "plugin/EngineHandler.h"

namespace voskar::halvix::core {

namespace {

// Often enough that a deferred reload follows the host's change at once, for a user.
constexpr int deferredReloadPollMs = 10;

} // namespace

class EngineManager::RecordReader final {
public:
    explicit RecordReader(const EngineManager& manager) noexcept : readers(manager.readers)
    {
        readers.fetch_add(1);
        current = manager.published.load();
    }
    ~RecordReader() { readers.fetch_sub(1); }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    const Record* get() const noexcept { return current; }

private:
    std::atomic<int>& readers;
    const Record* current = nullptr;
};

EngineManager::EngineManager(std::unique_ptr<IState> state, const IParameterSpecSet& specs,
                             const std::vector<engine::LoudspeakerSetup>& setups, IIntValue& yaw, IIntValue& itdScaleFactor,
                             IBoolValue& lfeLevelEnabled, const IFactory& factory, IBoolValue& audioEnabled)
    : state(std::move(state)), specs(specs), setups(setups), yaw(yaw), itdScaleFactor(itdScaleFactor),
      lfeLevelEnabled(lfeLevelEnabled), factory(factory), audioEnabled(audioEnabled)
{
    startTimer(deferredReloadPollMs);
}

EngineManager::~EngineManager()
{
    stopTimer();
    const std::lock_guard lock(exchangeMutex);
    install(nullptr, nullptr);
}

engine::IAnalyzer* EngineManager::getAnalyzer()
{
    return isReady() ? &analyzer : nullptr;
}

void EngineManager::prepare(double newSampleRate, int newBlockSize, std::uint64_t setupIndex, const std::string& hpcModel)
{
    const std::lock_guard lock(exchangeMutex);
    reloadPending.store(false); // this build reads the current choices anyway
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    if (setupIndex >= setups.size()) {
        install(nullptr, nullptr);
        return;
    }
    const auto& setup = setups[setupIndex];
    install(build(setup, hpcModel), &setup);
}

void EngineManager::reload(std::uint64_t setupIndex, const std::string& hpcModel)
{
    if (!mustDefer()) {
        // Busy means a build on a host thread, which may have read the choices before this
        // change: the change is noted for after it rather than waited for.
        const std::unique_lock lock(exchangeMutex, std::try_to_lock);
        if (lock.owns_lock()) {
            if (isReady())
                rebuild(setupIndex, hpcModel);
            return;
        }
    }
    pendingSetupIndex.store(setupIndex);
    pendingModel.store(&hpcModel);
    reloadPending.store(true);
}

void EngineManager::release()
{
    const std::lock_guard lock(exchangeMutex);
    reloadPending.store(false);
    install(nullptr, getCurrentSetup());
}

bool EngineManager::isReady() const
{
    const RecordReader reader(*this);
    return reader.get() != nullptr && reader.get()->handler != nullptr;
}

const engine::LoudspeakerSetup* EngineManager::getCurrentSetup() const
{
    const RecordReader reader(*this);
    return reader.get() != nullptr ? reader.get()->setup : nullptr;
}

void EngineManager::process(float* const* channels, std::size_t numSamples, bool bypass)
{
    if (!messageThreadRenders.load(std::memory_order_relaxed) && juce::MessageManager::existsAndIsCurrentThread())
        messageThreadRenders.store(true, std::memory_order_relaxed);
    const RecordReader reader(*this);
    if (const auto* current = reader.get(); current != nullptr && current->handler != nullptr)
        current->handler->process(channels, numSamples, bypass);
}

void EngineManager::timerCallback()
{
    // Never waits for a build running on a host thread (a prepare takes as long as a reload): the
    // message thread would stall for all of it. A pending reload is then left for a later tick, and
    // a prepare reads the current choices anyway.
    if (!reloadPending.load())
        return;
    const std::unique_lock lock(exchangeMutex, std::try_to_lock);
    if (!lock.owns_lock() || !reloadPending.exchange(false))
        return;
    // Setup and model may come from two requests in a row; the second one set the flag again, and
    // its reload follows at the next tick.
    const auto setupIndex = pendingSetupIndex.load();
    const auto* model = pendingModel.load();
    if (model != nullptr && isReady())
        rebuild(setupIndex, *model);
}

std::shared_ptr<IEngineHandler> EngineManager::build(const engine::LoudspeakerSetup& setup, const std::string& hpcModel) noexcept
{
    // A failure of any kind leaves no engine: the host must never see an exception from here.
    try {
        return factory.createEngineHandler(sampleRate, blockSize, *state, specs, setup.loudspeakers, yaw, itdScaleFactor,
                                           lfeLevelEnabled, hpcModel);
    } catch (...) {
        return nullptr;
    }
}

void EngineManager::rebuild(std::uint64_t setupIndex, const std::string& hpcModel)
{
    if (setupIndex >= setups.size())
        return;
    const auto& setup = setups[setupIndex];
    auto handler = build(setup, hpcModel);
    const bool built = handler != nullptr;
    install(std::move(handler), &setup);
    if (!built)
        audioEnabled.set(false);
}

void EngineManager::install(std::shared_ptr<IEngineHandler> handler, const engine::LoudspeakerSetup* setup)
{
    auto next = std::make_unique<Record>(Record{std::move(handler), setup});
    std::unique_ptr<Record> previous;
    {
        const std::lock_guard lock(recordMutex);
        previous = std::exchange(record, std::move(next));
        published.store(record.get());
    }
    // A reader that counts itself in from now on sees the new record; wait for those that may
    // still hold the previous one. The audio thread never calls this while it reads.
    while (readers.load() != 0)
        std::this_thread::yield();
    previous.reset();
}

engine::IAnalyzer* EngineManager::currentAnalyzer() const
{
    return record != nullptr && record->handler != nullptr ? record->handler->getAnalyzer() : nullptr;
}

// A build takes far longer than a block, so none may run inside a host's process call. A host may
// apply parameter changes inside that call before any block of ours runs (JUCE's VST3 wrapper does)
// and may move processing between its worker threads, so no host thread is known to be outside
// one. Only the message thread builds at once, and only while it has never rendered (a host that
// renders offline on it).
bool EngineManager::mustDefer() const
{
    return !juce::MessageManager::existsAndIsCurrentThread() || messageThreadRenders.load(std::memory_order_relaxed);
}

// The record cannot be exchanged during a read, so the engine read from is alive throughout, and
// handlers are only ever destroyed by the exchanging thread.
std::vector<engine::Level> EngineManager::CurrentAnalyzer::getInputLevels() const
{
    const std::lock_guard lock(manager.recordMutex);
    auto* levels = manager.currentAnalyzer();
    return levels != nullptr ? levels->getInputLevels() : std::vector<engine::Level>{};
}

std::pair<engine::Level, engine::Level> EngineManager::CurrentAnalyzer::getOutputLevels() const
{
    const std::lock_guard lock(manager.recordMutex);
    auto* levels = manager.currentAnalyzer();
    return levels != nullptr ? levels->getOutputLevels() : std::pair<engine::Level, engine::Level>{};
}

} // namespace voskar::halvix::core
