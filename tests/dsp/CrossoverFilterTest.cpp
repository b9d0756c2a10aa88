/*
 * Measures crossover filters from the outside: a unit impulse is run through a filter, the
 * response is evaluated at single frequencies, and the level in decibels is compared with theory.
 * Butterworth filters are held to a closed formula, Linkwitz-Riley pairs to their corner level and
 * flat sum, and the allpass to unity gain. The remaining tests pin which constructor error wins
 * and how a running filter reacts to a change of corner. Filters carry state from call to call, so
 * each measurement starts from a newly built one.
 */
#include "dsp/crossover/CrossoverFilter.h"
#include "dsp/Factory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace crossover = voskar::vkcl::crossover;

namespace {

constexpr int sampleRate = 48000;
// About 341 ms at 48 kHz. The tail beyond it is ignored by the transfer function sum, so a much
// lower corner or a sharper filter may need more samples.
constexpr std::size_t responseLength = 16384;

// The filter must not have processed anything yet, since leftover state would be added to the
// response. Afterwards it is no longer fresh.
std::vector<float> impulseResponse(crossover::ICrossoverFilter& filter)
{
    std::vector<float> response(responseLength, 0.0f);
    response[0] = 1.0f;
    filter.process(response);
    return response;
}

// The transfer function at f, in double precision, from a response long enough to have decayed.
std::complex<double> responseAt(const std::vector<float>& response, double frequencyHz)
{
    std::complex<double> sum;
    for (std::size_t n = 0; n < response.size(); ++n) {
        // One term of the discrete-time Fourier sum, h[n]·e^(-j2πfn/fs). Evaluating it directly
        // allows any frequency, not just the bin centres of a transform.
        sum += static_cast<double>(response[n]) * std::polar(1.0, -2.0 * std::numbers::pi * frequencyHz * n / sampleRate);
    }
    return sum;
}

// A response of exactly zero gives minus infinity.
double magnitudeDb(const std::complex<double>& h)
{
    return 20.0 * std::log10(std::abs(h));
}

// The analog Butterworth magnitude after the bilinear transform's frequency warping.
double butterworthDb(int type, int order, double frequencyHz, double cornerHz)
{
    // Equals 1 at the corner for either type and order, which puts the result at -10·log10(2) =
    // -3.01 dB there.
    const double omega =
        std::tan(std::numbers::pi * frequencyHz / sampleRate) / std::tan(std::numbers::pi * cornerHz / sampleRate);
    // A highpass mirrors the lowpass around the corner, so the ratio is inverted. With order 2 and
    // a ratio of 2 the level is -10·log10(1 + 2⁴) = -12.3 dB.
    const double ratio = type == crossover::CrossoverFilterType::Lowpass ? omega : 1.0 / omega;
    return -10.0 * std::log10(1.0 + std::pow(ratio, 2.0 * order));
}

} // namespace

TEST(CrossoverFilter, ButterworthMatchesTheAnalyticMagnitude)
{
    const vkcl::Factory factory;
    struct Case {
        int type, order;
    };
    const Case cases[] = {{2, 2}, {2, 4}, {1, 4}, {2, 6}, {1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " order " << c.order);
        crossover::ButterworthFilter filter(c.type, sampleRate, 1000.0f, c.order, factory);
        const auto response = impulseResponse(filter);
        for (double f : {100.0, 500.0, 1000.0, 2000.0, 8000.0}) {
            SCOPED_TRACE(f);
            const double expected = butterworthDb(c.type, c.order, f, 1000.0);
            const double measured = magnitudeDb(responseAt(response, f));
            // Deep in the stop band single precision leaves a noise floor instead of the analytic value.
            if (expected < -60.0) {
                // Only the depth is checked here. Order 8 at a ratio near 10, for example, would
                // be around -160 dB.
                EXPECT_LT(measured, -60.0);
            } else {
                EXPECT_NEAR(measured, expected, 0.02);
            }
        }
    }
}

TEST(CrossoverFilter, LinkwitzRileyIsSixDecibelsDownAtTheCornerAndSumsFlat)
{
    const vkcl::Factory factory;
    for (int order : {4, 8}) {
        SCOPED_TRACE(order);
        crossover::LinkwitzRileyFilter lowpass(crossover::CrossoverFilterType::Lowpass, sampleRate, 1000.0f, order, factory);
        crossover::LinkwitzRileyFilter highpass(crossover::CrossoverFilterType::Highpass, sampleRate, 1000.0f, order, factory);
        const auto low = impulseResponse(lowpass);
        const auto high = impulseResponse(highpass);
        // Half the amplitude at the corner: 20·log10(0.5) = -6.0206. Both halves must also be in
        // phase there for the sum below to reach 0 dB.
        EXPECT_NEAR(magnitudeDb(responseAt(low, 1000.0)), -6.0206, 0.02);
        EXPECT_NEAR(magnitudeDb(responseAt(high, 1000.0)), -6.0206, 0.02);

        // An LR4 pair sums to an allpass; the LR8 pair (as for every order 4k) does too.
        std::vector<float> sum(low.size());
        // Adding impulse responses is the same as adding the outputs of both filters for any
        // input, because the filters are linear.
        for (std::size_t n = 0; n < sum.size(); ++n) {
            sum[n] = low[n] + high[n];
        }
        for (double f : {50.0, 300.0, 1000.0, 3000.0, 15000.0}) {
            SCOPED_TRACE(f);
            EXPECT_NEAR(magnitudeDb(responseAt(sum, f)), 0.0, 0.02);
        }
    }

    // Order 2 is pinned to half power at the corner, 10·log10(0.5) = -3.0103, unlike the higher
    // orders above.
    crossover::LinkwitzRileyFilter secondOrder(crossover::CrossoverFilterType::Lowpass, sampleRate, 1000.0f, 2, factory);
    EXPECT_NEAR(magnitudeDb(responseAt(impulseResponse(secondOrder), 1000.0)), -3.0103, 0.02);
}

