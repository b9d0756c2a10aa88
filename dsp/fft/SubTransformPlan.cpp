/*
 * Splits a frame into equal sub-blocks and runs one shared complex FFT on whichever block the
 * caller picks, going through a scratch block when the result must land where the input was.
 */
#include "dsp/fft/SubTransformPlan.h"

#include <algorithm>
#include <stdexcept>

namespace voskar::vkcl::fft {

namespace {

std::size_t subBlockLength(std::size_t frameLength, std::size_t steps)
{
    // Zero is tested first because the remainder by zero is undefined. A frame of 1024 in 4 steps
    // gives 256.
    if (steps == 0 || frameLength % steps != 0)
        throw std::invalid_argument("Sub-transforms must divide the frame evenly");
    return frameLength / steps;
}

} // namespace

// fft_ is declared before scratch_, so its length is already valid when the scratch block is
// sized.
SubTransformPlan::SubTransformPlan(std::size_t frameLength, std::size_t steps)
    : steps_(steps), fft_(subBlockLength(frameLength, steps)), scratch_(fft_.getLength())
{
}

void SubTransformPlan::forward(ComplexBuffer& buffer, std::size_t subBlock) const
{
    // The FFT must not write over its input, hence the detour.
    Complex* values = buffer.data() + subBlock * fft_.getLength();
    fft_.forward(values, scratch_.data());
    std::copy_n(scratch_.data(), fft_.getLength(), values);
}

void SubTransformPlan::forward(const ComplexBuffer& source, ComplexBuffer& target, std::size_t subBlock) const
{
    const auto offset = subBlock * fft_.getLength();
    fft_.forward(source.data() + offset, target.data() + offset);
}

void SubTransformPlan::forwardAll(ComplexBuffer& buffer) const
{
    for (std::size_t j = 0; j < steps_; ++j)
        forward(buffer, j);
}

void SubTransformPlan::backward(const ComplexBuffer& source, ComplexBuffer& target, std::size_t subBlock) const
{
    const auto offset = subBlock * fft_.getLength();
    fft_.backward(source.data() + offset, target.data() + offset);
}

} // namespace voskar::vkcl::fft
