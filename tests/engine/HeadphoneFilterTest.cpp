/*
 * Runs HeadphoneFilter over noise and impulses to check the fade between shelved and unshelved
 * sound and the length at which a response is cut. filterThrough feeds the signal in blocks and
 * flips the switch between them. The fade test renders two filters that never switch and expects
 * the switched one to be a linear mix of their outputs, which works because all of them see the
 * same input.
 */
#include "engine/HeadphoneFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace voskar::halvix::engine {
namespace {

constexpr std::int32_t rate = 48000;
constexpr std::size_t block = 256;
// 20 ms at 48000 Hz, which is 3.75 blocks, so a fade ends inside a block.
constexpr std::size_t fadeSamples = 960;

// The fixed seed gives the same samples on each call and run.
std::vector<float> noise(std::size_t length)
{
    std::mt19937 random(1);
    std::normal_distribution<float> distribution(0.0f, 0.1f);
    std::vector<float> samples(length);
    for (auto& s : samples)
        s = distribution(random);
    return samples;
}

// Filters the signal block by block; before the block starting at sample s, switches[s] runs.
std::vector<float> filterThrough(HeadphoneFilter& filter, const std::vector<float>& signal,
                                 const std::vector<std::pair<std::size_t, bool>>& switches = {})
{
    // The filter works in place on this copy. Each call takes a full block, so the signal's length
    // must be a multiple of block, and a switch takes effect only if its position is one too.
    std::vector<float> output(signal);
    for (std::size_t start = 0; start < output.size(); start += block) {
        for (const auto& [at, enabled] : switches)
            if (at == start)
                filter.setEnabled(enabled);
        filter.process({output.data() + start, block});
    }
    return output;
}

// These two differ only in the last flag, so filters built from them give the two ends of a fade.
const HeadphoneFilter::Settings shelved{12.0f, -12.0f, true};
const HeadphoneFilter::Settings unshelved{12.0f, -12.0f, false};

TEST(HeadphoneFilter, SwitchingCrossfadesOver20MillisecondsAndASecondSwitchRestartsTheFade)
{
    const std::vector<float> unit{1.0f};
    const auto input = noise(16 * block);
    HeadphoneFilter alwaysOn(rate, block, unit, shelved);
    HeadphoneFilter alwaysOff(rate, block, unit, unshelved);
    const auto on = filterThrough(alwaysOn, input);
    const auto off = filterThrough(alwaysOff, input);

    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, bool>> switches;
        std::size_t fadeStart; // the last switch
        bool endsEnabled;
    };
    const Case cases[] = {
        {"off", {{4 * block, false}}, 4 * block, false},
        // Off and on again within 10 ms: the fade restarts from the unshelved signal.
        {"off and on again", {{4 * block, false}, {5 * block, true}}, 5 * block, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadphoneFilter filter(rate, block, unit, shelved);
        const auto output = filterThrough(filter, input, c.switches);
        const auto& to = c.endsEnabled ? on : off;
        const auto& from = c.endsEnabled ? off : on;
        for (std::size_t n = c.fadeStart; n < output.size(); ++n) {
            // With the fade starting at 1024, sample 1504 has w = 480 / 960 = 0.5, and from sample
            // 1984 on only the target signal is left.
            const float w = n - c.fadeStart < fadeSamples ? static_cast<float>(n - c.fadeStart) / fadeSamples : 1.0f;
            ASSERT_NEAR(output[n], (1.0f - w) * from[n] + w * to[n], 1e-5f) << "sample " << n;
        }
        // Before the first switch at sample 1024 the filter has had the same history as the one
        // that never switches, so equality is exact.
        for (std::size_t n = 0; n < 4 * block; ++n)
            ASSERT_EQ(output[n], on[n]) << "sample " << n;
    }
}

TEST(HeadphoneFilter, WithFlatShelvesSwitchingChangesNothing)
{
    const std::vector<float> unit{1.0f};
    const auto input = noise(8 * block);
    HeadphoneFilter filter(rate, block, unit, {0.0f, 0.0f, true});
    const auto output = filterThrough(filter, input, {{2 * block, false}, {4 * block, true}});
    for (std::size_t n = 0; n < output.size(); ++n)
        ASSERT_NEAR(output[n], input[n], 1e-5f) << "sample " << n;
}

TEST(HeadphoneFilter, KeepsAtMost103MillisecondsOfTheResponse)
{
    // 4944 samples are 103 ms at 48000 Hz, so index 4943 is the last one kept.
    ASSERT_EQ(headphoneResponseLength(rate), 4944u);
    struct Case {
        std::size_t impulseAt;
        bool heard;
    };
    const Case cases[] = {{0, true}, {4943, true}, {4944, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.impulseAt);
        std::vector<float> response(c.impulseAt + 1, 0.0f);
        response.back() = 1.0f;
        HeadphoneFilter filter(rate, block, response, {0.0f, 0.0f, false});
        // A unit impulse at sample 0 makes the output the response itself, and 24 blocks, 6144
        // samples, reach well past the cut.
        std::vector<float> input(24 * block, 0.0f);
        input[0] = 1.0f;
        const auto output = filterThrough(filter, input);
        EXPECT_NEAR(output[c.impulseAt], c.heard ? 1.0f : 0.0f, 1e-5f);
        double energy = 0.0;
        for (const auto s : output)
            energy += s * s;
        // The total energy shows that nothing sounds anywhere else, which the single sample above
        // can't tell.
        EXPECT_NEAR(energy, c.heard ? 1.0 : 0.0, 1e-5);
    }
}

} // namespace
} // namespace voskar::halvix::engine
