/*
 * Turns the status codes of the data-file and setup-document layers into the engine's exceptions
 * and copies their results into the engine's own types. Both entry functions check the status
 * before they touch the data, so a failed read or parse yields an exception, not an empty list.
 * Headphone names go through throwOnDatStatus, while setup documents have a status switch of their
 * own.
 */
#include "engine/EngineInterfaces.h"

#include "dsp/LoudspeakerSetups.h"
#include "engine/DatStatus.h"
#include "engine/DataFileLayer.h"
#include "engine/Exceptions.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace voskar::halvix::engine {

namespace {

// An angle of the setup document in whole degrees, truncated toward zero (-30.7 becomes -30). NaN,
// infinities and angles beyond the int32 range have no whole-degree value: the node is invalid.
std::int32_t wholeDegrees(float angleDeg)
{
    // Held as a double because a float would round the limit up to 2147483648 and let an
    // overflowing cast through. The negated comparison also catches NaN, for which <= is false.
    constexpr double limit = 2147483647.0;
    if (!(std::fabs(static_cast<double>(angleDeg)) <= limit))
        throw YamlInvalidNodeAccessException();
    return static_cast<std::int32_t>(angleDeg);
}

} // namespace

void throwOnDatStatus(DatStatus status)
{
    switch (status) {
    case datFileNotFound:
        throw FlatbufferDatFileNotFoundException();
    case datFileNotReadable:
    case datInvalidRequest:
        throw FlatbufferDatFileNotReadableException();
    case datEntryNotFound:
        throw FlatbufferDatFileIrNotFoundException();
    case datSampleRateNotFound:
        throw FlatbufferDatFileSampleRateNotFoundException();
    // datSuccess ends here, so callers simply carry on after the call.
    default:
        return;
    }
}

std::vector<std::string> readHeadphoneModelNames(const IPath& path)
{
    auto list = hpc_names_read(path.getHpcDatPath().string());
    throwOnDatStatus(list.status);
    return std::move(list.names);
}

std::vector<LoudspeakerSetup> loadLoudspeakerSetups(const std::string& yamlText)
{
    // The deleter frees the parser's result on every way out, including the throws below and those
    // from wholeDegrees.
    const std::unique_ptr<LoudspeakerSetupsResult, decltype(&loudspeaker_setups_free)> result(
        loudspeaker_setups_parse(yamlText.c_str()), &loudspeaker_setups_free);
    switch (result->status) {
    case 2:
        throw YamlContentMalformedException();
    case 3:
        throw YamlMissingNodeException();
    case 4:
        throw YamlInvalidNodeAccessException();
    case 5:
        throw YamlInvalidVersionStringException();
    default:
        break;
    }

    // Filled locally, so an invalid angle in a later setup discards the earlier ones too.
    std::vector<LoudspeakerSetup> setups;
    for (std::uint64_t s = 0; s < result->numSetups; ++s) {
        const auto& record = result->setups[s];
        LoudspeakerSetup setup;
        setup.name = record.name;
        for (std::uint64_t l = 0; l < record.numLoudspeakers; ++l) {
            const auto& speaker = record.loudspeakers[l];
            setup.loudspeakers.push_back(
                {speaker.isLfe ? 1 : 0, wholeDegrees(speaker.azimuth), wholeDegrees(speaker.elevation), speaker.label});
        }
        setups.push_back(std::move(setup));
    }
    return setups;
}

} // namespace voskar::halvix::engine
