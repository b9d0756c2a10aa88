#pragma once

#include "tools/dataset/ControlRoom.h"
#include "tools/dataset/HrirSet.h"
#include "tools/dataset/LateReverb.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the data set holds and how it is made: for every served sample rate, every loudspeaker
// position of the setups and the LFE entry, the direct part on a fine grid of head orientations
// and the late part on a coarse one, as the engine cuts and looks them up.
namespace voskar::dataset {

struct DataSetLoudspeaker {
    std::string label;
    std::int32_t id;
    std::int16_t azimuthDeg;   // positive to the right
    std::int16_t elevationDeg; // positive up
    bool lfe;
};

struct DataSetSpec {
    std::vector<std::int32_t> sampleRates;
    std::vector<DataSetLoudspeaker> loudspeakers; // in file order
    std::int16_t directStepDeg;
    std::int16_t lateStepDeg;
    float directSeconds; // the lengths the engine keeps of each part
    float lateSeconds;
    double lateDelaySeconds; // where the late part starts after the direct sound
    double directFadeOutSeconds;
    double wallCutoffHz;
    double lfeCutoffHz;
    std::string lfeReferenceLabel; // the LFE channel comes out as loud as this loudspeaker in the
    double lfeReferenceHz;         // third of an octave around this frequency, before the engine's LFE gain
    double centreLevelDb;          // band power per ear of the centre loudspeaker's whole response, head to the front
    RoomSpec room;
    LateReverbSpec late;
    double hpcSeconds;
};

// Every distinct loudspeaker of the embedded setup document "speaker_setups.yml", in the order of
// first appearance, with ids from 1; the LFE entry sits at {0, 0} like the setup reader's record.
std::vector<DataSetLoudspeaker> setupDocumentLoudspeakers();

// The served rates, the setups' loudspeakers, a 6.4 x 5.2 x 3.2 m control room with a mid-band
// reverberation time of 0.3 s, orientation grids of 5 and 30 degrees.
DataSetSpec controlRoomDataSet();

// Samples of a part at a rate: the duration times the rate in single precision, truncated,
// exactly as the engine cuts responses.
std::size_t partLength(float seconds, std::int32_t sampleRate);

struct OrientationPair {
    std::int16_t orientation;
    EarPair channels;
};

struct OrientationValue {
    std::int16_t orientation;
    std::int32_t itdSamples;
    std::int32_t lateDelaySamples;
};

struct EntryResponses {
    DataSetLoudspeaker loudspeaker;
    std::vector<OrientationPair> direct;  // the direct grid
    std::vector<OrientationPair> late;    // the late grid
    std::vector<OrientationValue> values; // the direct grid
};

struct RateResponses {
    std::int32_t sampleRate;
    std::vector<EntryResponses> entries; // in the data set's loudspeaker order
};

// Every response of one rate. Deterministic: the noise seeds follow from rate, id and orientation.
RateResponses synthesizeRate(const DataSetSpec& spec, const HrirSet& hrirs);

} // namespace voskar::dataset
