#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace voskar::voskserial {

// One head-related response set on a regular grid of whole degrees.
class IHrirSet {
public:
    virtual ~IHrirSet() = default;
    virtual std::int32_t getId() const = 0;
    virtual const std::string& getName() const = 0;
    // The stored response of the grid cell of that direction (not a copy). Elevations beyond
    // the poles wrap over them to the opposite azimuth. A cell beyond the stored directions
    // raises std::out_of_range.
    virtual const vktl::AudioBuffer<float>& getImpulseResponse(std::int32_t azimuth, std::int32_t elevation) const = 0;
    virtual std::int32_t getValue(std::int32_t azimuth, std::int32_t elevation) const = 0;
};

// Head-related impulse-response sets ("HRIR") at the sample rate the reader was made for.
class IHrirDat {
public:
    virtual ~IHrirDat() = default;
    // A new set from the first set entry with exactly that name; FlatBufferDatFileHrirNotFoundException
    // when there is none, FlatbufferDatSampleRateNotFoundException when a direction lacks the rate.
    virtual std::unique_ptr<IHrirSet> getHrirSet(const std::string& name) const = 0;
};

} // namespace voskar::voskserial
