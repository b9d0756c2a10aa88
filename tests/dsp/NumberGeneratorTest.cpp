/*
 * Tests the random generators by their statistics and ranges, because their values cannot be
 * predicted. Long runs are reduced to mean and standard deviation, pairs of generators from one
 * factory are compared value by value, and uniform values are held against their bounds.
 */
#include "dsp/random/NumberGenerator.h"
#include "dsp/Factory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace vkrandom = voskar::vkcl::random;

namespace {

struct Moments {
    double mean = 0.0;
    double standardDeviation = 0.0;
};

// Uses the mean of the squares minus the square of the mean, divided by the full count. Sums are
// kept in double so that 200000 float values add up without visible rounding. The count must be
// above zero.
Moments momentsOf(vkrandom::INumberGenerator& generator, int count)
{
    double sum = 0.0, squares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double value = generator.next();
        sum += value;
        squares += value * value;
    }
    const double mean = sum / count;
    return {mean, std::sqrt(squares / count - mean * mean)};
}

} // namespace

// The bounds are many standard errors wide, so a correct generator does not fail them in practice.
TEST(NumberGenerator, NormalValuesHaveTheirMeanAndSpread)
{
    vkrandom::NormalDistributionNumberGenerator generator(3.0f, 0.5f);
    const auto moments = momentsOf(generator, 200000);
    // The standard error of the mean is 0.5 / sqrt(200000), about 0.0011, so the bound is roughly
    // nine of them.
    EXPECT_NEAR(moments.mean, 3.0, 0.01);
    EXPECT_NEAR(moments.standardDeviation, 0.5, 0.01);
}

TEST(NumberGenerator, GeneratorsMadeInTurnGiveDifferentSequences)
{
    const vkcl::Factory factory;
    // Both get the same parameters, so only their random state can make the sequences differ.
    auto first = factory.createNormalDistributionNumberGenerator(0.0f, 1.0f);
    auto second = factory.createNormalDistributionNumberGenerator(0.0f, 1.0f);
    std::vector<float> a, b;
    for (int i = 0; i < 8; ++i) {
        a.push_back(first->next());
        b.push_back(second->next());
    }
    EXPECT_NE(a, b);

    auto uniformA = factory.createUniformDistributionNumberGenerator(0.0f, 1.0f);
    auto uniformB = factory.createUniformDistributionNumberGenerator(0.0f, 1.0f);
    a.clear();
    b.clear();
    for (int i = 0; i < 8; ++i) {
        a.push_back(uniformA->next());
        b.push_back(uniformB->next());
    }
    EXPECT_NE(a, b);
}

TEST(NumberGenerator, UniformValuesStayInTheHalfOpenInterval)
{
    struct Case {
        float lower, upper;
    };
    // The narrow intervals catch rounding up to the excluded bound. Between 1 and the next float
    // the only permitted value is 1 itself.
    const Case cases[] = {{0.0f, 1.0f}, {-2.0f, 6.0f}, {1.0f, std::nextafter(1.0f, 2.0f)}, {1000.0f, 1000.001f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << " " << c.upper);
        vkrandom::UniformDistributionNumberGenerator generator(c.lower, c.upper);
        for (int i = 0; i < 20000; ++i) {
            const float value = generator.next();
            ASSERT_GE(value, c.lower);
            ASSERT_LT(value, c.upper);
        }
    }
    vkrandom::UniformDistributionNumberGenerator generator(-2.0f, 6.0f);
    const auto moments = momentsOf(generator, 200000);
    EXPECT_NEAR(moments.mean, 2.0, 0.03);
    // A uniform distribution has its width divided by sqrt(12) as standard deviation, here about
    // 2.31.
    EXPECT_NEAR(moments.standardDeviation, 8.0 / std::sqrt(12.0), 0.03);
}
