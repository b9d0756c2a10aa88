/*
 * Translates the engine's own numeric codes into the library's and builds the filter, gate and
 * convolution objects, which it hands over to the caller. Both translations go through one
 * bounds-checked table lookup, so a bad code throws before the object that needs it is built.
 * Nothing is remembered between calls. A separate helper turns a float delay into a whole, bounded
 * sample count.
 */
#include "engine/CreatorLayer.h"

#include "dsp/Factory.h"
#include "dsp/convolution/ConvolutionFactory.h"

#include <array>
#include <stdexcept>

namespace voskar::halvix::engine {

namespace {

template <std::size_t N>
std::int32_t mapCode(const std::array<std::int32_t, N>& table, std::int32_t code, const char* what)
{
    // The code is used as the table index, so it must lie in 0 to N - 1: with N = 7, code 6
    // passes, while 7 and -1 throw with the caller's text.
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        throw std::out_of_range(what);
    return table[static_cast<std::size_t>(code)];
}

} // namespace

std::int32_t libraryFilterType(std::int32_t engineFilterType)
{
    // The position is the engine code: the high shelf, 4, reads the fifth entry and becomes 5.
    static constexpr std::array<std::int32_t, 7> table{1, 2, 3, 4, 5, 6, 7};
    return mapCode(table, engineFilterType, "no such engine filter type");
}

std::int32_t libraryConvolutionMode(std::int32_t engineMode)
{
    static constexpr std::array<std::int32_t, 4> table{1, 2, 3, 4};
    return mapCode(table, engineMode, "no such engine convolution mode");
}

std::unique_ptr<vkcl::IBiquadCoefficientGenerator> biquad_generator_create(std::int32_t engineFilterType, std::int32_t sampleRate,
                                                                           float frequencyHz, float gainDb, float q)
{
    const vkcl::Factory factory;
    return factory.createBiquadCoefficientGenerator(libraryFilterType(engineFilterType), sampleRate, frequencyHz, gainDb, q);
}

std::unique_ptr<vkcl::dynamics::IGateGain> gate_create(const vkcl::dynamics::GateGainConfig& config)
{
    const vkcl::Factory factory;
    return factory.createGateGain(config);
}

std::unique_ptr<vkcl::convolution::Manager> convolution_create(std::uint64_t blockSize, std::uint64_t maxIrLength,
                                                               std::int32_t engineMode)
{
    // The casts narrow without a check, so both sizes must fit in int32.
    return std::make_unique<vkcl::convolution::Manager>(
        static_cast<std::int32_t>(blockSize), static_cast<std::int32_t>(maxIrLength), libraryConvolutionMode(engineMode),
        std::make_shared<vkcl::convolution::ConvolutionFactory>());
}

std::unique_ptr<vkcl::convolution::CrossfadedManager> crossfaded_convolution_create(std::uint64_t blockSize,
                                                                                    std::uint64_t maxIrLength,
                                                                                    std::int32_t engineMode,
                                                                                    std::uint64_t crossfadeSamples)
{
    return std::make_unique<vkcl::convolution::CrossfadedManager>(
        static_cast<std::int32_t>(blockSize), static_cast<std::int32_t>(maxIrLength), libraryConvolutionMode(engineMode),
        static_cast<std::int32_t>(crossfadeSamples));
}

std::uint64_t delaySamplesFromFloat(float samples, std::uint64_t maxDelay)
{
    // Written as a negated comparison because every comparison with NaN is false; NaN therefore
    // lands here together with zero and negative values.
    if (!(samples > 0.0f))
        return 0;
    // Must come before the cast, since converting infinity or a float beyond the integer's range
    // is undefined.
    if (samples >= static_cast<float>(maxDelay))
        return maxDelay;
    return static_cast<std::uint64_t>(samples);
}

} // namespace voskar::halvix::engine
