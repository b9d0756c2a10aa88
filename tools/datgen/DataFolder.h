#pragma once

#include "tools/datgen/DatFixtures.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A synthetic data folder as the plug-in expects it: "hpc.dat" plus one "<rate>_pbrir.dat" per
// sample rate, holding every loudspeaker position of the setup documents and the LFE entry.
// Every sample is a deterministic function of what it stands for, so tests can recompute the
// response they expect with synthesizeChannel.
namespace voskar::datgen {

struct SynthLoudspeaker {
    std::string label;
    std::int32_t id;
    std::int16_t azimuth;
    std::int16_t elevation;
    bool lfe;
};

// L, R, C, LFE, LS, RS, LRS, RRS, LTF, RTF, LTR, RTR with ids 1 to 12 in this (file) order. The
// LFE entry sits at the centre's position, {0, 0}, so lookups by position must skip it.
const std::vector<SynthLoudspeaker>& setupLoudspeakers();

struct DataFolderSpec {
    std::vector<std::int32_t> sampleRates;
    std::int16_t directStepDegrees;
    std::int16_t lateStepDegrees;
    // Lengths and the late delay in samples at 48000 Hz, scaled to each rate.
    std::size_t directSamplesAt48k;
    std::size_t lateSamplesAt48k;
    std::size_t lateDelaySamplesAt48k;
    std::size_t hpcSamplesAt48k;
};

// 44100 and 48000 Hz; direct grid 30 degrees, late grid 90; 8 direct and 16 late samples.
DataFolderSpec tinyDataFolder();
// 44100, 48000 and 96000 Hz; direct grid 5 degrees, late grid 30; 384 direct and 2400 late
// samples, a late delay of 192 samples and 512 compensation samples at 48000 Hz.
DataFolderSpec mediumDataFolder();

std::size_t scaledLength(std::size_t samplesAt48k, std::int32_t sampleRate);

// The orientations of a grid in (-180, 180]: 0, step, 2 step, ... with those above 180 shifted by -360.
std::vector<std::int16_t> orientationGrid(std::int16_t stepDegrees);

// Interaural time difference in samples (positive when the source is to the listener's left).
std::int32_t synthesizeItd(const SynthLoudspeaker& loudspeaker, std::int32_t orientation, std::int32_t sampleRate);

// One channel (0 left, 1 right) of a response: part 0 an impulse at sample 0 whose level follows
// the ear's side, then a short decaying tail; part 1 a decaying tail.
std::vector<float> synthesizeChannel(const SynthLoudspeaker& loudspeaker, std::int32_t part, std::int32_t orientation,
                                     std::int32_t channel, std::int32_t sampleRate, std::size_t length);

// The impulse-response file of one sample rate.
schema::PbrirFileT synthesizePbrirFile(const DataFolderSpec& spec, std::int32_t sampleRate);

struct SynthHeadphone {
    std::int32_t key;
    std::string name;
};

// "Flat Reference" (a unit impulse in its clear-flag variant), "Closed Back Studio" and
// "Open Back Studio"; every model has a clear-flag and a set-flag variant.
const std::vector<SynthHeadphone>& headphoneModels();

// One channel of a compensation response for a model and variant flag.
std::vector<float> synthesizeHpcChannel(const SynthHeadphone& model, bool flag, std::int32_t sampleRate, std::size_t length);

schema::HpcFileT synthesizeHpcFile(const DataFolderSpec& spec);

// Writes "hpc.dat" and every "<rate>_pbrir.dat" into the folder (created when missing).
void writeDataFolder(const std::filesystem::path& folder, const DataFolderSpec& spec);

} // namespace voskar::datgen
