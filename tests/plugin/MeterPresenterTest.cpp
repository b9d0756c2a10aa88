/*
 * Checks the mapping from decibels to bar position and the meter's movement over time. A fake
 * pinger replaces the timer, so each ping is exactly one step and no real time passes. A test sets
 * the fixture's level, pings, and reads what the presenter wrote into the fake meter.
 */
#include <memory>

#include <gtest/gtest.h>

#include "plugin/MeterPresenter.h"
#include "tests/plugin/FakeViews.h"

namespace voskar::halvix {
namespace {

TEST(MeterPosition, MapsLevelsLinearlyBetweenTheBreakpoints)
{
    struct Case {
        float levelDb;
        float position;
    };
    // The slope doubles at -48, -24 and -12 dB: 0.2 of the bar covers 48 dB, then 24, then 12, and
    // the last 12 dB cover 0.4. For example, -30 dB lies 18 of 24 dB into the second segment: 0.2
    // + 0.2 * 18 / 24 = 0.35. Levels outside -96 to 0 dB are clamped, and NaN reads as the bottom.
    const Case cases[] = {{-150.0f, 0.0f}, {-96.0f, 0.0f}, {-72.0f, 0.1f}, {-48.0f, 0.2f}, {-30.0f, 0.35f},
                          {-24.0f, 0.4f},  {-18.0f, 0.5f}, {-12.0f, 0.6f}, {-9.0f, 0.7f},  {-6.0f, 0.8f},
                          {-3.0f, 0.9f},   {0.0f, 1.0f},   {0.1f, 1.0f},   {40.0f, 1.0f},  {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelDb);
        EXPECT_NEAR(core::meterPosition(c.levelDb), c.position, 1e-6f);
    }
}

// The level callback captures this, so a fixture must stay where it was constructed. The presenter
// is declared last and so destroyed first, while the pinger and the level it uses still exist.
struct MeterFixture {
    MeterFixture()
    {
        auto [view, fake] = test::makeFake<test::FakeMeter>();
        meter = fake;
        presenter = std::make_unique<core::MeterPresenter>(std::move(view), pinger, [this] { return level; });
    }

    // RMS comes first and peak second, both in decibels; -150 maps to position 0.
    engine::Level level{-150.0f, -150.0f};
    test::FakePinger pinger;
    test::FakeMeter* meter = nullptr;
    std::unique_ptr<core::MeterPresenter> presenter;
};

TEST(MeterPresenter, MovesTheBarHalfWayToTheRmsLevelOnEveryPing)
{
    MeterFixture fixture;
    EXPECT_EQ(fixture.meter->redraws, 1); // shown at construction
    fixture.level = {0.0f, 0.0f};
    for (const float expected : {0.5f, 0.75f, 0.875f}) {
        fixture.pinger.ping();
        EXPECT_FLOAT_EQ(fixture.meter->value, expected);
    }
    fixture.level = {-30.0f, -30.0f};
    fixture.pinger.ping();
    // The bar falls by the same halving as it rises: from 0.875 towards 0.35 gives 0.6125.
    EXPECT_FLOAT_EQ(fixture.meter->value, 0.875f + (0.35f - 0.875f) * 0.5f);
}

TEST(MeterPresenter, HoldsHigherPeaksAndLetsTheMarkFallByOneHundredthPerPing)
{
    MeterFixture fixture;
    fixture.level = {-150.0f, 0.0f}; // a full-scale peak
    fixture.pinger.ping();
    EXPECT_FLOAT_EQ(fixture.meter->peak, 1.0f);

    fixture.level = {-150.0f, -150.0f};
    fixture.pinger.ping();
    EXPECT_FLOAT_EQ(fixture.meter->peak, 0.99f);
    fixture.level = {-150.0f, -12.0f}; // 0.6, below the falling mark
    fixture.pinger.ping();
    EXPECT_FLOAT_EQ(fixture.meter->peak, 0.98f);
    fixture.level = {-150.0f, -150.0f};
    // Two falling pings came before, so this loop makes the hundredth. Repeated float subtraction
    // leaves a small remainder, hence the tolerance; one more ping must then stop at exactly 0 and
    // not go below.
    for (int ping = 3; ping <= 100; ++ping)
        fixture.pinger.ping();
    EXPECT_NEAR(fixture.meter->peak, 0.0f, 1e-5f); // 100 pings after the peak
    fixture.pinger.ping();
    EXPECT_EQ(fixture.meter->peak, 0.0f);

    fixture.level = {-150.0f, -24.0f};
    fixture.pinger.ping();
    EXPECT_FLOAT_EQ(fixture.meter->peak, 0.4f); // a new peak jumps up at once
}

TEST(MeterPresenter, HighlightsThePeakMarkOnlyAboveZeroDecibels)
{
    struct Case {
        float peakDb;
        bool highlighted;
    };
    // 0.1 dB and 0 dB both map to position 1, so the highlight has to come from the decibel value
    // and not from the mark's position.
    const Case cases[] = {{0.1f, true}, {0.0f, false}, {-6.0f, false}, {12.0f, true}};
    MeterFixture fixture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peakDb);
        fixture.level = {-150.0f, c.peakDb};
        fixture.pinger.ping();
        EXPECT_EQ(fixture.meter->highlighted, c.highlighted);
    }
}

TEST(MeterPresenter, StopsListeningToThePingerWhenDestroyed)
{
    MeterFixture fixture;
    EXPECT_EQ(fixture.pinger.registrations, 1);
    fixture.presenter.reset();
    EXPECT_EQ(fixture.pinger.registrations, 0);
    fixture.pinger.ping(); // would reach a destroyed presenter
}

} // namespace
} // namespace voskar::halvix
