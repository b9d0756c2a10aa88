#pragma once

#include <array>
#include <cstddef>
#include <vector>

// A double-precision model of the engine's steady state: per loudspeaker a base delay, the
// direct and the late response (the late one behind its late delay) and a gain, summed per ear,
// convolved with the headphone compensation, scaled by the output gain and delayed by the
// engine's latency. Everything is computed by direct convolution.
namespace voskar::halvix::engine::testing {

struct ReferenceLoudspeaker {
    std::array<std::vector<double>, 2> direct; // left, right, already cut to the engine's lengths
    std::array<std::vector<double>, 2> late;
    std::array<std::size_t, 2> directDelay{}; // per ear; the base delay unless the ITD is rescaled
    std::size_t lateDelay = 0;                // after the base delay
    double gain = 1.0;
};

struct ReferenceChain {
    std::size_t baseDelay = 0; // of the late parts
    std::size_t latency = 0;
    std::vector<double> headphoneResponse;
    double outputGain = 1.0;
    std::vector<ReferenceLoudspeaker> loudspeakers;
};

// Output samples [begin, end) of the left and the right ear.
std::array<std::vector<double>, 2> renderReference(const ReferenceChain& chain, const std::vector<std::vector<float>>& inputs,
                                                   std::size_t begin, std::size_t end);

// Energy of (actual - reference) over energy of reference, in dB.
double errorEnergyDb(const std::vector<float>& actual, const std::vector<double>& reference);

} // namespace voskar::halvix::engine::testing
