#pragma once

#include <cstdint>

namespace voskar::vkcl::convolution {

// How a Manager splits a response: 1 uniform head only; 2 a head of 16 blocks and the small tail;
// 3 a head of 64 blocks and the large tail; 4, as a request only, lets the evaluator choose.
class IModeEvaluator {
public:
    virtual ~IModeEvaluator() = default;
    virtual std::int32_t evaluate(std::int32_t requestedMode, std::int32_t blockSize, std::int32_t maxResponseLength) const = 0;
};

// Request 4 gives mode 1 up to 24 blocks of response, mode 2 up to 288 blocks and mode 3 beyond;
// any request gives mode 1 up to 16 blocks.
class ModeEvaluator final : public IModeEvaluator {
public:
    std::int32_t evaluate(std::int32_t requestedMode, std::int32_t blockSize, std::int32_t maxResponseLength) const override;
};

} // namespace voskar::vkcl::convolution
