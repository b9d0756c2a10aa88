#pragma once

#include "dsp/ComplexBuffer.h"
#include "dsp/fft/FftPlan.h"

#include <cstddef>

namespace voskar::vkcl::fft {

// The m complex FFTs of length F/m that follow the decimation stages of a frame of F values, in
// place or into a frame of their own. Unscaled in both directions. All operations are real-time
// safe. An in-place sub-block is transformed out of place into a scratch block and copied back,
// which is faster than FFTW's in-place plans; so a plan is used by one thread at a time, as the
// convolver that owns it is. Transforming into a frame of its own saves the copy.
class SubTransformPlan final {
public:
    // Throws std::invalid_argument unless steps > 0 divides the frame length.
    SubTransformPlan(std::size_t frameLength, std::size_t steps);

    // Sub-block j: the values j*F/m ... (j+1)*F/m - 1.
    void forward(ComplexBuffer& buffer, std::size_t subBlock) const;
    // Sub-block j of source transformed into the same place of target, a frame of its own.
    void forward(const ComplexBuffer& source, ComplexBuffer& target, std::size_t subBlock) const;
    void forwardAll(ComplexBuffer& buffer) const;
    // Sub-block j of source turned back into the same place of target, a frame of its own.
    void backward(const ComplexBuffer& source, ComplexBuffer& target, std::size_t subBlock) const;

    std::size_t getNumSubBlocks() const { return steps_; }
    std::size_t getSubBlockLength() const { return fft_.getLength(); }

private:
    std::size_t steps_;
    ComplexFft fft_;
    mutable ComplexBuffer scratch_;
};

} // namespace voskar::vkcl::fft
