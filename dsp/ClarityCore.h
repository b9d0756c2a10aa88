#pragma once

#include "dsp/ComplexBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

// Spectral "clarity" weighting: every bin of every row is divided by the stereo RMS of its bin
// raised to an exponent, so exponent 1 flattens the spectra and exponent 0 leaves them alone.
namespace voskar::vkcl {

class IFactory;
class IStereoRmsSpectrum;

class IClarityCore {
public:
    virtual ~IClarityCore() = default;
    // Weighs the rows in place from the RMS spectrum of their first two rows, over the bins the
    // spectra and this object both have; the gain of a bin is limited to +25 dB. Throws
    // std::invalid_argument for fewer than two rows. Real-time safe for two or more rows.
    virtual void process(ComplexBufferArray& spectra) = 0;
    virtual void setExponent(float exponent) = 0;
};

class ClarityCore final : public IClarityCore {
public:
    ClarityCore(std::uint64_t numBins, const IFactory& factory);
    ~ClarityCore() override;

    void process(ComplexBufferArray& spectra) override;
    void setExponent(float exponent) override { exponent_ = exponent; }

private:
    float exponent_ = 0.0f;
    std::uint64_t numBins_;
    std::vector<float> rms_;
    std::unique_ptr<IStereoRmsSpectrum> rmsSpectrum_;
    ComplexBuffer weights_;
};

} // namespace voskar::vkcl
