#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineInterfaces.h"

// The engine's life cycle and the road of parameter values to it.
namespace voskar::halvix::core {

// Hands parameter values to an engine.
class IParameterUpdater {
public:
    virtual ~IParameterUpdater() = default;
    // A value for the row with this id hash, in the units of the row's apply function. Real-time
    // safe and lock-free; any thread, several at once.
    virtual void update(std::uint64_t idHash, float value) = 0;
};

class IAnalyzerHolder {
public:
    virtual ~IAnalyzerHolder() = default;
    // The levels of the current engine, or null while there is none. Message thread.
    virtual engine::IAnalyzer* getAnalyzer() = 0;
};

// One engine with its parameter queue: updates from any thread, drained into the engine at the
// start of every process call on the audio thread.
class IEngineHandler : public IParameterUpdater, public IAnalyzerHolder, public engine::IProcessor {};

// Builds, exchanges and drops the engine handler of one plug-in instance. prepare, reload and
// release are serialised among themselves, build every engine away from the audio thread's
// blocks, and never let a block run on a handler that is being exchanged or destroyed. No
// exception leaves them: a handler that cannot be built leaves no engine.
class IEngineManager : public IAnalyzerHolder {
public:
    // A new handler for the setup at setupIndex and the model, built at once on the calling thread.
    virtual void prepare(double sampleRate, int blockSize, std::uint64_t setupIndex, const std::string& hpcModel) = 0;
    // A new handler for another setup or model at the sample rate and block size of the last
    // prepare; nothing while no engine exists and none is being prepared. Called on the audio
    // thread (or on another thread than the message thread before the first block), or while a
    // prepare runs, the build is deferred to the message thread and the old engine renders until
    // the new one is in place; hpcModel must then stay valid until the deferred reload has run (the
    // processor's list of model names). A reload that fails leaves no engine and switches audio off.
    virtual void reload(std::uint64_t setupIndex, const std::string& hpcModel) = 0;
    // Drops the handler and with it the engine.
    virtual void release() = 0;
    // Whether an engine exists. Any thread, real-time safe.
    virtual bool isReady() const = 0;
    // The setup of the current engine, null before the first prepare; it changes together with the
    // handler. Any thread, real-time safe.
    virtual const engine::LoudspeakerSetup* getCurrentSetup() const = 0;
};

} // namespace voskar::halvix::core
