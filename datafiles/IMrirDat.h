#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <memory>

namespace voskar::voskserial {

struct MrirPair {
    std::int32_t first = 0;
    std::int32_t second = 0;

    friend bool operator==(const MrirPair&, const MrirPair&) = default;
};

// One three-part response bundle ("MRIR"). A file without a body reads as an empty one.
class IMrirDat {
public:
    virtual ~IMrirDat() = default;
    virtual std::int32_t getValue() const = 0;
    // Copies of the first response of each part at that rate;
    // FlatbufferDatSampleRateNotFoundException when the part lacks it.
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponseA(std::int32_t sampleRate) const = 0;
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponseB(std::int32_t sampleRate) const = 0;
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponseC(std::int32_t sampleRate) const = 0;
    virtual MrirPair getPair() const = 0;
};

} // namespace voskar::voskserial
