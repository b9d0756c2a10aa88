#pragma once

#include "dsp/vbap/Algorithm.h"

#include <span>
#include <vector>

// Stateless helpers that combine panning gains.
namespace voskar::vkcl::vbap {

class IGainAccumulator {
public:
    virtual ~IGainAccumulator() = default;
    // Adds the gains, scaled to unit power, into out at their loudspeaker indices. All-zero gains add
    // nothing; an index outside out is skipped.
    virtual void accumulate(std::vector<LoudspeakerGain> gains, std::span<float> out) const = 0;
};

class GainAccumulator final : public IGainAccumulator {
public:
    void accumulate(std::vector<LoudspeakerGain> gains, std::span<float> out) const override;
};

class IGainNormalizer {
public:
    virtual ~IGainNormalizer() = default;
    // Scales the gains in place to unit power; all-zero gains stay zero.
    virtual void normalize(std::vector<float>& gains) const = 0;
};

class GainNormalizer final : public IGainNormalizer {
public:
    void normalize(std::vector<float>& gains) const override;
};

class IGainExpander {
public:
    virtual ~IGainExpander() = default;
    // 0 up to 70, then 10 * ((x - 70) / 30)^2.
    virtual float expand(float x) const = 0;
};

class GainExpander final : public IGainExpander {
public:
    float expand(float x) const override;
};

} // namespace voskar::vkcl::vbap
