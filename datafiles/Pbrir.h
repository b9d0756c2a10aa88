#pragma once

#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <map>

namespace voskar::voskserial {

// A loudspeaker position in whole degrees; the readers always set distance 1.
struct PbrirPosition {
    std::int32_t azimuth = 0;
    std::int32_t elevation = 0;
    std::int32_t distance = 1;

    friend bool operator==(const PbrirPosition&, const PbrirPosition&) = default;
};

// One entry of an impulse-response file at one sample rate: per listener orientation (degrees)
// a direct and a late two-channel response, the interaural time difference and the late part's
// delay. The responses are views into the reader's unpacked samples and live as long as it does.
class Pbrir final {
public:
    Pbrir(std::int32_t id, PbrirPosition position);

    Pbrir(Pbrir&&) noexcept = default;
    Pbrir& operator=(Pbrir&&) noexcept = default;

    std::int32_t getId() const { return id_; }
    const PbrirPosition& getPosition() const { return position_; }

    // Part 0 is the direct response, any other part the late one. Only the stored orientation
    // itself matches; a miss raises FlatBufferDatFilePbrirListenerOrientationNotFoundException.
    // The three lookups allocate nothing, so the audio thread may call them for orientations it
    // knows the entry holds (a miss throws).
    const vktl::AudioBuffer<float>& getImpulseResponse(std::int32_t part, std::int32_t orientation) const;
    std::int32_t getItdSamples(std::int32_t orientation) const;
    std::int32_t getLateDelaySamples(std::int32_t orientation) const;

    // Used while the reader builds the entry; an orientation stored before keeps its first value.
    void addImpulseResponse(std::int32_t part, std::int32_t orientation, vktl::AudioBuffer<float> response);
    void addValues(std::int32_t orientation, std::int32_t itdSamples, std::int32_t lateDelaySamples);

private:
    struct Values {
        std::int32_t itdSamples;
        std::int32_t lateDelaySamples;
    };

    const Values& valuesAt(std::int32_t orientation) const;

    std::int32_t id_;
    PbrirPosition position_;
    std::map<std::int32_t, vktl::AudioBuffer<float>> direct_;
    std::map<std::int32_t, vktl::AudioBuffer<float>> late_;
    std::map<std::int32_t, Values> values_;
};

} // namespace voskar::voskserial
