#pragma once

#include "dsp/ComplexBuffer.h"

#include <cstdint>
#include <span>
#include <vector>

// The per-bin RMS magnitude of a two-channel spectrum.
namespace voskar::vkcl {

class IStereoRmsSpectrum {
public:
    virtual ~IStereoRmsSpectrum() = default;
    // out[k] = sqrt((|S0[k]|^2 + |S1[k]|^2) / 2) for the bins that the spectrum, out and this object all
    // have; out beyond them is left alone. Throws std::invalid_argument for fewer than two rows.
    // Real-time safe for two or more rows.
    virtual void process(const ComplexBufferArray& spectra, std::span<float> out) = 0;
};

class StereoRmsSpectrum final : public IStereoRmsSpectrum {
public:
    explicit StereoRmsSpectrum(std::uint64_t numBins);

    void process(const ComplexBufferArray& spectra, std::span<float> out) override;

private:
    std::vector<float> leftPower_;
    std::vector<float> rightPower_;
};

} // namespace voskar::vkcl
