/*
 * Gathers the responses for 360 whole-degree yaws in advance and hands them out by row. The
 * constructor turns each yaw into an orientation pair, queries the source when a pair first
 * appears and copies the earlier row when it comes again. attach later replaces the sample views
 * by prepared spectra, found by the same orientations and loudspeaker positions. After that a yaw
 * change takes just rowOf, for the index, and responsesAt, for a view of the row.
 */
#include "engine/YawResponseTable.h"

#include "engine/PreparedSpectra.h"

#include "dsp/Direction.h"
#include "dsp/Units.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace voskar::halvix::engine {

namespace {

float wrapDegrees(float angle)
{
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 190 becomes -170, and -180 becomes 180.
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped <= -180.0f)
        wrapped += 360.0f;
    else if (wrapped > 180.0f)
        wrapped -= 360.0f;
    return wrapped;
}

StereoResponse toStereo(const PbrirIrResult& result)
{
    const auto length = static_cast<std::size_t>(result.sampleCount);
    StereoResponse response;
    // The channels are views of the source's samples, not copies, so the source must stay open
    // while they are in use. A result with one channel leaves the right side empty.
    if (result.channelCount > 0)
        response.left = {result.channels[0], length};
    if (result.channelCount > 1)
        response.right = {result.channels[1], length};
    return response;
}

LoudspeakerResponses query(const PbrirSource& source, const Loudspeaker& loudspeaker, Orientations orientations)
{
    PbrirIrResult direct;
    PbrirIrResult late;
    PbrirValueResult lateDelay;
    PbrirValueResult itd;
    if (loudspeaker.type == Loudspeaker::ordinaryType) {
        const auto azimuth = loudspeaker.azimuth;
        const auto elevation = loudspeaker.elevation;
        direct = source.getIrByPosition(azimuth, elevation, 0, orientations.direct);
        late = source.getIrByPosition(azimuth, elevation, 1, orientations.late);
        // Both delays are looked up under the direct orientation; the late orientation serves the
        // late response alone.
        lateDelay = source.getLateDelayByPosition(azimuth, elevation, orientations.direct);
        itd = source.getItdByPosition(azimuth, elevation, orientations.direct);
    } else if (loudspeaker.type == Loudspeaker::lfeType) {
        direct = source.getIrByLfe(0, orientations.direct);
        late = source.getIrByLfe(1, orientations.late);
        lateDelay = source.getLateDelayByLfe(orientations.direct);
        itd = source.getItdByLfe(orientations.direct);
    } else {
        // The default status is datSuccess, so a loudspeaker of another type does not make its row
        // incomplete; queried stays false.
        return {};
    }

    LoudspeakerResponses responses;
    responses.queried = true;
    // The order of this list decides which failure is reported when several queries fail. The
    // responses then stay empty, though queried is already true.
    for (const auto status : {direct.status, late.status, lateDelay.status, itd.status}) {
        if (status != datSuccess) {
            responses.status = status;
            return responses;
        }
    }
    responses.direct = toStereo(direct);
    responses.late = toStereo(late);
    responses.lateDelaySamples = static_cast<float>(lateDelay.value);
    responses.itdSamples = static_cast<float>(itd.value);
    return responses;
}

} // namespace

std::int32_t yawToOrientationAngle(std::int32_t yawDeg)
{
    vkcl::Direction front{0.0f, 0.0f, 1.0f};
    front.rotate(vkcl::makeRotationMatrix(wrapDegrees(static_cast<float>(yawDeg)), 0.0f, 0.0f));
    // The rotation is computed in floating point and can miss a whole degree by a little, which
    // truncation would turn into the neighbouring degree.
    return static_cast<std::int32_t>(std::lround(-front.azimuth));
}

Orientations orientationsForYaw(std::int32_t yawDeg, std::int32_t directStep, std::int32_t lateStep)
{
    const auto angle = yawToOrientationAngle(yawDeg);
    return {vkcl::quantizeAngle(angle, directStep), vkcl::quantizeAngle(angle, lateStep)};
}

// responses_ is one flat array: the entry of loudspeaker i in a row is at row * numLoudspeakers_ +
// i.
YawResponseTable::YawResponseTable(const PbrirSource& source, const std::vector<Loudspeaker>& loudspeakers)
    : numLoudspeakers_(loudspeakers.size()), orientations_(numRows), complete_(numRows), responses_(numRows * loudspeakers.size())
{
    // Many yaws share one orientation pair; each pair is queried once.
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> firstRowOfPair;
    for (std::size_t row = 0; row < numRows; ++row) {
        // Row 0 is yaw -179 and row 359 is yaw 180. rowOf must use the same offset.
        const auto yaw = static_cast<std::int32_t>(row) - 179;
        const auto orientations = orientationsForYaw(yaw, source.getDirectStep(), source.getLateStep());
        orientations_[row] = orientations;
        const auto target = responses_.begin() + static_cast<std::ptrdiff_t>(row * numLoudspeakers_);
        // try_emplace leaves an existing entry alone, so known->second stays the first row queried
        // for this pair.
        const auto [known, inserted] = firstRowOfPair.try_emplace({orientations.direct, orientations.late}, row);
        if (!inserted) {
            const auto from = responses_.begin() + static_cast<std::ptrdiff_t>(known->second * numLoudspeakers_);
            // The copied entries view the same samples as the first row's. That row is always an
            // earlier one, so it is already filled and the ranges do not overlap.
            std::copy_n(from, numLoudspeakers_, target);
            complete_[row] = complete_[known->second];
            continue;
        }
        for (std::size_t i = 0; i < numLoudspeakers_; ++i)
            target[static_cast<std::ptrdiff_t>(i)] = query(source, loudspeakers[i], orientations);
        // One failed loudspeaker makes the whole row incomplete; with no loudspeakers at all the
        // row counts as complete.
        complete_[row] = std::all_of(target, target + static_cast<std::ptrdiff_t>(numLoudspeakers_),
                                     [](const LoudspeakerResponses& r) { return r.status == datSuccess; });
    }
}

// The spectra must have been built from this table beforehand, since the sample views they are
// computed from are emptied here.
void YawResponseTable::attach(const PreparedSpectra& spectra)
{
    for (std::size_t row = 0; row < numRows; ++row) {
        const auto orientations = orientations_[row];
        for (std::size_t i = 0; i < numLoudspeakers_; ++i) {
            auto& responses = responses_[row * numLoudspeakers_ + i];
            // Part 0 is the direct one and part 1 the late one, each looked up under its own
            // orientation. Where nothing was prepared, both pointers become null.
            std::tie(responses.direct.preparedLeft, responses.direct.preparedRight) = spectra.find(0, orientations.direct, i);
            std::tie(responses.late.preparedLeft, responses.late.preparedRight) = spectra.find(1, orientations.late, i);
            // Every response a complete row hands out has its spectra now, and the LFE's unprepared
            // direct right channel is never heard.
            for (auto* response : {&responses.direct, &responses.late})
                response->left = response->right = {};
        }
    }
}

std::size_t YawResponseTable::rowOf(std::int32_t yawDeg)
{
    // wrapDegrees gives a whole number in (-180, 180].
    return static_cast<std::size_t>(static_cast<std::int32_t>(wrapDegrees(static_cast<float>(yawDeg))) + 179);
}

std::span<const LoudspeakerResponses> YawResponseTable::responsesAt(std::size_t row) const
{
    // The row is not checked: it must be below numRows, as rowOf delivers it.
    return {responses_.data() + row * numLoudspeakers_, numLoudspeakers_};
}

} // namespace voskar::halvix::engine
