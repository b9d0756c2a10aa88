#include "engine/Engine.h"

#include "dsp/BlockArithmetic.h"
#include "dsp/Units.h"
#include "engine/DataFileLayer.h"
#include "engine/FiniteSamples.h"
#include "engine/PbrirSource.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace voskar::halvix::engine {

namespace {

static_assert(std::atomic<Level>::is_always_lock_free, "levels are published without locks");

// The fixed output gain of +4 dB.
const float fixedOutputGain = vkcl::decibelsToGain(4.0f);

constexpr float levelFloorDb = -150.0f;
constexpr Level silentLevel{levelFloorDb, levelFloorDb};
constexpr std::int64_t masterGainRampMs = 200;

// The sample rate in whole hertz, truncated. A rate that is not a positive number in the int32 range
// has no such value (its conversion would be undefined) and is refused.
std::int32_t wholeSampleRate(double sampleRate)
{
    if (!(sampleRate >= 1.0 && sampleRate < 2147483648.0))
        throw std::invalid_argument("the sample rate must be a positive number of hertz in the int32 range");
    return static_cast<std::int32_t>(sampleRate);
}

// The largest host block the engine takes: the convolution managers count in int32 samples and
// their heads hold 64 engine blocks.
constexpr std::size_t largestMaximumBlockSize = std::size_t{1} << 24;

std::uint64_t engineBlockSize(std::size_t maximumBlockSize)
{
    if (maximumBlockSize > largestMaximumBlockSize)
        throw std::invalid_argument("the maximum block size is larger than the engine takes");
    if (vkcl::isPowerOfTwo(maximumBlockSize))
        return maximumBlockSize;
    return static_cast<std::uint64_t>(vkcl::nextPowerOfTwo(maximumBlockSize));
}

std::optional<std::uint64_t> firstLfeIndex(const std::vector<Loudspeaker>& loudspeakers)
{
    const auto lfe = std::find_if(loudspeakers.begin(), loudspeakers.end(),
                                  [](const Loudspeaker& l) { return l.type == Loudspeaker::lfeType; });
    if (lfe == loudspeakers.end())
        return std::nullopt;
    return static_cast<std::uint64_t>(lfe - loudspeakers.begin());
}

const std::vector<Loudspeaker>& atLeastTwo(const std::vector<Loudspeaker>& loudspeakers)
{
    // Channels 0 and 1 carry the headphone pair, so they must be loudspeaker channels.
    if (loudspeakers.size() < 2)
        throw std::invalid_argument("the engine needs at least two loudspeakers");
    return loudspeakers;
}

void applyGain(float* samples, std::size_t numSamples, float gain)
{
    for (std::size_t k = 0; k < numSamples; ++k)
        samples[k] *= gain;
}

} // namespace

void Engine::Meter::measure(std::span<float> samples, std::atomic<Level>& level)
{
    peak.process(samples);
    rms.process(samples);
    level.store({vkcl::gainToDecibels(rms.getRms(), levelFloorDb), vkcl::gainToDecibels(peak.getPeak(), levelFloorDb)},
                std::memory_order_relaxed);
}

