#include "dsp/LevelDetectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vkcl = voskar::vkcl;

TEST(PeakDetector, HoldsThePeakForTheHoldLength)
{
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

TEST(RmsDetector, ReportsOncePerCompletedWindow)
{
    struct Case {
        const char* name;
        std::uint64_t window;
        std::vector<float> input;
        std::vector<float> expected; // the RMS after each sample
    };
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
