#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the plug-in core sees of the binaural rendering engine: its records and the four
// interfaces through which it is driven, read and told where its data files are.
namespace voskar::halvix::engine {

// A meter reading in dB; -150 dB stands for silence and is the value before the first block.
struct Level {
    float rms = -150.0f;
    float peak = -150.0f;
};

// The order of the plug-in's choice texts "Active", "Solo", "Mute". A channel sounds when it is
// soloed, or when no channel is soloed and it is not muted.
enum class ChannelState : std::int32_t { Active = 0, Solo = 1, Mute = 2 };

// One loudspeaker of a setup. Angles are whole degrees, truncated toward zero from the document.
struct Loudspeaker {
    static constexpr std::int32_t ordinaryType = 0;
    static constexpr std::int32_t lfeType = 1;

    std::int32_t type = ordinaryType;
    std::int32_t azimuth = 0;
    std::int32_t elevation = 0;
    std::string label;
};

// A loudspeaker's position in `loudspeakers` is its channel index everywhere in the engine.
struct LoudspeakerSetup {
    std::string name;
    std::vector<Loudspeaker> loudspeakers;
};

// Levels measured over the last rendered engine block. Read on the message thread while the
// audio thread renders.
class IAnalyzer {
public:
    virtual ~IAnalyzer() = default;

    // One level per input channel (per loudspeaker).
    virtual std::vector<Level> getInputLevels() const = 0;
    // Left and right, after all gains.
    virtual std::pair<Level, Level> getOutputLevels() const = 0;
};

// Parameter changes, applied on the audio thread between blocks. Real-time safe.
class IManipulator {
public:
    virtual ~IManipulator() = default;

    // A channel not below the loudspeaker count, or a state outside 0..2, is ignored.
    virtual void setChannelState(std::size_t channel, ChannelState state) = 0;
    // Switches both shelving filters of the headphone compensation (20 ms crossfade).
    virtual void setHpcFilterEnabled(bool enabled) = 0;
    virtual void setHpcLowShelfGain(float gainDb) = 0;
    virtual void setHpcHighShelfGain(float gainDb) = 0;
    // Balance of direct and late parts, -100..100 percent.
    virtual void setAmbience(int percent) = 0;
    // Scale of the interaural delay, 100 percent as measured.
    virtual void setItdScaleFactor(int percent) = 0;
    virtual void setMasterGain(float gainDb) = 0;
    virtual void setYaw(int degrees) = 0;
    // LFE gain +15 dB instead of +5 dB.
    virtual void setLfeLevelBoost(bool enabled) = 0;
};

class IProcessor {
public:
    virtual ~IProcessor() = default;

    // Renders in place on the audio thread; real-time safe. `channels` holds one pointer per
    // loudspeaker of the setup; on return channels 0 and 1 carry the headphone pair, delayed by
    // one engine block. numSamples must not exceed the maximum block size the engine was made for.
    virtual void process(float* const* channels, std::size_t numSamples, bool bypass) = 0;
};

// The engine as one object.
class IEngine : public IAnalyzer, public IManipulator, public IProcessor {};

// Where the data files are. Paths are built without looking at the disk.
class IPath {
public:
    virtual ~IPath() = default;

    virtual std::filesystem::path getHpcDatPath() const = 0;
    virtual std::filesystem::path getPbrirDatPath(int sampleRate) const = 0;
    virtual std::filesystem::path getHeadMeasurementPdfPath() const = 0;
};

// The headphone model names of the headphone-compensation file, in file order. Throws
// FlatbufferDatFileNotFoundException for a missing file and FlatbufferDatFileNotReadableException
// for one that cannot be read.
std::vector<std::string> readHeadphoneModelNames(const IPath& path);

// The setups of one loudspeaker-setup document, angles truncated toward zero. Throws one of the
// four Yaml...Exception classes and returns nothing partial.
std::vector<LoudspeakerSetup> loadLoudspeakerSetups(const std::string& yamlText);

// The engine for one prepared playback. Throws, in the order the files are used (the
// impulse-response file before the headphone file), FlatbufferDatFileNotFoundException,
// FlatbufferDatFileNotReadableException, FlatbufferDatFileIrNotFoundException,
// FlatbufferDatFileSampleRateNotFoundException, and std::invalid_argument for fewer than two
// loudspeakers.
std::unique_ptr<IEngine> createEngine(double sampleRate, std::size_t maximumBlockSize, const IPath& path,
                                      const std::vector<Loudspeaker>& loudspeakers, const std::string& hpcModelName);

} // namespace voskar::halvix::engine
