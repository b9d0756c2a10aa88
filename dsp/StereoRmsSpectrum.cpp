/*
 * Reduces two spectrum rows to one magnitude curve in two passes: bin powers go into the member
 * buffers, then the root of their mean goes out. The buffers are sized in the constructor and
 * overwritten by each process() call, so one object must not serve two threads at once.
 */
#include "dsp/StereoRmsSpectrum.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace voskar::vkcl {

namespace {

float power(const Complex& value)
{
    // Squares and adds in double, so the power is rounded to float only once.
    const double re = value.real();
    const double im = value.imag();
    return static_cast<float>(re * re + im * im);
}

} // namespace

StereoRmsSpectrum::StereoRmsSpectrum(std::uint64_t numBins) : leftPower_(numBins), rightPower_(numBins) {}

void StereoRmsSpectrum::process(const ComplexBufferArray& spectra, std::span<float> out)
{
    if (spectra.getNumRows() < 2) {
        throw std::invalid_argument("StereoRmsSpectrum: the spectra need two rows");
    }
    const std::size_t numBins = std::min({leftPower_.size(), spectra[0].size(), spectra[1].size(), out.size()});
    for (std::size_t k = 0; k < numBins; ++k) {
        leftPower_[k] = power(spectra[0][k]);
        rightPower_[k] = power(spectra[1][k]);
    }
    for (std::size_t k = 0; k < numBins; ++k) {
        out[k] = std::sqrt((leftPower_[k] + rightPower_[k]) * 0.5f);
    }
}

} // namespace voskar::vkcl
