#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plugin/IEngineManager.h"
#include "plugin/IFactory.h"
#include "plugin/ParameterQueue.h"
#include "plugin/StateSynchronizer.h"

namespace voskar::halvix::core {

// One engine with its parameter queue and the synchronizers that feed it. While it is built, the
// current value of every row reaches the queue; afterwards every change, from whichever thread
// makes it. The audio thread drains the queue into the engine before every block.
class EngineHandler final : public IEngineHandler {
public:
    // Builds the engine through the factory; whatever that throws passes on.
    EngineHandler(const IFactory& factory, double sampleRate, int blockSize, IState& state, const IParameterSpecSet& specs,
                  const std::vector<engine::Loudspeaker>& loudspeakers, IIntValue& yaw, IIntValue& itdScaleFactor,
                  IBoolValue& lfeLevelEnabled, const std::string& hpcModel);
    // The synchronizers unregister first, so that nothing reaches the queue once the engine goes.
    ~EngineHandler() override;
    EngineHandler(const EngineHandler&) = delete;
    EngineHandler& operator=(const EngineHandler&) = delete;

    // Real-time safe and lock-free; any thread.
    void update(std::uint64_t idHash, float value) override;
    engine::IAnalyzer* getAnalyzer() override;
    // Drains the queue into the engine, then renders. Audio thread; real-time safe.
    void process(float* const* channels, std::size_t numSamples, bool bypass) override;

private:
    ParameterQueue queue;
    std::unique_ptr<engine::IEngine> engine;
    StateSynchronizer stateSynchronizer;
};

// A shared engine handler, or an empty pointer when a data file is missing
// (engine::FlatbufferDatFileNotFoundException); every other exception passes on.
std::shared_ptr<IEngineHandler> makeEngineHandler(const IFactory& factory, double sampleRate, int blockSize, IState& state,
                                                  const IParameterSpecSet& specs,
                                                  const std::vector<engine::Loudspeaker>& loudspeakers, IIntValue& yaw,
                                                  IIntValue& itdScaleFactor, IBoolValue& lfeLevelEnabled,
                                                  const std::string& hpcModel);

} // namespace voskar::halvix::core
