/*
 * Checks the split-radix decimation steps by running each vector form the processor supports
 * against a slow double-precision DFT, against its own inverse and against its real-only variants.
 * The tests build decimators through the table from availableForms, fill buffers from seeded
 * generators, and run the steps by index, since one step handles only a share of the butterflies
 * and a whole stage needs all of them. Comparisons between forms of the same arithmetic are exact,
 * while those with the reference DFT or a round trip allow a small error. Later tests cover the
 * factory's choice, the constructors' width checks and the sharing of twiddle tables.
 */
#include "dsp/fft/Decimator.h"

#include "dsp/ProcessorFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace fft = voskar::vkcl::fft;

namespace {

// A decimator implementation under test: make takes the transform length and the number of steps,
// and minimumButterflies is the smallest step the form accepts, which callers must respect because
// the vector constructors throw below it.
struct Form {
    std::string name;
    std::function<std::unique_ptr<fft::IDecimator>(std::size_t, std::size_t)> make;
    std::size_t minimumButterflies;
};

// Every form this processor can run.
std::vector<Form> availableForms()
{
    std::vector<Form> forms{{"standard", [](auto n, auto m) { return std::make_unique<fft::DecimatorStandard>(n, m); }, 1},
                            {"sse", [](auto n, auto m) { return std::make_unique<fft::DecimatorSSE>(n, m); }, 4}};
    // The AVX form is listed only when the processor reports AVX, because running its steps
    // elsewhere would be an illegal instruction.
    if (vkcl::getProcessorFlags().avx)
        forms.push_back({"avx", [](auto n, auto m) { return std::make_unique<fft::DecimatorAVX>(n, m); }, 8});
    return forms;
}

// The same size, seed and real flag give the same values, so a test can call this twice instead of
// copying a buffer. A real buffer draws one number per value and a complex one two, so equal seeds
// with different flags do not share real parts beyond the first value.
vkcl::ComplexBuffer randomBuffer(std::size_t size, unsigned seed, bool real)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    vkcl::ComplexBuffer buffer(size);
    for (std::size_t k = 0; k < size; ++k)
        buffer[k] = {distribution(generator), real ? 0.0f : distribution(generator)};
    return buffer;
}

// Reference transform by the direct sum, with n * n terms and unscaled. The stride picks every
// stride-th input value. Double precision keeps its own error far below the tolerances of the
// float code it judges.
std::vector<std::complex<double>> dft(const std::complex<double>* x, std::size_t n, std::size_t stride = 1)
{
    std::vector<std::complex<double>> spectrum(n);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t t = 0; t < n; ++t)
            spectrum[k] += x[t * stride] * std::polar(1.0, -2.0 * std::numbers::pi * double(k * t) / double(n));
    return spectrum;
}

// Runs one stage in full: step k covers its own share of the butterflies, so leaving one out would
// leave part of each quarter undecimated. The member pointer selects forward, inverse or real
// forward, and the virtual call still reaches the form's own code.
void runAllSteps(const fft::IDecimator& decimator, vkcl::ComplexBuffer& buffer,
                 void (fft::IDecimator::*step)(vkcl::ComplexBuffer&, std::size_t) const)
{
    for (std::size_t k = 0; k < decimator.getNumSteps(); ++k)
        (decimator.*step)(buffer, k);
}

} // namespace

TEST(Decimator, ForwardStagesFollowedBySubTransformsGiveThePermutedSpectrum)
{
    // With conjugate-pair twiddles the quarters hold X[4k], X[4k+1], X[4k+2] and X[4k-1].
    const std::size_t n = 128;
    for (const auto& form : availableForms()) {
        for (const std::size_t steps : {1u, 2u, 4u}) {
            // With n = 128, 4 steps give 128 / 16 = 8 butterflies each, exactly the AVX minimum. A
            // larger step count would be skipped for that form rather than throw in make.
            if (n / (4 * steps) < form.minimumButterflies)
                continue;
            SCOPED_TRACE(testing::Message() << form.name << " steps " << steps);
            const auto decimator = form.make(n, steps);
            auto buffer = randomBuffer(n, 1, false);
            // The steps work in place, so the input is copied to double first for the reference
            // transform.
            std::vector<std::complex<double>> input(buffer.data(), buffer.data() + n);
            runAllSteps(*decimator, buffer, &fft::IDecimator::forwardStep);
            const auto expected = dft(input.data(), n);
            const std::size_t q = n / 4;
            std::vector<std::complex<double>> decimated(buffer.data(), buffer.data() + n);
            for (std::size_t r = 0; r < 4; ++r) {
                // Completing each quarter with a plain DFT of length 32 turns the decimated values
                // into bins that can be compared with the full spectrum.
                const auto sub = dft(decimated.data() + r * q, q);
                for (std::size_t k = 0; k < q; ++k) {
                    // The last quarter starts one bin below zero, and the modulo wraps it: with n
                    // = 128, k = 0 gives bin 127 and k = 1 gives bin 3. The other quarters need no
                    // wrap, so r = 2 and k = 1 give bin 6.
                    const auto bin = r == 3 ? (4 * k + n - 1) % n : 4 * k + r;
                    ASSERT_LT(std::abs(sub[k] - expected[bin]), 1e-4) << "quarter " << r << " k " << k;
                }
            }
        }
    }
}

