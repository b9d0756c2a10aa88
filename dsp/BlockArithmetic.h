#pragma once

#include <span>

// Sample-by-sample arithmetic on blocks, four samples per vector (x86-64 baseline lanes) and the
// rest one by one. Every lane does the scalar operation, so the results are those of a plain loop.
// All real-time safe; the spans are of one length and do not overlap.
namespace voskar::vkcl {

// samples[k] *= gains[k]
void multiplyInPlace(std::span<float> samples, std::span<const float> gains);

// samples[k] *= gain
void scaleInPlace(std::span<float> samples, float gain);

// target[k] += source[k]
void addInPlace(std::span<float> target, std::span<const float> source);

} // namespace voskar::vkcl
