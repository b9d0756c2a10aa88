/*
 * Scales panning gains to unit power and maps a value above 70 onto a quadratic curve.
 */
#include "dsp/vbap/Gains.h"

#include <cmath>

namespace voskar::vkcl::vbap {

void GainAccumulator::accumulate(std::vector<LoudspeakerGain> gains, std::span<float> out) const
{
    float power = 0.0f;
    for (const auto& g : gains) {
        power += g.gain * g.gain;
    }
    if (power <= 0.0f) {
        return;
    }
    // Gains of 3 and 4 have the norm 5 and add 0.6 and 0.8. Entries skipped below still count
    // towards the norm.
    const float norm = std::sqrt(power);
    for (const auto& g : gains) {
        if (g.loudspeaker < out.size()) {
            out[g.loudspeaker] += g.gain / norm;
        }
    }
}

void GainNormalizer::normalize(std::vector<float>& gains) const
{
    float power = 0.0f;
    for (const float g : gains) {
        power += g * g;
    }
    if (power <= 0.0f) {
        return;
    }
    const float norm = std::sqrt(power);
    for (float& g : gains) {
        g /= norm;
    }
}

float GainExpander::expand(float x) const
{
    if (x <= 70.0f) {
        return 0.0f;
    }
    // An x of 85 gives t = 0.5 and a result of 2.5; 100 gives 10.
    const float t = (x - 70.0f) / 30.0f;
    return 10.0f * t * t;
}

} // namespace voskar::vkcl::vbap