TEST(Decimator, InverseStepsUndoForwardStepsAndRealFormsAgreeWithComplexOnes)
{
    const std::size_t n = 256, steps = 4;
    for (const auto& form : availableForms()) {
        SCOPED_TRACE(form.name);
        const auto decimator = form.make(n, steps);
        const auto original = randomBuffer(n, 2, false);
        // Same seed as original, so this is a second copy that the steps may overwrite.
        auto buffer = randomBuffer(n, 2, false);
        runAllSteps(*decimator, buffer, &fft::IDecimator::forwardStep);
        vkcl::ComplexBuffer spectrum(n);
        // The inverse below overwrites buffer, so the decimated values are kept here for the real
        // inverse. No division follows the inverse: the steps themselves carry whatever scaling
        // makes the round trip the identity.
        std::copy_n(buffer.data(), n, spectrum.data());
        runAllSteps(*decimator, buffer, &fft::IDecimator::inverseStep);
        for (std::size_t k = 0; k < n; ++k)
            ASSERT_LT(std::abs(buffer[k] - original[k]), 1e-6f) << k;

        // The real inverse gives the real parts of the complex inverse, each step its own
        // butterflies' values of each quarter in that quarter's array, and leaves the spectrum as it was.
        const std::vector<vkcl::Complex> unchanged(spectrum.data(), spectrum.data() + n);
        const auto perStep = n / (4 * steps);
        // One float more than the four arrays need. It keeps the fill value -7 unless a step
        // writes past the end of the last quarter.
        const auto real = vkcl::allocateAligned<float>(4 * perStep + 1);
        for (std::size_t step = 0; step < steps; ++step) {
            std::fill_n(real.get(), 4 * perStep + 1, -7.0f);
            decimator->inverseRealStep(spectrum, {real.get(), real.get() + perStep, real.get() + 2 * perStep,
                                                  real.get() + 3 * perStep}, step);
            // The real inverse packs a step's results from index 0, while the complex one leaves
            // them at their place in the full buffer. With perStep = 16, step 2, quarter 1 and
            // value 3 are real[19] and buffer[64 + 32 + 3] = buffer[99].
            for (std::size_t j = 0; j < 4; ++j)
                for (std::size_t i = 0; i < perStep; ++i)
                    ASSERT_EQ(real[j * perStep + i], buffer[j * n / 4 + step * perStep + i].real())
                        << "step " << step << " quarter " << j << " value " << i;
            ASSERT_EQ(real[4 * perStep], -7.0f) << "step " << step;
        }
        for (std::size_t k = 0; k < n; ++k)
            ASSERT_EQ(spectrum[k], unchanged[k]) << k;

        // The real forward of a real frame whose second half is 0 gives the complex forward's values
        // exactly, from the frame itself or from its first half as samples. It reads neither the
        // imaginary parts nor the second half, filled with noise here, and writes every value.
        auto complexSignal = randomBuffer(n, 4, true);
        std::fill_n(complexSignal.data() + n / 2, n / 2, vkcl::Complex{});
        auto inPlace = randomBuffer(n, 6, false);
        // Starts as noise in a different pattern, so a value that the sample overload failed to
        // write would not match by chance.
        auto fromSamples = randomBuffer(n, 7, false);
        const auto samples = vkcl::allocateAligned<float>(n / 2);
        for (std::size_t k = 0; k < n / 2; ++k) {
            samples[k] = complexSignal[k].real();
            // Only the real parts of the first half are replaced. The imaginary parts and the
            // whole second half stay noise, so reading them would break the exact comparison
            // below.
            inPlace[k].real(samples[k]);
        }
        runAllSteps(*decimator, complexSignal, &fft::IDecimator::forwardStep);
        runAllSteps(*decimator, inPlace, &fft::IDecimator::forwardRealStep);
        // This overload takes the samples apart from the output buffer, so it cannot go through
        // runAllSteps.
        for (std::size_t k = 0; k < decimator->getNumSteps(); ++k)
            decimator->forwardRealStep(samples.get(), fromSamples, k);
        for (std::size_t k = 0; k < n; ++k) {
            ASSERT_EQ(inPlace[k], complexSignal[k]) << k;
            ASSERT_EQ(fromSamples[k], complexSignal[k]) << k;
        }
    }
}

