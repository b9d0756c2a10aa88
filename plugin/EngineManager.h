#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <juce_events/juce_events.h>

#include "plugin/IEngineManager.h"
#include "plugin/IFactory.h"

namespace voskar::halvix::core {

// Owns the state router and the engine handler of one plug-in instance.
//
// Threads: the audio thread reaches the current handler through one atomic pointer to a record of
// handler and setup, and counts itself in while it uses it; it never waits. An exchange builds the
// new handler first, while the old one keeps rendering and receiving updates, then publishes the
// new record and waits until no block that may have seen the old record is running before it drops
// it. prepare, reload and release are serialised by a mutex the audio thread never takes. A reload
// asked for on any thread but the message thread (the host may be inside its process call there,
// whichever thread it processes on) is only noted there and built on the message thread; until
// then the old engine renders.
// Meters read the levels under a short lock that the exchange takes only to swap the record, so an
// exchange can never destroy the engine under a read.
class EngineManager final : public IEngineManager, public engine::IProcessor, private juce::Timer {
public:
    // audioEnabled is switched off when a reload leaves no engine.
    EngineManager(std::unique_ptr<IState> state, const IParameterSpecSet& specs,
                  const std::vector<engine::LoudspeakerSetup>& setups, IIntValue& yaw, IIntValue& itdScaleFactor,
                  IBoolValue& lfeLevelEnabled, const IFactory& factory, IBoolValue& audioEnabled);
    // Drops the handler first, then the state router.
    ~EngineManager() override;
    EngineManager(const EngineManager&) = delete;
    EngineManager& operator=(const EngineManager&) = delete;

    // Never null while an engine exists; its readings come from whichever engine is current at the
    // time of each call (an empty list and silence while there is none).
    engine::IAnalyzer* getAnalyzer() override;
    void prepare(double sampleRate, int blockSize, std::uint64_t setupIndex, const std::string& hpcModel) override;
    void reload(std::uint64_t setupIndex, const std::string& hpcModel) override;
    void release() override;
    bool isReady() const override;
    const engine::LoudspeakerSetup* getCurrentSetup() const override;
    // Drains and renders with the current handler; nothing without one. Audio thread; real-time safe.
    void process(float* const* channels, std::size_t numSamples, bool bypass) override;

private:
    // A handler with the setup it was built for; published as one.
    struct Record {
        std::shared_ptr<IEngineHandler> handler;
        const engine::LoudspeakerSetup* setup = nullptr;
    };

    // Reads the published record while counted in, so that no exchange frees it meanwhile.
    class RecordReader;

    class CurrentAnalyzer final : public engine::IAnalyzer {
    public:
        explicit CurrentAnalyzer(const EngineManager& manager) : manager(manager) {}
        std::vector<engine::Level> getInputLevels() const override;
        std::pair<engine::Level, engine::Level> getOutputLevels() const override;

    private:
        const EngineManager& manager;
    };

    // Runs a reload noted off the message thread, unless a build holds the exchange; message thread.
    void timerCallback() override;
    // Builds a handler for the setup and model; empty when it cannot be built. Holds exchangeMutex.
    std::shared_ptr<IEngineHandler> build(const engine::LoudspeakerSetup& setup, const std::string& hpcModel) noexcept;
    void rebuild(std::uint64_t setupIndex, const std::string& hpcModel);
    // Publishes handler and setup together and destroys the previous record once no block can use
    // it. Holds exchangeMutex.
    void install(std::shared_ptr<IEngineHandler> handler, const engine::LoudspeakerSetup* setup);
    // The current engine's levels; recordMutex held.
    engine::IAnalyzer* currentAnalyzer() const;
    // Whether a reload asked for on this thread must wait for the message thread. Real-time safe.
    bool mustDefer() const;

    std::unique_ptr<IState> state;
    const IParameterSpecSet& specs;
    const std::vector<engine::LoudspeakerSetup>& setups;
    IIntValue& yaw;
    IIntValue& itdScaleFactor;
    IBoolValue& lfeLevelEnabled;
    const IFactory& factory;
    IBoolValue& audioEnabled;

    // Serialises prepare, reload and release, and guards sampleRate and blockSize.
    std::mutex exchangeMutex;
    double sampleRate = 0.0;
    int blockSize = 0;

    // The current record, owned here; the mutex guards it against the meters' reads.
    mutable std::mutex recordMutex;
    std::unique_ptr<Record> record;
    // What the audio thread reads, and how many readers are inside a record right now.
    std::atomic<Record*> published{nullptr};
    mutable std::atomic<int> readers{0};
    // Whether the message thread has run a process call.
    std::atomic<bool> messageThreadRenders{false};

    // A reload noted on the audio thread: the latest request wins.
    std::atomic<bool> reloadPending{false};
    std::atomic<std::uint64_t> pendingSetupIndex{0};
    std::atomic<const std::string*> pendingModel{nullptr};

    CurrentAnalyzer analyzer{*this};
};

} // namespace voskar::halvix::core
