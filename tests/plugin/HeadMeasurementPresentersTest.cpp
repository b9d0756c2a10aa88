/*
 * Checks the head-measurement formulas and the presenters that connect them to the editor. Each
 * presenter test moves a fake view into a presenter, keeps a raw pointer to the fake, and then
 * acts from one side, either as the user on the fake or by setting a value cell, and looks at the
 * other side. A stored length is in the current unit, so a unit change rewrites the number as well
 * as its range and suffix.
 */
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "plugin/HeadMeasurementPresenters.h"
#include "plugin/ValueCells.h"
#include "tests/plugin/FakeViews.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/uilib/layout/CommaDecimalLocale.h"

namespace voskar::halvix {
namespace {

using core::Unit;

// The lengths go in as centimetres, circumference first, and the result is a whole percentage. It
// does not grow steadily with the head: 64.7 / 21.1 gives 115, the larger 65.0 / 22.0 gives 114,
// and 80.0 / 30.0 drops to the same 70 as 40.0 / 10.0.
TEST(ItdScaleFromHead, ScalesTheInterauralDelayToTheHead)
{
    struct Case {
        double circumferenceCm;
        double intertragusDistanceCm;
        int percent;
    };
    const Case cases[] = {
        {61.0, 15.5, 100},                                      // the default head
        {64.7, 21.1, 115},                                      // the centre of the pull
        {54.0, 13.0, 84},  {65.0, 22.0, 114}, {40.0, 10.0, 70}, // clamped below
        {80.0, 30.0, 70},                                       // the regression falls off for very large heads too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.circumferenceCm) + " / " + std::to_string(c.intertragusDistanceCm));
        EXPECT_EQ(core::itdScaleFromHead(c.circumferenceCm, c.intertragusDistanceCm), c.percent);
    }
}

TEST(FormatLength, ShowsOneDecimalAndTheUnitInAnyLocale)
{
    // The length is already in the given unit, as formatLength only rounds it and adds the suffix.
    // 11.02363 is 28.0 cm times 0.393701, and 61.000031 is what 61.0 cm becomes after a trip to
    // inches and back; it must still read 61.0.
    struct Case {
        float length;
        Unit unit;
        const char* text;
    };
    const Case cases[] = {{28.0f, Unit::metric, "28.0 cm"},
                          {11.02363f, Unit::imperial, "11.0 in"},
                          {5.905515f, Unit::imperial, "5.9 in"},
                          {61.000031f, Unit::metric, "61.0 cm"},
                          {15.0f, Unit::metric, "15.0 cm"}};
    const auto check = [&cases] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(core::formatLength(c.length, c.unit), c.text);
        }
    };
    // The first pass uses the locale the process already has, the second one a locale with a
    // decimal comma. The snprintf between them shows that plain C formatting really prints a comma
    // there, without which the second pass would prove nothing.
    check();

    const voskUI::testing::CommaDecimalLocale locale;
    ASSERT_TRUE(locale.isInstalled()) << "no comma-decimal locale (Debian package locales)";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 15.0);
    ASSERT_STREQ(printed, "15,0"); // the locale is in force
    check();
}

// The ITD button's presenter over a fake button. The presenter is declared last and so destroyed
// first, while the values it works on still exist. The button pointer is for use only while the
// presenter lives, as the view has been moved into it.
struct CalculatorFixture {
    CalculatorFixture(float circumference, float intertragus, Unit shownUnit)
        : headCircumference(circumference), intertragusDistance(intertragus)
    {
        unit.set(shownUnit);
        auto [view, fake] = test::makeFake<test::FakeTextButton>();
        button = fake;
        presenter = std::make_unique<core::ITDCalculatorPresenter>(std::move(view), headCircumference, intertragusDistance,
                                                                   itdScaleFactor, unit);
    }

    FloatValue headCircumference;
    FloatValue intertragusDistance;
    // No case expects 0, so a result written before the click would show up.
    IntValue itdScaleFactor{0};
    UnitChoiceValue unit;
    test::FakeTextButton* button = nullptr;
    std::unique_ptr<core::ITDCalculatorPresenter> presenter;
};

