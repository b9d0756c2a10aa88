#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace voskar::voskserial {

// Material responses ("MTIR") by name or key. Unknown names and keys raise
// FlatBufferDatFileMtNameNotFoundException, missing rates FlatbufferDatSampleRateNotFoundException.
class IMtDat {
public:
    virtual ~IMtDat() = default;
    virtual const std::vector<std::int32_t>& getKeys() const = 0;
    virtual const std::string& getName(std::int32_t key) const = 0;
    virtual const std::vector<std::string>& getNames() const = 0;
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(const std::string& name,
                                                                         std::int32_t sampleRate) const = 0;
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const = 0;
};

} // namespace voskar::voskserial
