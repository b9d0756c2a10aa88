#pragma once

#include "dsp/ComplexBuffer.h"

#include <cstddef>
#include <span>
#include <vector>

// Offline helpers for building and measuring responses, over the DSP library's FFT.
namespace voskar::dataset {

// The smallest power of two that holds n samples.
std::size_t fftLengthFor(std::size_t n);

// A real signal zero-padded to fftLength and transformed: fftLength / 2 + 1 bins.
std::vector<vkcl::Complex> toSpectrum(std::span<const float> signal, std::size_t fftLength);

// The inverse of toSpectrum (scaled by 1 / fftLength), cut to length samples.
std::vector<float> toSignal(std::span<const vkcl::Complex> spectrum, std::size_t fftLength, std::size_t length);

// Mean of |H(f)|^2 over the bins in [lowHz, highHz]: the power gain a response applies to
// a signal with a flat spectrum over that band, independent of the sample rate.
double bandPower(std::span<const float> response, int sampleRate, double lowHz, double highHz);

// Raised-cosine fade of the last fadeSamples samples (cut to the signal's length).
void fadeOutTail(std::span<float> samples, std::size_t fadeSamples);

} // namespace voskar::dataset
