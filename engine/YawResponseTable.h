#pragma once

#include "engine/ChannelStrip.h"
#include "engine/DatStatus.h"
#include "engine/EngineInterfaces.h"
#include "engine/PbrirSource.h"

#include <cstdint>
#include <span>
#include <vector>

namespace voskar::halvix::engine {

class PreparedSpectra;

// The whole-degree direction a head yaw looks at: the frontal direction rotated by the yaw
// (wrapped into (-180, 180]), negated and rounded; 180 and -180 both give -180.
std::int32_t yawToOrientationAngle(std::int32_t yawDeg);

// Listener orientations in degrees under which the direct and the late parts are looked up.
struct Orientations {
    std::int32_t direct = 0;
    std::int32_t late = 0;
};

// The orientation angle snapped to the direct and the late grid of the file.
Orientations orientationsForYaw(std::int32_t yawDeg, std::int32_t directStep, std::int32_t lateStep);

// What one loudspeaker's strip receives at one orientation pair.
struct LoudspeakerResponses {
    // The first failing query, in the order direct part, late part, late delay, interaural delay.
    DatStatus status = datSuccess;
    // False for a loudspeaker of a type the engine does not render: it gets nothing.
    bool queried = false;
    StereoResponse direct;
    StereoResponse late;
    float lateDelaySamples = 0.0f;
    float itdSamples = 0.0f;
};

// The answers of every query a yaw change needs, gathered once when the engine is built, so that
// a yaw change on the audio thread only picks a row: it neither searches the file nor meets a
// reader's exception. One row per whole-degree yaw in (-180, 180].
class YawResponseTable final {
public:
    YawResponseTable(const PbrirSource& source, const std::vector<Loudspeaker>& loudspeakers);

    // Rows: one per whole-degree yaw.
    static constexpr std::size_t numRows = 360;

    // Lets every row hand the strips the prepared spectra of its responses instead of the samples,
    // so that a yaw change transforms nothing. The spectra must outlive the table's use. The rows
    // no longer refer to the source's samples afterwards: the source may be closed.
    void attach(const PreparedSpectra& spectra);

    // Real-time safe. The row of any yaw in degrees.
    static std::size_t rowOf(std::int32_t yawDeg);

    // Real-time safe. True when every query of the row succeeded.
    bool isComplete(std::size_t row) const { return complete_[row]; }
    Orientations orientationsAt(std::size_t row) const { return orientations_[row]; }
    // One entry per loudspeaker, in setup order.
    std::span<const LoudspeakerResponses> responsesAt(std::size_t row) const;

private:
    std::size_t numLoudspeakers_;
    std::vector<Orientations> orientations_;
    std::vector<bool> complete_;
    std::vector<LoudspeakerResponses> responses_;
};

} // namespace voskar::halvix::engine
