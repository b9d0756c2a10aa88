/*
 * Checks the signal paths of a channel strip, first alone and then assembled. The path tests send
 * an impulse through DirectPath or LatePaths and read length, gain or delay from what comes out.
 * The last test rebuilds a strip from its front end, paths and shelves in SeparatePaths and
 * expects the same bits from ChannelStrip and LfeChannelStrip. Paths only report their shelf
 * coefficients, so a test that wants the shelf heard has to run it over the path's output itself.
 */
#include "engine/StripPaths.h"
#include "engine/ChannelStrip.h"

#include "dsp/Units.h"
#include "tests/support/SameBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace voskar::halvix::engine {
namespace {

constexpr std::int32_t rate = 48000;
constexpr std::size_t block = 256;

// Amplitude gain, hence the 20: 5 dB gives about 1.778.
double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

// Runs blocks of silence through process, then a unit impulse, and returns what followed it.
template <typename Process>
std::vector<float> impulseResponseAfter(std::size_t silentBlocks, std::size_t length, Process&& process)
{
    // Whole blocks are appended, so the result may be longer than asked: a length of 300 returns
    // 512 samples. Index 0 is the sample at which the impulse went in.
    std::vector<float> input(block, 0.0f), output(block);
    for (std::size_t b = 0; b < silentBlocks; ++b)
        process(input, output);
    std::vector<float> response;
    input[0] = 1.0f;
    while (response.size() < length) {
        process(input, output);
        response.insert(response.end(), output.begin(), output.end());
        input[0] = 0.0f;
    }
    return response;
}

// The spectra the engine prepares for one part at the tests' rate and block size.
PreparedResponse prepared(ResponsePreparer::Part part, std::span<const float> response)
{
    // Callers hand the paths a pointer to the result, so they keep it in a local that lives
    // through the processing.
    return ResponsePreparer(part, rate, block).prepare(response);
}

// Processes the late paths of both ears, given one response: the left ear's output, which the
// right's must equal. With shelves, each ear's output then runs through the shelf the paths report,
// as the strip would run it.
auto bothEars(LatePaths& late, bool shelves = false)
{
    // The shelf coefficients are read when this is called, so the ambience has to be set first.
    // Each ear has its own filter because a biquad carries state from block to block. The lambda
    // refers to late, which must outlive it.
    return [&late, shelves, left = vkcl::BiquadProcessor(late.getShelfCoefficients()),
            right = vkcl::BiquadProcessor(late.getShelfCoefficients())](const std::vector<float>& input,
                                                                          std::vector<float>& output) mutable {
        std::vector<float> rightOutput(output.size());
        late.process(input, output, rightOutput);
        if (shelves) {
            left.process(output);
            right.process(rightOutput);
        }
        ASSERT_EQ(rightOutput, output);
    };
}

// Starting from 0.0 rather than 0.0f makes the sum run in double, which matters over the 96000
// samples summed below.
double sum(const std::vector<float>& samples)
{
    return std::accumulate(samples.begin(), samples.end(), 0.0);
}

TEST(StripPaths, ResponseLengthsAreTruncatedSinglePrecisionProducts)
{
    // The cut test below relies on these lengths: it puts impulses at the last index kept, 3454
    // and 16991, and at the one after.
    EXPECT_EQ(directResponseLength(48000), 3455u);
    EXPECT_EQ(lateResponseLength(48000), 16992u);
}

TEST(StripPaths, ResponsesLongerThanThePathHoldsAreCut)
{
    struct Case {
        const char* name;
        bool late;
        std::size_t impulseAt;
        bool heard;
    };
    const Case cases[] = {
        {"direct, last sample kept", false, 3454, true},
        {"direct, first sample cut", false, 3455, false},
        {"late, last sample kept", true, 16991, true},
        {"late, first sample cut", true, 16992, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The impulse is the response's last sample. At 3455 the response has 3456 samples, one
        // more than the direct path keeps, and only the impulse is lost.
        std::vector<float> response(c.impulseAt + 1, 0.0f);
        response.back() = 1.0f;
        DirectPath direct(rate, block);
        LatePaths late(rate, block);
        late.setLateDelay(0.0f);
        auto lateEars = bothEars(late);
        const auto process = [&](auto& in, auto& out) {
            if (c.late)
                lateEars(in, out);
            else
                direct.process(in, out);
        };
        const auto spectra = prepared(c.late ? ResponsePreparer::Part::late : ResponsePreparer::Part::direct, response);
        if (c.late)
            late.setImpulseResponses(&spectra, &spectra);
        else
            direct.setImpulseResponse(&spectra);
        // Two blocks past the impulse's place leave room for anything that comes late. A kept
        // impulse gives an energy of 1, a cut one 0.
        const auto output = impulseResponseAfter(1, c.impulseAt + 2 * block, process);
        double energy = 0.0;
        for (const auto s : output)
            energy += s * s;
        EXPECT_NEAR(energy, c.heard ? 1.0 : 0.0, 1e-3);
    }
}

// The low shelves pass DC with their gain, so the sum of an impulse response is the path's
// low-frequency gain: shelf gain times the late gain ramp. The shelves are the ones the paths hand
// to their strip.
TEST(StripPaths, AmbienceSetsTheShelvesAndTheLateGain)
{
    struct Case {
        float percent;
        double directDb;
        double lateDb;
    };
    // Shelf and gain multiply, so their decibels add: 100 percent gives 7 - 6 = 1 dB, a factor of
    // about 1.122, and 50 percent gives 3.5 - 3 = 0.5 dB.
    const Case cases[] = {{0, 0, 0}, {100, 0, 7 - 6}, {-100, 3, -7}, {50, 0, 3.5 - 3}, {-50, 1.5, -3.5}};
    const std::vector<float> unit{1.0f};
    const auto directUnit = prepared(ResponsePreparer::Part::direct, unit);
    const auto lateUnit = prepared(ResponsePreparer::Part::late, unit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        DirectPath direct(rate, block);
        direct.setImpulseResponse(&directUnit);
        direct.setAmbience(c.percent);
        // Made after setAmbience, since it takes the coefficients the path reports at this moment.
        vkcl::BiquadProcessor directShelf(direct.getShelfCoefficients());
        EXPECT_NEAR(sum(impulseResponseAfter(1, 2 * rate,
                                             [&](auto& in, auto& out) {
                                                 direct.process(in, out);
                                                 directShelf.process(out);
                                             })),
                    dbToGain(c.directDb), 1e-3);

        // The 40 silent blocks below are 10240 samples or 213 ms, enough for a ramp of 200 ms to
        // land before the impulse.
        LatePaths late(rate, block);
        late.setImpulseResponses(&lateUnit, &lateUnit);
        late.setLateDelay(0.0f);
        late.setAmbience(c.percent);
        // 200 ms for the gain ramp first.
        EXPECT_NEAR(sum(impulseResponseAfter(40, 2 * rate, bothEars(late, true))),
                    dbToGain(c.lateDb), 1e-3);
    }
}

TEST(StripPaths, LateDelayIsTruncatedAndClampedToTheDelayLine)
{
    struct Case {
        float delay;
        std::size_t expected;
    };
    // 12.7 becomes 12, not 13. Negative delays and NaN become 0, and anything above 24000 samples,
    // half a second, becomes 24000.
    const Case cases[] = {{12.7f, 12},       {-5.0f, 0},        {std::numeric_limits<float>::quiet_NaN(), 0},
                          {24000.0f, 24000}, {30000.0f, 24000}, {std::numeric_limits<float>::infinity(), 24000}};
    const auto unit = prepared(ResponsePreparer::Part::late, std::vector<float>{1.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        LatePaths late(rate, block);
        late.setImpulseResponses(&unit, &unit);
        late.setLateDelay(c.delay);
        // The length leaves two blocks beyond the longest delay, so the impulse falls inside the
        // response in each case.
        const auto response = impulseResponseAfter(1, 24000 + 2 * block, bothEars(late));
        const auto peak =
            std::max_element(response.begin(), response.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        EXPECT_EQ(static_cast<std::size_t>(peak - response.begin()), c.expected);
        EXPECT_NEAR(*peak, 1.0f, 1e-3f);
    }
}

TEST(ChannelStrip, TheLfeStripFeedsItsDirectPartEquallyToBothEarsWithItsGain)
{
    LfeChannelStrip strip(rate, block);
    const std::vector<float> unit{1.0f};
    const auto directUnit = prepared(ResponsePreparer::Part::direct, unit);
    const auto lateSilence = prepared(ResponsePreparer::Part::late, std::vector<float>{0.0f});
    // The direct part has spectra for the left channel only, and the late part is silent, so the
    // output shows the direct part and the gain alone.
    strip.setIrPart0({unit, {}, &directUnit});
    strip.setIrPart1({{}, {}, &lateSilence, &lateSilence});
    strip.setLateDelay(0.0f);

    // A faint constant keeps the gate open; the impulse rides on it.
    std::vector<float> left(block), right(block);
    // Leaves the latest block in left and right, where the checks read it.
    const auto run = [&](float impulse) {
        std::vector<float> input(block, 1e-3f);
        input[0] += impulse;
        strip.process(input, left, right);
    };
    for (int b = 0; b < 8; ++b)
        run(0.0f);
    // The settled level of the constant. Subtracting it from the sample with the impulse leaves
    // the impulse's own gain.
    const float before = left[100];
    run(1.0f);
    EXPECT_EQ(left, right);
    // The centre copy is delayed by the base delay, 14 samples at 48000 Hz.
    EXPECT_NEAR(left[14] - before, dbToGain(5), 1e-3);

    strip.setLfeBoost(true);
    // 40 blocks, 213 ms, let the gain settle at its new value.
    for (int b = 0; b < 40; ++b)
        run(0.0f);
    // Measured again because the boost raises the constant as well as the impulse.
    const float boostedBefore = left[100];
    run(1.0f);
    EXPECT_EQ(left, right);
    // The boost adds 10 dB to the 5 dB from before, a factor of about 5.623 in all.
    EXPECT_NEAR(left[14] - boostedBefore, dbToGain(15), 1e-3);
}

std::vector<float> noise(std::size_t n, std::uint32_t seed)
{
    std::vector<float> values(n);
    for (auto& x : values) {
        // The seed wraps at 32 bits, which unsigned arithmetic defines. Its upper 24 bits fit a
        // float exactly, and dividing by 2 to the 23rd and subtracting 1 puts them in [-1, 1): 0
        // gives -1 and 8388608 gives 0.
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return values;
}

// A strip's paths, each with its own shelf, run one after another: the strips' results bit for bit.
struct SeparatePaths {
    StripFrontEnd frontEnd{rate, block};
    DirectPath directLeft{rate, block};
    DirectPath directRight{rate, block};
    LatePaths late{rate, block};
    // In order: direct left, direct right, late left, late right.
    std::vector<vkcl::BiquadProcessor> shelves{4, vkcl::BiquadProcessor({})};
    std::vector<float> lateLeft = std::vector<float>(block), lateRight = std::vector<float>(block);

    // The paths take the ambience first because the coefficients copied afterwards depend on it.
    // Both late shelves get the same coefficients but stay separate filters, one per ear.
    void setAmbience(float percent)
    {
        for (auto* path : {&directLeft, &directRight})
            path->setAmbience(percent);
        late.setAmbience(percent);
        shelves[0].setCoefficients(directLeft.getShelfCoefficients());
        shelves[1].setCoefficients(directRight.getShelfCoefficients());
        shelves[2].setCoefficients(late.getShelfCoefficients());
        shelves[3].setCoefficients(late.getShelfCoefficients());
    }
};

// Responses that differ per ear and part, an interaural delay that moves the left ear, and an
// ambience that sets direct and late shelves apart and changes between blocks.
TEST(ChannelStrip, EqualsItsPathsRunOneAfterAnotherEachWithItsOwnShelf)
{
    const auto directLeft = prepared(ResponsePreparer::Part::direct, noise(300, 1));
    const auto directRight = prepared(ResponsePreparer::Part::direct, noise(200, 2));
    const auto lateLeft = prepared(ResponsePreparer::Part::late, noise(1500, 3));
    const auto lateRight = prepared(ResponsePreparer::Part::late, noise(900, 4));
    const float ambiences[] = {-60.0f, 0.0f, 80.0f};

    for (const bool lfe : {false, true}) {
        SCOPED_TRACE(lfe ? "LFE strip" : "loudspeaker strip");
        std::unique_ptr<ChannelStripOps> strip;
        if (lfe)
            strip = std::make_unique<LfeChannelStrip>(rate, block);
        else
            strip = std::make_unique<ChannelStrip>(rate, block);
        SeparatePaths paths;
        // Starts at 5 dB and never gets another target, so it stays settled.
        GainRamp lfeGain(200, vkcl::decibelsToGain(5.0f), rate, block);
        // Both strips get spectra for two ears, but the expected LFE output uses the left direct
        // response for both, so the right one must have no effect there.
        strip->setIrPart0({{}, {}, &directLeft, &directRight});
        strip->setIrPart1({{}, {}, &lateLeft, &lateRight});
        strip->setLateDelay(37.0f);
        strip->setItd(6.0f);
        strip->setItdScale(150.0f);
        paths.directLeft.setImpulseResponse(&directLeft);
        paths.directRight.setImpulseResponse(&directRight);
        paths.late.setImpulseResponses(&lateLeft, &lateRight);
        paths.late.setLateDelay(37.0f);
        // The LFE strip was given the same interaural delay, but its expected output is built from
        // the centre copy alone, which that delay doesn't move.
        if (!lfe) {
            paths.frontEnd.itdStage().setItd(6.0f);
            paths.frontEnd.itdStage().setScale(150.0f);
        }

        for (std::size_t b = 0; b < 12; ++b) {
            SCOPED_TRACE(b);
            // Blocks 0, 4 and 8 take the three ambiences in turn. Both sides change before the
            // same block, or their filters would drift apart.
            if (b % 4 == 0) {
                strip->setAmbience(ambiences[b / 4]);
                paths.setAmbience(ambiences[b / 4]);
            }
            // The last block is a short one.
            const std::size_t n = b == 11 ? 37 : block;
            auto input = noise(n, static_cast<std::uint32_t>(100 + b));
            auto expectedInput = input;
            std::vector<float> left(n), right(n), expectedLeft(n), expectedRight(n);
            strip->process(input, left, right);

            // Has to run before the copies are read, since they hold what it made of this block.
            paths.frontEnd.process(expectedInput);
            // The late buffers hold a full block; the views cut them to the 37 samples of the
            // short one.
            const std::span<float> lateL(paths.lateLeft.data(), n), lateR(paths.lateRight.data(), n);
            paths.late.process(paths.frontEnd.centreCopy(n), lateL, lateR);
            paths.shelves[2].process(lateL);
            paths.shelves[3].process(lateR);
            if (lfe) {
                paths.directLeft.process(paths.frontEnd.centreCopy(n), expectedLeft);
                paths.shelves[0].process(expectedLeft);
                const auto gains = lfeGain.next(n);
                for (std::size_t k = 0; k < n; ++k) {
                    // Kept aside because the next line overwrites it and the right ear needs it
                    // too. Late and direct are added before the gain is applied; scaling them
                    // separately could round differently and break the comparison of bits.
                    const float direct = expectedLeft[k];
                    expectedLeft[k] = (lateL[k] + direct) * gains[k];
                    expectedRight[k] = (lateR[k] + direct) * gains[k];
                }
            } else {
                paths.directLeft.process(paths.frontEnd.leftCopy(n), expectedLeft);
                paths.directRight.process(paths.frontEnd.rightCopy(n), expectedRight);
                paths.shelves[0].process(expectedLeft);
                paths.shelves[1].process(expectedRight);
                for (std::size_t k = 0; k < n; ++k) {
                    expectedLeft[k] += lateL[k];
                    expectedRight[k] += lateR[k];
                }
            }
            EXPECT_TRUE(testsupport::sameBits(left, expectedLeft));
            EXPECT_TRUE(testsupport::sameBits(right, expectedRight));
        }
    }
}

} // namespace
} // namespace voskar::halvix::engine
