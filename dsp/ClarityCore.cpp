/*
 * Levels a set of spectra with one real gain per bin, derived from the RMS of the first two rows
 * and then applied to every row, so the balance between rows is kept.
 */
#include "dsp/ClarityCore.h"

#include "dsp/IFactory.h"
#include "dsp/StereoRmsSpectrum.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace voskar::vkcl {

namespace {

// 10^(25/20): +25 dB.
const float maximumGain = std::pow(10.0f, 25.0f / 20.0f);

} // namespace

ClarityCore::ClarityCore(std::uint64_t numBins, const IFactory& factory)
    : numBins_(numBins), rms_(numBins), rmsSpectrum_(factory.createStereoRmsSpectrum(numBins)), weights_(numBins)
{
}

ClarityCore::~ClarityCore() = default;

void ClarityCore::process(ComplexBufferArray& spectra)
{
    if (spectra.getNumRows() < 2) {
        throw std::invalid_argument("ClarityCore: the spectra need two rows");
    }
    weights_.clear();
    rmsSpectrum_->process(spectra, rms_);
    // The shortest of the three lengths bounds all indexing below.
    const std::size_t numBins = std::min<std::size_t>({numBins_, spectra[0].size(), spectra[1].size()});
    for (std::size_t k = 0; k < numBins; ++k) {
        // A silent bin with a positive exponent gives infinity, hence the cap. With exponent 1, an
        // RMS of 0.5 gives 2, while 0.01 gives 100 and is cut to about 17.8.
        float w = std::pow(rms_[k], -exponent_);
        if (std::isinf(w) || w > maximumGain) {
            w = maximumGain;
        }
        weights_[k] = Complex(w, 0.0f);
    }
    for (std::size_t row = 0; row < spectra.getNumRows(); ++row) {
        auto& spectrum = spectra[row];
        for (std::size_t k = 0; k < std::min(numBins, spectrum.size()); ++k) {
            spectrum[k] *= weights_[k];
        }
    }
}

} // namespace voskar::vkcl
