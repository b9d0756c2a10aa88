#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace voskar::voskserial {

// Headphone-compensation responses by headphone model, variant and sample rate.
class IHpcDat {
public:
    virtual ~IHpcDat() = default;
    // Every model's key and name, in file order (duplicates included).
    virtual const std::vector<std::int32_t>& getKeys() const = 0;
    // The first model with that key; FlatBufferDatFileHpcNameNotFoundException when there is none.
    virtual const std::string& getName(std::int32_t key) const = 0;
    virtual const std::vector<std::string>& getNames() const = 0;
    // A copy of the first model with exactly that name (same bytes). variantType 0 asks for the
    // variant with the flag set, any other type for the one with the flag clear; a model without
    // that variant gives an empty buffer. Unknown model: FlatBufferDatFileHpcNameNotFoundException;
    // a variant without the rate: FlatbufferDatSampleRateNotFoundException.
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(const std::string& name, std::int32_t variantType,
                                                                         std::int32_t sampleRate) const = 0;
    // The same for the first model with that key.
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(std::int32_t key, std::int32_t variantType,
                                                                         std::int32_t sampleRate) const = 0;
};

} // namespace voskar::voskserial
