#pragma once

#include <cstdint>
#include <span>

namespace voskar::vkcl::convolution {

// A partitioned convolver with an exchangeable impulse response.
class IConvolver {
public:
    virtual ~IConvolver() = default;
    // Takes the response from sample `offset` on; the input history stays, so the new response acts
    // on it at once. Allocates nothing (real-time safe), but transforms every partition: meant for
    // response changes, not for every block.
    virtual void setImpulseResponse(std::span<const float> response, std::int32_t offset) = 0;
    // Real-time safe. One block of input and output.
    virtual void process(std::span<const float> input, std::span<float> output) = 0;
};

} // namespace voskar::vkcl::convolution
