#pragma once

#include <cstdint>
#include <memory>
#include <span>

// The loudness pre-filter of BS.1770 style measurement: a high shelf for the head's acoustic
// effect, then a high-pass that removes the lowest frequencies.
namespace voskar::vkcl {
class IFactory;
class IBiquadProcessor;
} // namespace voskar::vkcl

namespace voskar::vkcl::lufs {

class IChannelPreProcessor {
public:
    virtual ~IChannelPreProcessor() = default;
    // Filters the span in place and returns the sum (not the mean) of the squared filtered samples.
    // Real-time safe.
    virtual float process(std::span<float> samples) = 0;
};

class ChannelPreProcessor final : public IChannelPreProcessor {
public:
    ChannelPreProcessor(std::int32_t sampleRate, const IFactory& factory);
    ~ChannelPreProcessor() override;

    float process(std::span<float> samples) override;

private:
    std::unique_ptr<IBiquadProcessor> highShelf_;
    std::unique_ptr<IBiquadProcessor> highpass_;
};

} // namespace voskar::vkcl::lufs
