#pragma once

#include "dsp/ComplexBuffer.h"

#include <array>
#include <cstddef>
#include <memory>

// Radix-4 decimation-in-frequency stages with conjugate-pair twiddles. A decimator of length n does
// one stage over a buffer: the four quarters of n values become four interleaved sub-spectra,
// handed to shorter FFTs afterwards. The stage is split into m steps of s = n / (4m) butterflies, so
// a caller can spread it over m blocks. Step k does butterflies k*s ... k*s + s - 1 by absolute
// index (the twiddle index is taken modulo n/4), so a one-step decimator of length n applied with
// k = 0, 4, 8, 12 transforms the quarters of a buffer of length 4n one at a time.
// All steps are real-time safe.
namespace voskar::vkcl::fft {

class IDecimator {
public:
    virtual ~IDecimator() = default;
    virtual std::size_t getNumSteps() const = 0;
    virtual void forwardStep(ComplexBuffer& buffer, std::size_t step) const = 0;
    // The inverse of forwardStep, including its division by 4.
    virtual void inverseStep(ComplexBuffer& buffer, std::size_t step) const = 0;
    // forwardStep for a frame of real values whose second half is 0, as every frame of the
    // partitioned convolvers is: only the real parts of the first half are read, and every value of
    // the step's butterflies is written (the first quarter's imaginary parts as 0).
    virtual void forwardRealStep(ComplexBuffer& buffer, std::size_t step) const = 0;
    // As forwardRealStep, with the frame's first half read from samples (n/2 values, aligned to
    // 32 bytes) instead of from buffer: a frame filled block by block needs no complex copy of them.
    virtual void forwardRealStep(const float* samples, ComplexBuffer& buffer, std::size_t step) const = 0;
    // The real parts of inverseStep's values, written to arrays of floats instead of back into the
    // buffer, which is only read: the value of the step's butterfly i in quarter j (at
    // j*n/4 + step*s + i in the buffer) goes to quarters[j][i].
    virtual void inverseRealStep(const ComplexBuffer& buffer, const std::array<float*, 4>& quarters,
                                 std::size_t step) const = 0;
};

// The twiddles cos(2 pi i / n), -sin(2 pi i / n), cos(4 pi i / n), -sin(4 pi i / n), sin(2 pi i / n)
// and sin(4 pi i / n) for i < n/4, in aligned tables.
struct TwiddleTables {
    explicit TwiddleTables(std::size_t length);

    AlignedArray<float> cos1, negSin1, cos2, negSin2, sin1, sin2;
};

// A decimator's shape and its twiddles. The tables of one length are made once and shared by every
// decimator of that length in the process while any of them lives: the engine runs dozens of
// convolvers of one shape, and one copy of the tables stays in the caches where dozens would not.
struct DecimatorTwiddles {
    // Throws std::invalid_argument unless n is a multiple of 4m and m > 0. Not for the audio thread.
    DecimatorTwiddles(std::size_t length, std::size_t steps);

    std::size_t length, steps, quarter, butterfliesPerStep;
    std::shared_ptr<const TwiddleTables> tables;
};

// One butterfly per iteration.
class DecimatorStandard final : public IDecimator {
public:
    DecimatorStandard(std::size_t length, std::size_t steps);

    std::size_t getNumSteps() const override { return twiddles_.steps; }
    void forwardStep(ComplexBuffer& buffer, std::size_t step) const override;
    void inverseStep(ComplexBuffer& buffer, std::size_t step) const override;
    void forwardRealStep(ComplexBuffer& buffer, std::size_t step) const override;
    void forwardRealStep(const float* samples, ComplexBuffer& buffer, std::size_t step) const override;
    void inverseRealStep(const ComplexBuffer& buffer, const std::array<float*, 4>& quarters,
                         std::size_t step) const override;

private:
    DecimatorTwiddles twiddles_;
};

// Four butterflies per iteration. Throws std::invalid_argument for fewer than 4 butterflies per step.
class DecimatorSSE final : public IDecimator {
public:
    DecimatorSSE(std::size_t length, std::size_t steps);

    std::size_t getNumSteps() const override { return twiddles_.steps; }
    void forwardStep(ComplexBuffer& buffer, std::size_t step) const override;
    void inverseStep(ComplexBuffer& buffer, std::size_t step) const override;
    void forwardRealStep(ComplexBuffer& buffer, std::size_t step) const override;
    void forwardRealStep(const float* samples, ComplexBuffer& buffer, std::size_t step) const override;
    void inverseRealStep(const ComplexBuffer& buffer, const std::array<float*, 4>& quarters,
                         std::size_t step) const override;

private:
    DecimatorTwiddles twiddles_;
};

// Eight butterflies per iteration; only where getProcessorFlags().avx is set. Throws
// std::invalid_argument for fewer than 8 butterflies per step.
class DecimatorAVX final : public IDecimator {
public:
    DecimatorAVX(std::size_t length, std::size_t steps);

    std::size_t getNumSteps() const override { return twiddles_.steps; }
    void forwardStep(ComplexBuffer& buffer, std::size_t step) const override;
    void inverseStep(ComplexBuffer& buffer, std::size_t step) const override;
    void forwardRealStep(ComplexBuffer& buffer, std::size_t step) const override;
    void forwardRealStep(const float* samples, ComplexBuffer& buffer, std::size_t step) const override;
    void inverseRealStep(const ComplexBuffer& buffer, const std::array<float*, 4>& quarters,
                         std::size_t step) const override;

private:
    DecimatorTwiddles twiddles_;
};

class IDecimatorFactory {
public:
    virtual ~IDecimatorFactory() = default;
    virtual std::unique_ptr<IDecimator> createDecimator(std::size_t length, std::size_t steps) const = 0;
};

// The AVX form when a step has at least 8 butterflies and the AVX flag is set, else the SSE form
// when it has at least 4 and the SSE flag is set, else the plain form.
class DecimatorFactory final : public IDecimatorFactory {
public:
    std::unique_ptr<IDecimator> createDecimator(std::size_t length, std::size_t steps) const override;
};

} // namespace voskar::vkcl::fft
