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

// The response's transfer function at the given frequencies (its discrete-time Fourier transform there).
std::vector<std::complex<double>> responseAt(std::span<const float> response, int sampleRate, std::span<const double> hz);

// The full linear convolution of two signals, a.size() + b.size() - 1 samples (none when either is empty).
std::vector<float> convolve(std::span<const float> a, std::span<const float> b);

// Centre frequencies of the third-octave bands (base 10^(3/10), 1 kHz among them) from lowHz to highHz.
std::vector<double> thirdOctaveCentresHz(double lowHz, double highHz);

// The bandPower of each third-octave band around the given centres (from centre / 2^(1/6) to
// centre * 2^(1/6)) from one transform, zero-padded to at least 65536 bins, so even the lowest
// band holds a few of them.
std::vector<double> thirdOctavePowers(std::span<const float> response, int sampleRate, const std::vector<double>& centresHz);

// Raised-cosine fade of the last fadeSamples samples (cut to the signal's length).
void fadeOutTail(std::span<float> samples, std::size_t fadeSamples);

} // namespace voskar::dataset
