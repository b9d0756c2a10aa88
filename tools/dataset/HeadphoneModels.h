#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The headphone models of the data set and their compensation responses: a flat reference and a
// few typical headphone kinds, each compensated by a short chain of parametric filters.
namespace voskar::dataset {

struct EqualizerBand {
    std::int32_t filterType; // vkcl::BiquadFilterType
    double frequencyHz;
    double gainDb;
    double q; // the slope for shelves
};

struct HeadphoneModel {
    std::int32_t key;
    std::string name;
    std::vector<EqualizerBand> compensation; // none: a unit impulse
};

const std::vector<HeadphoneModel>& headphoneModels();

// The minimum-phase compensation response of a model: a unit impulse through its filters, whose
// last few milliseconds fade out.
std::vector<float> compensationResponse(const HeadphoneModel& model, int sampleRate, std::size_t length);

} // namespace voskar::dataset