Engine::Engine(double sampleRate, std::size_t maximumBlockSize, const IPath& path, const std::vector<Loudspeaker>& loudspeakers,
               const std::string& hpcModelName)
    : sampleRate_(wholeSampleRate(sampleRate)), blockSize_(engineBlockSize(maximumBlockSize)),
      hpcDatPath_(path.getHpcDatPath()), pbrirDatPath_(path.getPbrirDatPath(sampleRate_)), loudspeakers_(atLeastTwo(loudspeakers))
{
    const auto numChannels = loudspeakers_.size();
    const auto peakHoldSamples = vkcl::msToSamples(3000.0f, sampleRate_);
    const auto rmsWindowSamples = vkcl::msToSamples(200.0f, sampleRate_);
    for (auto& level : outputLevels_)
        level.store(silentLevel);

    // Open only while the engine is built: the table keeps every answer and the spectra every
    // response a head turn needs, so the file's samples (the largest part of an engine otherwise)
    // are not held once per instance.
    const PbrirSource pbrirSource(pbrirDatPath_.string(), sampleRate_);
    blockSizeAdapter_ = std::make_unique<BlockSizeAdapter>(
        numChannels, blockSize_, [this](float* const* channels, std::size_t numSamples) { processBlock(channels, numSamples); });

    inputCopies_.assign(numChannels, std::vector<float>(blockSize_, 0.0f));
    for (auto& copy : inputCopies_)
        inputCopyPointers_.push_back(copy.data());
    renderer_ = std::make_unique<BinauralRenderer>(sampleRate_, blockSize_, numChannels, firstLfeIndex(loudspeakers_));

    // Responses at the initial orientations 0 and 0; the first failing query raises.
    yawResponses_ = std::make_unique<YawResponseTable>(pbrirSource, loudspeakers_);
    const auto initialRow = YawResponseTable::rowOf(0);
    for (const auto& responses : yawResponses_->responsesAt(initialRow))
        throwOnDatStatus(responses.status);
    // The headphone file and model are checked before the spectra are prepared, so that a missing
    // or wrong one is reported at once instead of after the longest step.
    auto hpc = hpc_response_create(hpcDatPath_.string(), hpcModelName, hpcVariantFlagClear, sampleRate_);
    throwOnDatStatus(hpc.status);
    hpcImpulseResponse_ = std::move(hpc.samples);

    // Transforming responses costs far more than a block; no yaw change may do it on the audio thread.
    preparedSpectra_ = PreparedSpectra::obtain(*yawResponses_, loudspeakers_, sampleRate_, blockSize_);
    yawResponses_->attach(*preparedSpectra_);
    assignResponses(initialRow, true, true);
    currentRow_ = initialRow;

    headphoneFilterLeft_ =
        std::make_unique<HeadphoneFilter>(sampleRate_, blockSize_, hpcImpulseResponse_, HeadphoneFilter::Settings{});
    headphoneFilterRight_ =
        std::make_unique<HeadphoneFilter>(sampleRate_, blockSize_, hpcImpulseResponse_, HeadphoneFilter::Settings{});

    masterGain_ = std::make_unique<GainRamp>(masterGainRampMs, 1.0f, sampleRate_, blockSize_);

    inputLevels_ = std::make_unique<std::atomic<Level>[]>(numChannels);
    for (std::size_t i = 0; i < numChannels; ++i) {
        inputLevels_[i].store(silentLevel);
        inputMeters_.emplace_back(peakHoldSamples, rmsWindowSamples);
    }
    for (int ear = 0; ear < 2; ++ear)
        outputMeters_.emplace_back(peakHoldSamples, rmsWindowSamples);
}

Engine::~Engine() = default;