TEST(Decimator, OneStepDecimatorTransformsTheQuartersOfALongerBufferOneAtATime)
{
    const std::size_t n = 64;
    for (const auto& form : availableForms()) {
        SCOPED_TRACE(form.name);
        const auto decimator = form.make(n, 1);
        auto whole = randomBuffer(4 * n, 5, false);
        std::vector<vkcl::ComplexBuffer> quarters;
        for (std::size_t quarter = 0; quarter < 4; ++quarter) {
            quarters.emplace_back(n);
            std::copy_n(whole.data() + quarter * n, n, quarters.back().data());
            decimator->forwardStep(quarters.back(), 0);
        }
        // A decimator for n = 64 in one step has 16 butterflies per step, and the step index also
        // sets the starting offset. Steps 0, 4, 8 and 12 therefore start at values 0, 64, 128 and
        // 192, the four quarters of the long buffer.
        for (const std::size_t step : {0u, 4u, 8u, 12u})
            decimator->forwardStep(whole, step);
        for (std::size_t quarter = 0; quarter < 4; ++quarter)
            for (std::size_t k = 0; k < n; ++k)
                ASSERT_EQ(whole[quarter * n + k], quarters[quarter][k]) << "quarter " << quarter << " value " << k;
    }
}

TEST(DecimatorFactory, ChoosesTheWidestFormTheStepSizeAndProcessorAllow)
{
    const auto& flags = vkcl::getProcessorFlags();
    struct Case {
        std::size_t blockSize;
        bool sse, avx;
    };
    // The small tail of block size B decimates 16B values in 4 steps: B butterflies per step.
    const Case cases[] = {{2, false, false},
                          {4, flags.sse, false},
                          {8, flags.sse && !flags.avx, flags.avx},
                          {64, flags.sse && !flags.avx, flags.avx}};
    const fft::DecimatorFactory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.blockSize);
        const auto decimator = factory.createDecimator(16 * c.blockSize, 4);
        // The factory returns the interface, so the concrete type is told by casts. Testing all
        // three makes sure exactly the expected form matches.
        EXPECT_EQ(dynamic_cast<const fft::DecimatorSSE*>(decimator.get()) != nullptr, c.sse);
        EXPECT_EQ(dynamic_cast<const fft::DecimatorAVX*>(decimator.get()) != nullptr, c.avx);
        EXPECT_EQ(dynamic_cast<const fft::DecimatorStandard*>(decimator.get()) != nullptr, !c.sse && !c.avx);
    }
}

TEST(Decimator, VectorFormsRejectStepsNarrowerThanTheirWidth)
{
    try {
        // 32 / (4 * 4) = 2 butterflies per step, below the 4 that SSE needs. The exact message is
        // compared, so rewording it in the constructor breaks this test.
        fft::DecimatorSSE(32, 4);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "partSize_ should be at least 4 to process SSE");
    }
    try {
        // 64 / (4 * 4) = 4 butterflies would do for SSE but not for AVX.
        fft::DecimatorAVX(64, 4);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "partSize_ should be at least 8 to process AVX");
    }
}

TEST(DecimatorTwiddles, OneLengthHasOneSetOfTablesWhateverTheSteps)
{
    const fft::DecimatorTwiddles first(1024, 4), otherSteps(1024, 16), otherLength(256, 4);
    // Pointer equality: the tables depend on the length alone, and the step count only changes
    // butterfliesPerStep, here 1024 / (4 * 16) = 16.
    EXPECT_EQ(first.tables, otherSteps.tables);
    EXPECT_NE(first.tables, otherLength.tables);
    EXPECT_EQ(otherSteps.butterfliesPerStep, 16u);
    // The tables of a length no decimator holds any more are released, then made again.
    const std::weak_ptr<const fft::TwiddleTables> released = fft::DecimatorTwiddles(8192, 4).tables;
    EXPECT_TRUE(released.expired());
    const fft::DecimatorTwiddles again(8192, 4);
    // Entry 1024 of length 8192 is the cosine of an eighth of a turn, about 0.7071, which shows
    // that the tables made again are filled in.
    EXPECT_FLOAT_EQ(again.tables->cos1[1024], std::cos(2.0f * std::numbers::pi_v<float> * 1024.0f / 8192.0f));
}