TEST(ITDCalculatorPresenter, SetsTheScaleFromTheLengthsInEitherUnitOnEachClick)
{
    struct Case {
        float circumference;
        float intertragus;
        Unit unit;
        int percent;
    };
    // The imperial rows are the metric ones times 0.393701, for example 61.0 cm = 24.0157 in and
    // 15.5 cm = 6.1024 in, so both units must give the same percentage.
    const Case cases[] = {
        {61.0f, 15.5f, Unit::metric, 100},        {54.0f, 13.0f, Unit::metric, 84},
        {65.0f, 22.0f, Unit::metric, 114},        {24.0157f, 6.1024f, Unit::imperial, 100},
        {21.2598f, 5.11811f, Unit::imperial, 84}, {25.5906f, 8.66142f, Unit::imperial, 114},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.circumference) + (c.unit == Unit::imperial ? " in" : " cm"));
        CalculatorFixture fixture(c.circumference, c.intertragus, c.unit);
        EXPECT_EQ(fixture.itdScaleFactor.get(), 0); // nothing at construction
        fixture.button->userClick();
        EXPECT_EQ(fixture.itdScaleFactor.get(), c.percent);
    }
}

// A length field's presenter over a fake field. The limits 54 and 65 are passed in centimetres
// whatever the unit, while the length is passed in the shown unit.
struct LengthFixture {
    explicit LengthFixture(float lengthInUnit, Unit shownUnit) : length(lengthInUnit)
    {
        // The unit must be set before the presenter exists. Set afterwards, it would count as a
        // unit change and convert the length.
        unit.set(shownUnit);
        auto [view, fake] = test::makeFake<test::FakeValueField>();
        field = fake;
        presenter = std::make_unique<core::ConvertibleLengthPresenter>(std::move(view), length, unit, 54.0f, 65.0f);
    }

    FloatValue length;
    UnitChoiceValue unit;
    test::FakeValueField* field = nullptr;
    std::unique_ptr<core::ConvertibleLengthPresenter> presenter;
};

TEST(ConvertibleLengthPresenter, ShowsTheLengthWithTheRangeAndSuffixOfTheUnit)
{
    const LengthFixture metric(61.0f, Unit::metric);
    EXPECT_FLOAT_EQ(metric.field->getValue(), 61.0f);
    EXPECT_FLOAT_EQ(metric.field->minimum, 54.0f);
    EXPECT_FLOAT_EQ(metric.field->maximum, 65.0f);
    EXPECT_EQ(metric.field->unit, " cm");

    // The stored 24.0 is taken as inches and left alone; only the limits are converted, to about
    // 21.26 and 25.59.
    const LengthFixture imperial(24.0f, Unit::imperial);
    EXPECT_FLOAT_EQ(imperial.field->getValue(), 24.0f);
    EXPECT_FLOAT_EQ(imperial.field->minimum, 54.0f * 0.393701f);
    EXPECT_FLOAT_EQ(imperial.field->maximum, 65.0f * 0.393701f);
    EXPECT_EQ(imperial.field->unit, " in");
}

TEST(ConvertibleLengthPresenter, ConvertsTheLengthWhenTheUnitChanges)
{
    LengthFixture fixture(61.0f, Unit::metric);
    // One change of the unit converts the stored length (61.0 x 0.393701 = 24.01576), the field's
    // value and both limits.
    fixture.unit.set(Unit::imperial);
    EXPECT_FLOAT_EQ(fixture.length.get(), 24.015760f);
    EXPECT_FLOAT_EQ(fixture.field->getValue(), 24.015760f);
    EXPECT_FLOAT_EQ(fixture.field->minimum, 21.259853f);
    EXPECT_FLOAT_EQ(fixture.field->maximum, 25.590565f);
    EXPECT_EQ(fixture.field->unit, " in");

    fixture.unit.set(Unit::metric);
    EXPECT_FLOAT_EQ(fixture.length.get(), 61.000031f); // the factors are no exact inverses
    EXPECT_FLOAT_EQ(fixture.field->minimum, 54.0f);
    EXPECT_FLOAT_EQ(fixture.field->maximum, 65.0f);
    EXPECT_EQ(fixture.field->unit, " cm");
}

