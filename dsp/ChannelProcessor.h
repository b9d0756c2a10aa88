#pragma once

#include <span>

// The two processing interfaces through which the engine drives the DSP objects.
// process() is real-time safe in every implementation.
namespace voskar::vkcl {

class IInPlaceChannelProcessor {
public:
    virtual ~IInPlaceChannelProcessor() = default;
    // Transforms or analyses one channel in place; an empty span does nothing.
    virtual void process(std::span<float> samples) = 0;
};

class IOutOfPlaceChannelProcessor {
public:
    virtual ~IOutOfPlaceChannelProcessor() = default;
    virtual void process(std::span<const float> input, std::span<float> output) = 0;
};

} // namespace voskar::vkcl
