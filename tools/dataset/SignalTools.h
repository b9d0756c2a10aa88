#pragma once

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

// Offline helpers for building and measuring responses. The transforms are FFTW's in double
// precision with estimated (not measured) plans, so the same input gives the same bits on every
// run; they may be called from several threads.
namespace voskar::dataset {

using Spectrum = std::vector<std::complex<double>>;

// The smallest power of two that holds n samples.
std::size_t fftLengthFor(std::size_t n);

// A real signal zero-padded (or cut) to fftLength and transformed: fftLength / 2 + 1 bins.
Spectrum toSpectrum(std::span<const float> signal, std::size_t fftLength);

// The inverse of toSpectrum (scaled by 1 / fftLength), cut to length samples.
std::vector<float> toSignal(std::span<const std::complex<double>> spectrum, std::size_t fftLength, std::size_t length);

// Mean of |H(f)|^2 over the bins in [lowHz, highHz]: the power gain a response applies to
// a signal with a flat spectrum over that band, independent of the sample rate.
double bandPower(std::span<const float> response, int sampleRate, double lowHz, double highHz);

// Raised-cosine fade of the last fadeSamples samples (cut to the signal's length).
void fadeOutTail(std::span<float> samples, std::size_t fadeSamples);

} // namespace voskar::dataset