std::vector<Level> Engine::getInputLevels() const
{
    std::vector<Level> levels(loudspeakers_.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = inputLevels_[i].load(std::memory_order_relaxed);
    return levels;
}

std::pair<Level, Level> Engine::getOutputLevels() const
{
    return {outputLevels_[0].load(std::memory_order_relaxed), outputLevels_[1].load(std::memory_order_relaxed)};
}

void Engine::setChannelState(std::size_t channel, ChannelState state)
{
    const auto code = static_cast<int>(state);
    if (channel >= loudspeakers_.size() || code < 0 || code > 2)
        return;
    renderer_->setSolo(channel, state == ChannelState::Solo);
    renderer_->setMute(channel, state == ChannelState::Mute);
}

void Engine::setHpcFilterEnabled(bool enabled)
{
    headphoneFilterLeft_->setEnabled(enabled);
    headphoneFilterRight_->setEnabled(enabled);
}

void Engine::setHpcLowShelfGain(float gainDb)
{
    headphoneFilterLeft_->setLowShelfGain(gainDb);
    headphoneFilterRight_->setLowShelfGain(gainDb);
}

void Engine::setHpcHighShelfGain(float gainDb)
{
    headphoneFilterLeft_->setHighShelfGain(gainDb);
    headphoneFilterRight_->setHighShelfGain(gainDb);
}

void Engine::setAmbience(int percent)
{
    renderer_->setAmbience(static_cast<float>(percent));
}

void Engine::setItdScaleFactor(int percent)
{
    renderer_->setItdScale(static_cast<float>(percent));
}

void Engine::setMasterGain(float gainDb)
{
    masterGain_->setTarget(vkcl::decibelsToGain(gainDb));
}

void Engine::setYaw(int yawDeg)
{
    const auto row = YawResponseTable::rowOf(yawDeg);
    if (!yawResponses_->isComplete(row))
        return;
    const auto current = yawResponses_->orientationsAt(currentRow_);
    const auto next = yawResponses_->orientationsAt(row);
    assignResponses(row, next.direct != current.direct, next.late != current.late);
    currentRow_ = row;
}

void Engine::setLfeLevelBoost(bool boost)
{
    renderer_->setLfeBoost(boost);
}

void Engine::process(float* const* channels, std::size_t numSamples, bool bypass)
{
    // Before the block adapter, so that neither the strips' filter states and envelopes nor a
    // bypassed signal ever hold a NaN: the output recovers the moment the input is finite again.
    for (std::size_t i = 0; i < loudspeakers_.size(); ++i)
        zeroNonFinite({channels[i], numSamples});
    blockSizeAdapter_->process(channels, numSamples, bypass);
}

void Engine::assignResponses(std::size_t row, bool directChanged, bool lateChanged)
{
    const auto responses = yawResponses_->responsesAt(row);
    for (std::size_t i = 0; i < responses.size(); ++i) {
        if (!responses[i].queried)
            continue;
        if (directChanged)
            renderer_->setIrPart0(i, responses[i].direct);
        if (lateChanged)
            renderer_->setIrPart1(i, responses[i].late);
        renderer_->setLateDelay(i, responses[i].lateDelaySamples);
        renderer_->setItd(i, responses[i].itdSamples);
    }
}

void Engine::processBlock(float* const* channels, std::size_t numSamples)
{
    for (std::size_t i = 0; i < loudspeakers_.size(); ++i) {
        inputMeters_[i].measure({channels[i], numSamples}, inputLevels_[i]);
        std::copy_n(channels[i], numSamples, inputCopies_[i].begin());
    }

    float* const outputs[2] = {channels[0], channels[1]};
    renderer_->process(inputCopyPointers_.data(), outputs, numSamples);
    headphoneFilterLeft_->process({channels[0], numSamples});
    headphoneFilterRight_->process({channels[1], numSamples});

    const auto masterGains = masterGain_->next(numSamples);
    for (std::size_t ear = 0; ear < 2; ++ear) {
        applyGain(channels[ear], numSamples, fixedOutputGain);
        vkcl::multiplyInPlace({channels[ear], numSamples}, masterGains);
    }
    if (!allFinite({channels[0], numSamples}) || !allFinite({channels[1], numSamples})) {
        std::fill_n(channels[0], numSamples, 0.0f);
        std::fill_n(channels[1], numSamples, 0.0f);
        silencedBlocks_.fetch_add(1, std::memory_order_relaxed);
    }
    for (std::size_t ear = 0; ear < 2; ++ear)
        outputMeters_[ear].measure({channels[ear], numSamples}, outputLevels_[ear]);
}

std::unique_ptr<IEngine> createEngine(double sampleRate, std::size_t maximumBlockSize, const IPath& path,
                                      const std::vector<Loudspeaker>& loudspeakers, const std::string& hpcModelName)
{
    return std::make_unique<Engine>(sampleRate, maximumBlockSize, path, loudspeakers, hpcModelName);
}

} // namespace voskar::halvix::engine
