/*
 * Mixes the loudspeaker channels down to two ears by running each strip into a shared pair of
 * scratch buffers and adding the result to the outputs. The setters pass values on to one strip or
 * to all of them. Solo and mute go through the table first, and the strips then receive the
 * resulting active state, so the table holds the truth and the strips only follow it.
 */
#include "engine/BinauralRenderer.h"

#include "dsp/BlockArithmetic.h"

#include <algorithm>

namespace voskar::halvix::engine {

BinauralRenderer::BinauralRenderer(std::int32_t sampleRate, std::uint64_t blockSize, std::uint64_t count,
                                   std::optional<std::uint64_t> lfeIndex)
    : soloMute_(count), scratchLeft_(blockSize), scratchRight_(blockSize), lfeIndex_(lfeIndex)
{
    strips_.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        // An empty lfeIndex_ equals no i, so all strips are then ordinary ones. A given index must
        // be below count, because setLfeBoost uses it to reach into strips_.
        if (lfeIndex_ == i)
            strips_.push_back(std::make_unique<LfeChannelStrip>(sampleRate, blockSize));
        else
            strips_.push_back(std::make_unique<ChannelStrip>(sampleRate, blockSize));
    }
}

void BinauralRenderer::process(float* const* inputs, float* const* outputs, std::size_t numSamples)
{
    const std::span<float> left(outputs[0], numSamples);
    const std::span<float> right(outputs[1], numSamples);
    // The strips are added up, so the sum has to start at zero. This happens before any input is
    // read: an output buffer must not double as an input.
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);

    // The scratch buffers hold one block, which is why numSamples may not exceed the block size.
    const std::span<float> stripLeft(scratchLeft_.data(), numSamples);
    const std::span<float> stripRight(scratchRight_.data(), numSamples);
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        // Every strip runs, also a silent one, so its tails decay and its history stays current.
        strips_[i]->process({inputs[i], numSamples}, stripLeft, stripRight);
        vkcl::addInPlace(left, stripLeft);
        vkcl::addInPlace(right, stripRight);
    }
}

void BinauralRenderer::setSolo(std::uint64_t index, bool solo)
{
    soloMute_.setSolo(index, solo);
    // The table is updated first and then asked about every strip: soloing channel 2 can silence 0
    // and 1, and releasing it can bring them back.
    for (std::uint64_t j = 0; j < strips_.size(); ++j)
        strips_[j]->setActive(soloMute_.isActive(j));
}

void BinauralRenderer::setMute(std::uint64_t index, bool mute)
{
    soloMute_.setMute(index, mute);
    if (index < strips_.size())
        strips_[index]->setActive(soloMute_.isActive(index));
}

void BinauralRenderer::setAmbience(float percent)
{
    for (auto& strip : strips_)
        strip->setAmbience(percent);
}

void BinauralRenderer::setItdScale(float percent)
{
    for (auto& strip : strips_)
        strip->setItdScale(percent);
}

void BinauralRenderer::setLfeBoost(bool boost)
{
    // Without an LFE strip the call has no effect.
    if (lfeIndex_)
        strips_[*lfeIndex_]->setLfeBoost(boost);
}

void BinauralRenderer::setIrPart0(std::uint64_t index, const StereoResponse& direct)
{
    // This and the three setters below do not check index; it must be less than getCount().
    strips_[index]->setIrPart0(direct);
}

void BinauralRenderer::setIrPart1(std::uint64_t index, const StereoResponse& late)
{
    strips_[index]->setIrPart1(late);
}

void BinauralRenderer::setItd(std::uint64_t index, float itdSamples)
{
    strips_[index]->setItd(itdSamples);
}

void BinauralRenderer::setLateDelay(std::uint64_t index, float samples)
{
    strips_[index]->setLateDelay(samples);
}

} // namespace voskar::halvix::engine
