/*
 * Keeps one entry's responses and timing values in maps keyed by orientation, filled through the
 * add methods and then read by exact key. Responses and values sit in separate maps, so an
 * orientation can be present in one and missing in another.
 */
#include "datafiles/Pbrir.h"

#include "datafiles/Exceptions.h"

namespace voskar::voskserial {

Pbrir::Pbrir(std::int32_t id, PbrirPosition position) : id_(id), position_(position) {}

const vktl::AudioBuffer<float>& Pbrir::getImpulseResponse(std::int32_t part, std::int32_t orientation) const
{
    const auto& responses = part == 0 ? direct_ : late_;
    const auto found = responses.find(orientation);
    if (found == responses.end())
        throw FlatBufferDatFilePbrirListenerOrientationNotFoundException();
    return found->second;
}

std::int32_t Pbrir::getItdSamples(std::int32_t orientation) const
{
    return valuesAt(orientation).itdSamples;
}

std::int32_t Pbrir::getLateDelaySamples(std::int32_t orientation) const
{
    return valuesAt(orientation).lateDelaySamples;
}

void Pbrir::addImpulseResponse(std::int32_t part, std::int32_t orientation, vktl::AudioBuffer<float> response)
{
    (part == 0 ? direct_ : late_).try_emplace(orientation, std::move(response));
}

void Pbrir::addValues(std::int32_t orientation, std::int32_t itdSamples, std::int32_t lateDelaySamples)
{
    // Both numbers are kept or ignored together: after (30, 5, 100), a call with (30, 7, 90)
    // changes nothing.
    values_.try_emplace(orientation, Values{itdSamples, lateDelaySamples});
}

// Both delay getters use this lookup, so they throw for the same orientations.
const Pbrir::Values& Pbrir::valuesAt(std::int32_t orientation) const
{
    const auto found = values_.find(orientation);
    if (found == values_.end())
        throw FlatBufferDatFilePbrirListenerOrientationNotFoundException();
    return found->second;
}

} // namespace voskar::voskserial
