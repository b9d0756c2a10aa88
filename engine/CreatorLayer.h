#pragma once

#include "dsp/BiquadFilter.h"
#include "dsp/convolution/CrossfadedManager.h"
#include "dsp/convolution/Manager.h"
#include "dsp/dynamics/GateGain.h"

#include <cstdint>
#include <memory>

// The engine's thin layer over the DSP library: its own codes for filter types and convolution
// modes, and the creators of the objects that need a factory or a mapped code.
namespace voskar::halvix::engine {

// Engine filter-type codes 0..6 (peak, high pass, low pass, band pass, high shelf, low shelf,
// all pass); the library counts the same types from 1. The engine uses only the two shelves.
inline constexpr std::int32_t engineFilterHighShelf = 4;
inline constexpr std::int32_t engineFilterLowShelf = 5;

// Engine convolution-mode codes 0..3; 3 asks the library to choose the partitioning itself.
inline constexpr std::int32_t engineConvolutionModeAutomatic = 3;

// Library codes for valid engine codes; an engine code outside its table throws std::out_of_range.
std::int32_t libraryFilterType(std::int32_t engineFilterType);
std::int32_t libraryConvolutionMode(std::int32_t engineMode);

std::unique_ptr<vkcl::IBiquadCoefficientGenerator> biquad_generator_create(std::int32_t engineFilterType, std::int32_t sampleRate,
                                                                           float frequencyHz, float gainDb, float q);

std::unique_ptr<vkcl::dynamics::IGateGain> gate_create(const vkcl::dynamics::GateGainConfig& config);

// A manager with its own (not shared) convolution factory.
std::unique_ptr<vkcl::convolution::Manager> convolution_create(std::uint64_t blockSize, std::uint64_t maxIrLength,
                                                               std::int32_t engineMode);

std::unique_ptr<vkcl::convolution::CrossfadedManager> crossfaded_convolution_create(std::uint64_t blockSize,
                                                                                    std::uint64_t maxIrLength,
                                                                                    std::int32_t engineMode,
                                                                                    std::uint64_t crossfadeSamples);

// A float number of samples as the delay processors take it: truncated, with a negative or
// NaN value as 0 and nothing beyond maxDelay.
std::uint64_t delaySamplesFromFloat(float samples, std::uint64_t maxDelay);

} // namespace voskar::halvix::engine
