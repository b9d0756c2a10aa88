#pragma once

#include "engine/BinauralRenderer.h"
#include "engine/BlockSizeAdapter.h"
#include "engine/EngineInterfaces.h"
#include "engine/GainRamp.h"
#include "engine/HeadphoneFilter.h"
#include "engine/PreparedSpectra.h"
#include "engine/YawResponseTable.h"

#include "dsp/LevelDetectors.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace voskar::halvix::engine {

// The binaural engine of one prepared playback: one channel strip per loudspeaker, the
// headphone compensation of both ears, a fixed +4 dB and the master gain, meters, and the
// choice of responses by head yaw, all behind a BlockSizeAdapter of one engine block (a power
// of two). process() and every IManipulator operation run on the audio thread and are real-time
// safe; the IAnalyzer queries may run on any thread.
class Engine final : public IEngine {
public:
    // Throws the engine's file exceptions in the order the files are used (the impulse-response
    // file before the headphone file), std::invalid_argument for fewer than two loudspeakers.
    Engine(double sampleRate, std::size_t maximumBlockSize, const IPath& path, const std::vector<Loudspeaker>& loudspeakers,
           const std::string& hpcModelName);
    ~Engine() override;

    std::vector<Level> getInputLevels() const override;
    std::pair<Level, Level> getOutputLevels() const override;

    void setChannelState(std::size_t channel, ChannelState state) override;
    void setHpcFilterEnabled(bool enabled) override;
    void setHpcLowShelfGain(float gainDb) override;
    void setHpcHighShelfGain(float gainDb) override;
    void setAmbience(int percent) override;
    void setItdScaleFactor(int percent) override;
    void setMasterGain(float gainDb) override;
    // A yaw whose responses are not all in the file keeps the current ones.
    void setYaw(int yawDeg) override;
    void setLfeLevelBoost(bool boost) override;

    // Any number of samples; calls longer than one engine block are rendered in chunks. An input
    // sample that is not finite counts as 0, and an engine block whose output is not finite
    // anyway (damaged responses, an overflow) leaves the engine as silence.
    void process(float* const* channels, std::size_t numSamples, bool bypass) override;

    // How many engine blocks were silenced because their output was not finite. Any thread.
    std::uint64_t getSilencedBlockCount() const { return silencedBlocks_.load(std::memory_order_relaxed); }

    std::uint64_t getBlockSize() const { return blockSize_; }
    // Bytes of the response spectra prepared for head turns (shared with other engines of the same
    // file, rate, block size and loudspeakers).
    std::size_t getPreparedSpectraBytes() const { return preparedSpectra_->getBytes(); }

private:
    struct Meter {
        Meter(std::uint64_t holdSamples, std::uint64_t windowSamples) : peak(holdSamples), rms(windowSamples) {}
        // Measures one block and publishes the level as one unit.
        void measure(std::span<float> samples, std::atomic<Level>& level);

        vkcl::PeakDetector peak;
        vkcl::RmsDetector rms;
    };

    // Gives every strip the responses, late delay and ITD of the row; a part whose orientation
    // is the one the strips already hold is skipped, since its responses are the same.
    void assignResponses(std::size_t row, bool directChanged, bool lateChanged);
    void processBlock(float* const* channels, std::size_t numSamples);

    std::int32_t sampleRate_;
    std::uint64_t blockSize_;
    std::filesystem::path hpcDatPath_;
    std::filesystem::path pbrirDatPath_;
    std::vector<Loudspeaker> loudspeakers_;
    // Outlives the renderer, whose strips refer to it.
    std::shared_ptr<const PreparedSpectra> preparedSpectra_;
    std::unique_ptr<BlockSizeAdapter> blockSizeAdapter_;
    std::vector<std::vector<float>> inputCopies_;
    std::vector<float*> inputCopyPointers_;
    std::unique_ptr<BinauralRenderer> renderer_;
    std::unique_ptr<YawResponseTable> yawResponses_;
    std::size_t currentRow_ = 0;
    std::vector<float> hpcImpulseResponse_;
    std::unique_ptr<HeadphoneFilter> headphoneFilterLeft_;
    std::unique_ptr<HeadphoneFilter> headphoneFilterRight_;
    std::unique_ptr<GainRamp> masterGain_;
    std::vector<Meter> inputMeters_;
    std::vector<Meter> outputMeters_;
    std::unique_ptr<std::atomic<Level>[]> inputLevels_;
    std::atomic<Level> outputLevels_[2];
    std::atomic<std::uint64_t> silencedBlocks_{0};
};

} // namespace voskar::halvix::engine
