/*
 * Checks the real and complex transforms against a direct double-precision sum and by round trips,
 * then checks that plans can be made from many threads. Both directions are unscaled, so forward
 * followed by backward multiplies the input by the length, and the expected values include that
 * factor. The threaded test goes through a convolver instead of the transforms, so that plan
 * creation and use overlap as they would with several instances.
 */
#include "dsp/fft/FftPlan.h"

#include "dsp/convolution/UniformConvolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace fft = voskar::vkcl::fft;

TEST(RealFft, ForwardGivesTheNonRedundantBinsAndBackwardIsUnscaled)
{
    // Lengths whose bin pairs fall into every width of the vector forms and their remainders, and
    // odd halves.
    for (const std::size_t n : {2u, 4u, 6u, 16u, 24u, 40u, 54u, 1024u}) {
        SCOPED_TRACE(n);
        const fft::RealFft transform(n);
        auto signal = vkcl::allocateAligned<float>(n);
        std::mt19937 generator(1);
        std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
        for (std::size_t t = 0; t < n; ++t)
            signal[t] = distribution(generator);
        // A real signal of length n has n / 2 + 1 distinct bins; the rest are their conjugates.
        // For n = 6 these are bins 0 to 3.
        vkcl::ComplexBuffer spectrum(n / 2 + 1);
        transform.forward(signal.get(), spectrum.data());
        for (std::size_t k = 0; k <= n / 2; ++k) {
            std::complex<double> expected;
            for (std::size_t t = 0; t < n; ++t)
                expected += double(signal[t]) * std::polar(1.0, -2.0 * std::numbers::pi * double(k * t) / double(n));
            ASSERT_LT(std::abs(std::complex<double>(spectrum[k]) - expected), 1e-4 * std::sqrt(double(n))) << k;
        }
        // A real spectrum's first and last bins are real: their imaginary parts are not read.
        spectrum[0].imag(0.75f);
        // Bins 0 and n / 2 get imaginary parts that no real signal has. If backward used them, the
        // round trip below would miss its tolerance.
        spectrum[n / 2].imag(-0.5f);
        auto back = vkcl::allocateAligned<float>(n);
        transform.backward(spectrum.data(), back.get());
        for (std::size_t t = 0; t < n; ++t)
            ASSERT_NEAR(back[t], float(n) * signal[t], 1e-4f * float(n)) << t;
    }
}

TEST(ComplexFft, BackwardOfForwardIsTheLengthTimesTheInput)
{
    const std::size_t n = 64;
    const fft::ComplexFft transform(n);
    vkcl::ComplexBuffer original(n), spectrum(n), back(n);
    for (std::size_t t = 0; t < n; ++t)
        original[t] = {std::sin(0.3f * float(t)), std::cos(0.7f * float(t))};
    transform.forward(original.data(), spectrum.data());
    // Guards against a forward that merely copies its input, which a backward doing nothing but
    // scaling would otherwise hide.
    EXPECT_GT(std::abs(spectrum[3] - original[3]), 1e-3f);
    transform.backward(spectrum.data(), back.data());
    for (std::size_t t = 0; t < n; ++t)
        ASSERT_LT(std::abs(back[t] - float(n) * original[t]), 1e-4f) << t;
}

TEST(RealFft, RejectsOddAndZeroLengths)
{
    // Zero is even, so it needs a check of its own besides the one for odd lengths.
    EXPECT_THROW(fft::RealFft(0), std::invalid_argument);
    EXPECT_THROW(fft::RealFft(7), std::invalid_argument);
    EXPECT_THROW(fft::ComplexFft(0), std::invalid_argument);
}

// Several plug-in instances may prepare at once: planning is serialised, and convolvers built on
// different threads at the same time work alike.
TEST(FftPlanCache, ConvolversBuiltOnManyThreadsAtOnceAgree)
{
    namespace convolution = vkcl::convolution;
    constexpr int threads = 8;
    const std::vector<float> response{0.5f, -0.25f, 0.125f};
    std::vector<float> input(96);
    for (std::size_t t = 0; t < input.size(); ++t)
        input[t] = std::sin(0.1f * float(t));
    // Sized before the threads start, so each worker writes its own element and the outer vector
    // never reallocates under another.
    std::vector<std::vector<float>> outputs(threads);
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w) {
        // w is captured by value because the loop changes it while the workers run; the rest is
        // shared by reference and outlives them.
        workers.emplace_back([&, w] {
            // Sizes no other test uses, so the plans are made here, concurrently.
            const std::size_t block = 48 + 8 * static_cast<std::size_t>(w % 2);
            convolution::UniformConvolver convolver(3, std::make_shared<convolution::UniformTransformer>(block, 1));
            convolver.setImpulseResponse(response, 0);
            outputs[w].assign(input.size(), 0.0f);
            // Only whole blocks are processed: 96 samples make two blocks of 48, but only one of
            // 56.
            for (std::size_t start = 0; start + block <= input.size(); start += block)
                convolver.process(std::span<const float>(input).subspan(start, block),
                                  std::span<float>(outputs[w]).subspan(start, block));
            // Drops the samples no block reached, so with a block of 56 the comparison covers 56
            // samples instead of 96.
            outputs[w].resize(input.size() / block * block);
        });
    }
    // All workers must finish before the outputs are read, and a thread still joinable at
    // destruction would end the program.
    for (auto& worker : workers)
        worker.join();
    for (int w = 0; w < threads; ++w) {
        SCOPED_TRACE(w);
        for (std::size_t t = 0; t < outputs[w].size(); ++t) {
            float expected = 0.0f;
            // Direct convolution with silence before the start. For t = 1 it gives 0.5 * input[1]
            // - 0.25 * input[0], as the n <= t condition leaves out the third tap.
            for (std::size_t n = 0; n < response.size() && n <= t; ++n)
                expected += input[t - n] * response[n];
            ASSERT_NEAR(outputs[w][t], expected, 1e-5f) << t;
        }
    }
}
