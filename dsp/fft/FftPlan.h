#pragma once

#include "dsp/ComplexBuffer.h"

#include <cstddef>

struct fftwf_plan_s;

// Unscaled single-precision FFTs behind FFTW. Plans come from one process-wide cache, one per length
// and kind, and are executed on whichever arrays the caller passes, so every convolver of a size
// shares them. Planning happens at construction only, under one process-wide lock (FFTW's planner
// is not thread-safe); executing is real-time safe. All arrays passed in must be aligned to
// 32 bytes (every ComplexBuffer, ComplexBufferArray row and allocateAligned block is, and so is every
// 4-value sub-block of them).
namespace voskar::vkcl::fft {

// Real transform of an even length n: n samples <-> n/2 + 1 complex values. It runs as a complex
// transform of the n/2 values x[2s] + j x[2s+1] and one pass that separates (or, backwards, joins)
// the spectra of the even and the odd samples: at the lengths of the convolvers about twice as fast
// as FFTW's own real plans.
class RealFft final {
public:
    // Throws std::invalid_argument for an odd or zero length, std::runtime_error when FFTW cannot plan.
    explicit RealFft(std::size_t length);

    // Real-time safe. Reads n samples, writes n/2 + 1 values.
    void forward(const float* input, Complex* output) const;
    // Real-time safe. Reads n/2 + 1 values and overwrites them (the transform destroys its input),
    // writes n samples.
    void backward(Complex* input, float* output) const;

    std::size_t getLength() const { return length_; }

private:
    std::size_t length_;
    // The complex plans of n/2 values, and the twiddles e^(-2 pi j k / n) for k <= n/4.
    fftwf_plan_s* forward_;
    fftwf_plan_s* backward_;
    const float* cosine_;
    const float* negSine_;
};

// Complex transform of length n, out of place: FFTW's in-place plans of these lengths are about
// twice as slow.
class ComplexFft final {
public:
    // Throws std::invalid_argument for a zero length, std::runtime_error when FFTW cannot plan.
    explicit ComplexFft(std::size_t length);

    // Real-time safe. Reads n values and writes n others; the arrays must not overlap.
    void forward(const Complex* input, Complex* output) const;
    // Real-time safe. As forward().
    void backward(const Complex* input, Complex* output) const;

    std::size_t getLength() const { return length_; }

private:
    std::size_t length_;
    fftwf_plan_s* forward_;
    fftwf_plan_s* backward_;
};

} // namespace voskar::vkcl::fft
