#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <memory>

namespace voskar::voskserial {

// Decorrelation responses ("VEND") by key.
class IVndDat {
public:
    virtual ~IVndDat() = default;
    // A copy of the first entry with that key at that rate; FlatBufferDatFileVndNameNotFoundException
    // for an unknown key, FlatbufferDatSampleRateNotFoundException for a missing rate.
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const = 0;
};

} // namespace voskar::voskserial
