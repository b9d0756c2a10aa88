/*
 * Pushes short hand-made signals and longer synthetic ones through the peak and RMS detectors and
 * checks the values they report. For each detector a table states the value after every sample,
 * and a second test cuts a long signal into blocks of changing length and compares the detector
 * with a plain per-sample model kept in the test. The detectors carry their counters and sums from
 * one process call to the next, so one instance must live through a whole signal, and a fresh one
 * is built for each hold or window length.
 */
#include "dsp/LevelDetectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vkcl = voskar::vkcl;

TEST(PeakDetector, HoldsThePeakForTheHoldLength)
{
    // The hold counts the sample that set the peak. With hold 4 and input 1, 0, 0, 0 the counter
    // runs 1, 2, 3, 4, so the fourth sample already replaces the peak with 0.
    struct Case {
        const char* name;
        std::uint64_t hold;
        std::vector<float> input;
        std::vector<float> expected; // the peak after each sample
    };
    const Case cases[] = {
        {"falls once the counter reaches the hold", 4, {1, 0, 0, 0, 0.5f}, {1, 1, 1, 0, 0.5f}},
        {"takes a larger magnitude at once", 4, {0.2f, -0.7f, 0.3f, 0.1f, 0, 0}, {0.2f, 0.7f, 0.7f, 0.7f, 0, 0}},
        {"hold 1 follows every magnitude", 1, {-0.5f, 0.2f, 0.9f, 0.1f}, {0.5f, 0.2f, 0.9f, 0.1f}},
        {"hold 0 follows every magnitude", 0, {-0.5f, 0.2f, 0.9f, 0.1f}, {0.5f, 0.2f, 0.9f, 0.1f}},
        {"after the fall a larger magnitude restarts the hold", 3, {1, 0.6f, 0, 0.4f, 0, 0}, {1, 1, 0, 0.4f, 0.4f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vkcl::PeakDetector detector(c.hold);
        for (std::size_t n = 0; n < c.input.size(); ++n) {
            float sample = c.input[n];
            detector.process({&sample, 1});
            EXPECT_EQ(sample, c.input[n]) << "the detector must not change the signal";
            EXPECT_FLOAT_EQ(detector.getPeak(), c.expected[n]) << "after sample " << n;
        }

        // One block gives the same final value as sample-by-sample processing.
        vkcl::PeakDetector blockDetector(c.hold);
        auto block = c.input;
        blockDetector.process(block);
        EXPECT_FLOAT_EQ(blockDetector.getPeak(), c.expected.back());
    }
}

TEST(PeakDetector, BlocksGiveTheSamePeaksAsTheRuleSampleBySample)
{
    // Decaying bursts with single spikes, so that the peak is taken both by a larger magnitude
    // and by the hold running out, and a NaN and an infinity, which only the running out takes.
    std::vector<float> input(400);
    // The exponent restarts every 97 samples, which gives several bursts with quiet tails between
    // them.
    for (std::size_t n = 0; n < input.size(); ++n)
        input[n] = std::cos(0.9f * float(n)) * std::exp(-0.02f * float(n % 97));
    input[45] = 3.0f;
    // A comparison with NaN is false, so the NaN enters only when the hold runs out, and once held
    // no magnitude can push it out early. The minus sign checks that the magnitude clears the sign
    // bit.
    input[160] = -std::numeric_limits<float>::quiet_NaN();
    input[250] = std::numeric_limits<float>::infinity();
    // With hold 2 this sample ends the infinity's hold and gives 5, while with hold 5 the infinity
    // stays.
    input[251] = -5.0f;
    // Holds 0 and 1 both replace the peak at each sample, and 1000 is longer than the signal, so
    // there only a larger magnitude changes it.
    for (const std::uint64_t hold : {0u, 1u, 2u, 5u, 31u, 64u, 1000u}) {
        SCOPED_TRACE(hold);
        float peak = 0.0f;
        std::uint64_t counter = 0;
        vkcl::PeakDetector detector(hold);
        std::size_t start = 0;
        // The lengths run 1, 6, 31, 22, 44 and so on. The remainder plus one stays between 1 and
        // 67, so the loop always advances.
        for (std::size_t length = 1; start < input.size(); start += length, length = length * 5 % 67 + 1) {
            const std::size_t end = std::min(input.size(), start + length);
            for (std::size_t n = start; n < end; ++n) {
                ++counter;
                if (counter >= hold || std::abs(input[n]) > peak) {
                    peak = std::abs(input[n]);
                    counter = 1;
                }
            }
            auto block = std::vector<float>(input.begin() + std::ptrdiff_t(start), input.begin() + std::ptrdiff_t(end));
            detector.process(block);
            // The bits are compared because a NaN is not equal to itself.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(detector.getPeak()), std::bit_cast<std::uint32_t>(peak))
                << "after the block ending at " << end;
        }
    }
}

TEST(RmsDetector, ReportsOncePerCompletedWindow)
{
    struct Case {
        const char* name;
        std::uint64_t window;
        std::vector<float> input;
        std::vector<float> expected; // the RMS after each sample
    };
    // With window 2 the samples 3 and 4 give sqrt((9 + 16) / 2) = sqrt(12.5). The final 0 opens a
    // window that never completes, so the value before it stays.
    const Case cases[] = {
        {"keeps the value through the next window", 4, {1, 1, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 1, 0}},
        {"windows do not overlap", 2, {3, 4, -1, 1, 0}, {0, std::sqrt(12.5f), std::sqrt(12.5f), 1, 1}},
        {"window 1 is the magnitude", 1, {-2, 0.5f}, {2, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vkcl::RmsDetector detector(c.window);
        for (std::size_t n = 0; n < c.input.size(); ++n) {
            float sample = c.input[n];
            detector.process({&sample, 1});
            EXPECT_EQ(sample, c.input[n]);
            EXPECT_FLOAT_EQ(detector.getRms(), c.expected[n]) << "after sample " << n;
        }
    }
}

TEST(RmsDetector, BlocksGiveTheSameFloatsAsARunningSumSampleBySample)
{
    std::vector<float> input(300);
    for (std::size_t n = 0; n < input.size(); ++n)
        input[n] = std::sin(0.37f * float(n)) * (1.0f + 0.01f * float(n));
    // A window of 0 never matches the counter and 1000 exceeds the 300 samples, so both must leave
    // the RMS at 0.
    for (const std::uint64_t window : {0u, 1u, 7u, 64u, 1000u}) {
        SCOPED_TRACE(window);
        // The sum of squares in sample order, restarted at each window's end.
        std::vector<float> expected;
        float sum = 0.0f, rms = 0.0f;
        std::uint64_t counted = 0;
        vkcl::RmsDetector detector(window);
        std::size_t start = 0;
        for (std::size_t length = 1; start < input.size(); start += length, length = length * 3 % 41 + 1) {
            const std::size_t end = std::min(input.size(), start + length);
            for (std::size_t n = start; n < end; ++n) {
                // Float addition depends on order, so the exact comparison below holds only if the
                // detector also adds the squares one by one in sample order.
                sum += input[n] * input[n];
                if (++counted == window) {
                    rms = std::sqrt(sum / float(window));
                    counted = 0;
                    sum = 0.0f;
                }
            }
            auto block = std::vector<float>(input.begin() + std::ptrdiff_t(start), input.begin() + std::ptrdiff_t(end));
            detector.process(block);
            ASSERT_EQ(detector.getRms(), rms) << "after the block ending at " << end;
        }
    }
}
