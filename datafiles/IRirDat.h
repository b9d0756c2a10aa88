#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace voskar::voskserial {

struct RirSourceItem {
    std::int16_t first = 0;
    std::int16_t second = 0;
    std::int16_t third = 0;
    float weight = 0.0f; // narrowed from the file's float64

    friend bool operator==(const RirSourceItem&, const RirSourceItem&) = default;
};

struct RirSources {
    std::vector<RirSourceItem> items;
    bool flag = false;
};

// Room-acoustics responses ("REIR") with their source lists, by name or key. Unknown names and
// keys raise FlatBufferDatFileRirNameNotFoundException, missing rates
// FlatbufferDatSampleRateNotFoundException. An entry without a source table has no sources.
class IRirDat {
public:
    virtual ~IRirDat() = default;
    virtual const std::vector<std::int32_t>& getKeys() const = 0;
    virtual const std::string& getName(std::int32_t key) const = 0;
    virtual const std::vector<std::string>& getNames() const = 0;
    // Copies scaled by the entry's gain.
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(const std::string& name,
                                                                         std::int32_t sampleRate) const = 0;
    virtual std::unique_ptr<vktl::AudioBuffer<float>> getImpulseResponse(std::int32_t key, std::int32_t sampleRate) const = 0;
    virtual RirSources getSources(const std::string& name) const = 0;
    virtual std::size_t getSourceCount(const std::string& name) const = 0;
};

} // namespace voskar::voskserial