TEST(CrossoverFilter, AllpassKeepsTheMagnitudeAtEveryCorner)
{
    const vkcl::Factory factory;
    // Zero is the degenerate corner and 20 kHz lies close to the 24 kHz Nyquist limit; both must
    // still give a finite response with unity gain.
    for (float corner : {0.0f, 100.0f, 1000.0f, 20000.0f}) {
        SCOPED_TRACE(corner);
        crossover::AllpassFilter filter(sampleRate, corner, factory);
        const auto response = impulseResponse(filter);
        for (float sample : response) {
            // ASSERT ends the test at the first bad sample; otherwise one NaN in the feedback
            // could produce thousands of failures.
            ASSERT_TRUE(std::isfinite(sample));
        }
        for (double f : {20.0, 1000.0, 10000.0}) {
            EXPECT_NEAR(magnitudeDb(responseAt(response, f)), 0.0, 0.01);
        }
    }
}

TEST(CrossoverFilter, ConstructorsRejectOrdersAndTypesInTheirOrder)
{
    const vkcl::Factory factory;
    struct Case {
        bool linkwitzRiley;
        int type, order;
        const char* message;
    };
    // The table stores bare pointers into these two strings, so they have to outlive it.
    const std::string evenOrder = "ButterworthFilter: filter order must be even and greater than 0";
    const std::string powerOfTwo = "LinkwitzRileyFilter: filter order must be power of 2";
    // Rows with two errors fix the order of the checks: type 3 with order 3 reports the order, and
    // only an even order gets as far as the type. Order 1 is refused for Linkwitz-Riley although
    // it is a power of two. With a valid order, a bad type surfaces from there with the
    // Butterworth message.
    const Case cases[] = {
        {false, 2, 0, evenOrder.c_str()},
        {false, 2, 3, evenOrder.c_str()},
        {false, 2, -2, evenOrder.c_str()},
        {false, 3, 3, evenOrder.c_str()},
        {false, 3, 4, "ButterworthFilter: unsupported filter type"},
        {true, 2, 0, powerOfTwo.c_str()},
        {true, 2, 1, powerOfTwo.c_str()},
        {true, 2, 6, powerOfTwo.c_str()},
        {true, 2, -4, powerOfTwo.c_str()},
        {true, 0, 4, "ButterworthFilter: unsupported filter type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.linkwitzRiley ? "LR" : "BW") << " type " << c.type << " order " << c.order);
        try {
            if (c.linkwitzRiley) {
                crossover::LinkwitzRileyFilter(c.type, sampleRate, 1000.0f, c.order, factory);
            } else {
                crossover::ButterworthFilter(c.type, sampleRate, 1000.0f, c.order, factory);
            }
            // Reached only if construction succeeded. An exception of another type escapes the
            // handler and fails the test through the framework.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(CrossoverFilter, SetFrequencyKeepsTheSectionStates)
{
    const vkcl::Factory factory;
    std::vector<float> signal(512);
    for (std::size_t n = 0; n < signal.size(); ++n) {
        signal[n] = std::sin(0.05f * static_cast<float>(n)) + 0.3f * std::sin(0.7f * static_cast<float>(n));
    }
    auto whole = factory.createLinkwitzRileyFilter(crossover::CrossoverFilterType::Lowpass, sampleRate, 2000.0f, 4);
    auto split = factory.createLinkwitzRileyFilter(crossover::CrossoverFilterType::Lowpass, sampleRate, 2000.0f, 4);
    auto expected = signal;
    whole->process(expected);
    auto actual = signal;
    split->process(std::span(actual).first(200));
    // By now 200 samples have gone through, so the sections hold non-zero state. Clearing it would
    // change the output from sample 200 on.
    split->setFrequency(2000.0f);
    split->process(std::span(actual).subspan(200));
    EXPECT_EQ(actual, expected) << "re-setting the same corner must not disturb the running filter";

    // A moved corner holds from the next sample on: a filter moved after a silent start behaves like one
    // built at the new corner.
    auto moved = factory.createButterworthFilter(crossover::CrossoverFilterType::Highpass, sampleRate, 100.0f, 4);
    auto built = factory.createButterworthFilter(crossover::CrossoverFilterType::Highpass, sampleRate, 5000.0f, 4);
    std::vector<float> silence(64, 0.0f);
    // Silence leaves the states at zero, so after the move only the coefficients can differ from
    // those of the freshly built filter, and exact equality can be demanded.
    moved->process(silence);
    moved->setFrequency(5000.0f);
    auto movedOut = signal;
    auto builtOut = signal;
    moved->process(movedOut);
    built->process(builtOut);
    EXPECT_EQ(movedOut, builtOut);
}
