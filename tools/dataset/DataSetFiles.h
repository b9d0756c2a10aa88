#pragma once

#include "tools/dataset/DataSet.h"
#include "tools/datgen/DatFixtures.h"

#include <filesystem>
#include <functional>
#include <string>

// The data set as the plug-in's data folder holds it: "hpc.dat" and one "<rate>_pbrir.dat" per rate.
namespace voskar::dataset {

// The responses of one rate in the impulse-response file's object form; consumes the responses.
datgen::schema::PbrirFileT toPbrirFile(RateResponses responses, const DataSetSpec& spec);

// Every headphone model with a flag-clear variant for every rate of the data set.
datgen::schema::HpcFileT makeHpcFile(const DataSetSpec& spec);

// The file names the plug-in looks for.
std::string pbrirFileName(std::int32_t sampleRate);
inline constexpr const char* hpcFileName = "hpc.dat";
inline constexpr const char* localisationSummaryName = "localisation.csv";
// Written last, so a folder without it was not finished.
inline constexpr const char* completeMarkerName = "dataset.complete";

// One line per loudspeaker, head to the front, each column named by what it measures: label,
// azimuth and elevation in degrees, the interaural time difference in ms (positive: left ear
// leads), and two level differences in dB (positive: left ear louder): of the energy of the whole
// direct part, early reflections included, and of its first 2.5 ms, the head's own before the
// first reflection.
void writeLocalisationSummary(const std::filesystem::path& path, const RateResponses& responses);

// Writes every file of the data set into the folder (created when missing): each file under a
// temporary name first, renamed when complete, the rates in parallel. progress receives one line
// per finished file (from the writing threads, one at a time). The localisation summary is made
// at the first rate.
void writeDataSet(const std::filesystem::path& folder, const DataSetSpec& spec, const std::filesystem::path& sofaFile,
                  const std::function<void(const std::string&)>& progress);

} // namespace voskar::dataset
