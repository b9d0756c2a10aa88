#include "tools/dataset/HeadphoneModels.h"

#include "dsp/BiquadFilter.h"
#include "tools/dataset/SignalTools.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace voskar::dataset {

namespace {

std::unique_ptr<vkcl::IBiquadCoefficientConverter> converterFor(std::int32_t filterType)
{
    using Type = vkcl::BiquadFilterType;
    switch (filterType) {
    case Type::LowShelf:
        return std::make_unique<vkcl::LowShelfCoefficientConverter>();
    case Type::HighShelf:
        return std::make_unique<vkcl::HighShelfCoefficientConverter>();
    default:
        return std::make_unique<vkcl::PeakCoefficientConverter>();
    }
}

constexpr double fadeOutSeconds = 0.005;

} // namespace

const std::vector<HeadphoneModel>& headphoneModels()
{
    using Type = vkcl::BiquadFilterType;
    // Each chain undoes a headphone kind's usual departure from a diffuse-field target.
    static const std::vector<HeadphoneModel> models = {
        {0, "Flat", {}},
        // Closed backs: a bass lift from the sealed volume, a dip at 4 kHz and a cup resonance near 9 kHz.
        {1,
         "Closed-Back Studio",
         {{Type::LowShelf, 150.0, -3.0, 0.7}, {Type::Peak, 4000.0, 3.0, 2.0}, {Type::Peak, 9000.0, -4.0, 3.0}}},
        // Open backs: bass roll-off below 80 Hz, a forward 2.5 kHz region and a 6.5 kHz notch.
        {2,
         "Open-Back Reference",
         {{Type::LowShelf, 80.0, 4.0, 0.7},
          {Type::Peak, 2500.0, -2.0, 1.5},
          {Type::Peak, 6500.0, 3.0, 3.0},
          {Type::HighShelf, 10000.0, -2.0, 0.7}}},
        // In-ears: the ear canal's open resonance near 2.7 kHz is missing and the bass is strong.
        {3,
         "In-Ear Monitor",
         {{Type::LowShelf, 100.0, -4.0, 0.7}, {Type::Peak, 2700.0, 6.0, 1.0}, {Type::Peak, 8000.0, -3.0, 4.0}}},
    };
    return models;
}

std::vector<float> compensationResponse(const HeadphoneModel& model, int sampleRate, std::size_t length)
{
    std::vector<float> response(length, 0.0f);
    if (length == 0) {
        return response;
    }
    response[0] = 1.0f;
    for (const auto& band : model.compensation) {
        const auto coefficients = converterFor(band.filterType)
                                      ->convert(static_cast<float>(band.frequencyHz / sampleRate),
                                                static_cast<float>(band.gainDb), static_cast<float>(band.q));
        vkcl::BiquadProcessor(coefficients).process(response);
    }
    if (!model.compensation.empty()) {
        fadeOutTail(response, static_cast<std::size_t>(fadeOutSeconds * sampleRate));
    }
    return response;
}

} // namespace voskar::dataset
