/*
 * Joins a parameter queue to an engine: update pushes pairs of hash and value, and process empties
 * them into the engine before it renders, so that a block uses the changes queued ahead of it. The
 * free function at the end turns one kind of construction failure into an empty pointer.
 */
#include "plugin/EngineHandler.h"

#include "engine/Exceptions.h"

namespace voskar::halvix::core {

// The synchronizer receives this handler and may call update while it is being built, so the queue
// and the engine must be declared, and thus constructed, before it.
EngineHandler::EngineHandler(const IFactory& factory, double sampleRate, int blockSize, IState& state,
                             const IParameterSpecSet& specs, const std::vector<engine::Loudspeaker>& loudspeakers, IIntValue& yaw,
                             IIntValue& itdScaleFactor, IBoolValue& lfeLevelEnabled, const std::string& hpcModel)
    : queue(specs), engine(factory.createEngine(sampleRate, blockSize, loudspeakers, hpcModel)),
      stateSynchronizer(factory, state, specs, *this, yaw, itdScaleFactor, lfeLevelEnabled)
{
}

EngineHandler::~EngineHandler() = default;

void EngineHandler::update(std::uint64_t idHash, float value)
{
    queue.push({idHash, value});
}

engine::IAnalyzer* EngineHandler::getAnalyzer()
{
    // The handler keeps ownership, so the pointer is valid only while the handler lives.
    return engine.get();
}

void EngineHandler::process(float* const* channels, std::size_t numSamples, bool bypass)
{
    queue.drain(*engine);
    engine->process(channels, numSamples, bypass);
}

std::shared_ptr<IEngineHandler> makeEngineHandler(const IFactory& factory, double sampleRate, int blockSize, IState& state,
                                                  const IParameterSpecSet& specs,
                                                  const std::vector<engine::Loudspeaker>& loudspeakers, IIntValue& yaw,
                                                  IIntValue& itdScaleFactor, IBoolValue& lfeLevelEnabled,
                                                  const std::string& hpcModel)
{
    // The constructor runs inside the try; when it throws, the members already built are destroyed
    // before the handler returns.
    try {
        return std::make_shared<EngineHandler>(factory, sampleRate, blockSize, state, specs, loudspeakers, yaw, itdScaleFactor,
                                               lfeLevelEnabled, hpcModel);
    } catch (const engine::FlatbufferDatFileNotFoundException&) {
        return nullptr;
    }
}

} // namespace voskar::halvix::core