TEST(ConvertibleLengthPresenter, KeepsFieldAndLengthInStepWithOneEchoAtMost)
{
    LengthFixture fixture(61.0f, Unit::metric);
    // An echo still pending from the construction is delivered first, so that it cannot be counted
    // below.
    test::pumpUntil([&] { return !fixture.field->echoPending(); });
    fixture.field->userSet(58.5f);
    EXPECT_FLOAT_EQ(fixture.length.get(), 58.5f);

    // The count is compared with its value before the change, since the construction and the
    // user's entry may have caused echoes of their own.
    const auto echoesBefore = fixture.field->echoes();
    fixture.length.set(60.0f);
    EXPECT_FLOAT_EQ(fixture.field->getValue(), 60.0f);
    EXPECT_TRUE(test::pumpUntil([&] { return !fixture.field->echoPending(); }));
    // Pumping on after the first echo gives a second one the time to arrive, if the two sides kept
    // answering each other.
    test::pumpMessages(20); // the echo wrote the equal value back, which ends there
    EXPECT_EQ(fixture.field->echoes(), echoesBefore + 1);
    EXPECT_FALSE(fixture.field->echoPending());
    EXPECT_FLOAT_EQ(fixture.length.get(), 60.0f);
}

TEST(UnitPresenter, ShowsTheUnitOnTwoTogglesAndSetsItFromEither)
{
    UnitChoiceValue unit;
    auto [cmView, centimetres] = test::makeFake<test::FakeToggleButton>();
    auto [inView, inches] = test::makeFake<test::FakeToggleButton>();
    const core::UnitPresenter presenter(std::move(cmView), std::move(inView), unit);
    EXPECT_TRUE(centimetres->on);
    EXPECT_FALSE(inches->on);

    struct Step {
        const char* name;
        bool centimetreToggle;
        bool on;
        Unit after;
    };
    // The steps share one presenter, so each starts from the unit the last one left: metric,
    // imperial, metric, imperial, metric. Switching a toggle off selects the other unit, so
    // exactly one toggle is on after each step.
    const Step steps[] = {
        {"centimetres off while metric", true, false, Unit::imperial},
        {"inches off", false, false, Unit::metric},
        {"inches on", false, true, Unit::imperial},
        {"centimetres on", true, true, Unit::metric},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        (step.centimetreToggle ? centimetres : inches)->userSwitch(step.on);
        EXPECT_EQ(unit.get(), step.after);
        EXPECT_EQ(centimetres->on, step.after == Unit::metric);
        EXPECT_EQ(inches->on, step.after == Unit::imperial);
    }
}

TEST(HeadMeasurementPresenter, ShowsAReferenceLengthInTheCurrentUnit)
{
    UnitChoiceValue unit;
    auto [smallView, small] = test::makeFake<test::FakeLabel>();
    auto [largeView, large] = test::makeFake<test::FakeLabel>();
    // The reference length is passed in centimetres. After the change to inches 15.0 shows as
    // 5.905515, rounded to 5.9, and the label follows without a new presenter.
    const core::HeadMeasurementPresenter smallPresenter(std::move(smallView), unit, 15.0f);
    const core::HeadMeasurementPresenter largePresenter(std::move(largeView), unit, 28.0f);
    EXPECT_EQ(small->text, "15.0 cm");
    EXPECT_EQ(large->text, "28.0 cm");
    unit.set(Unit::imperial);
    EXPECT_EQ(small->text, "5.9 in");
    EXPECT_EQ(large->text, "11.0 in");
}

} // namespace
} // namespace voskar::halvix
