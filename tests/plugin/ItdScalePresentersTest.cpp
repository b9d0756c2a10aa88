/*
 * Drives the ITD scale presenters with fake views and one shared integer value. A test changes the
 * value and looks at the fake, or acts as the user on the fake and looks at the value. The message
 * loop is run where a view's delayed echo could write an old value back.
 */
#include <memory>

#include <gtest/gtest.h>

#include "plugin/ItdScalePresenters.h"
#include "plugin/ValueCells.h"
#include "tests/plugin/FakeViews.h"
#include "tests/plugin/MessageLoop.h"

namespace voskar::halvix {
namespace {

TEST(ITDValueFieldPresenter, ShowsTheScaleAndTruncatesAnEnteredValue)
{
    IntValue scale(100);
    auto [view, field] = test::makeFake<test::FakeSlider>();
    // The view moves into the presenter while the test keeps using the fake through field. The
    // scale is declared first, so it outlives the presenter that works on it.
    const core::ITDValueFieldPresenter presenter(std::move(view), scale);
    EXPECT_FLOAT_EQ(field->getValue(), 100.0f);
    scale.set(115);
    EXPECT_FLOAT_EQ(field->getValue(), 115.0f);

    struct Case {
        float entered;
        int scale;
    };
    // The cases run in order on one scale: NaN expects 130 because the entry before it set 130 and
    // NaN must change nothing. 1e20 ends at 2147483520, which is 2^31 - 128, the largest float
    // that still fits an int.
    for (const auto& c :
         {Case{87.9f, 87}, Case{-3.7f, -3}, Case{130.0f, 130}, Case{std::nanf(""), 130}, Case{1e20f, 2147483520}}) {
        SCOPED_TRACE(c.entered);
        field->userSet(c.entered);
        EXPECT_EQ(scale.get(), c.scale);
    }
}

TEST(ITDValueFieldPresenter, SettlesAfterTheFieldsEchoOfAShownScale)
{
    IntValue scale(100);
    auto [view, field] = test::makeFake<test::FakeSlider>();
    const core::ITDValueFieldPresenter presenter(std::move(view), scale);
    scale.set(90);
    // Showing 90 makes the fake field report a change of its own later. The further 20 ms would
    // reveal an echo that starts another round of updates.
    EXPECT_TRUE(test::pumpUntil([&] { return !field->echoPending(); }));
    test::pumpMessages(20);
    EXPECT_EQ(scale.get(), 90);
    EXPECT_FALSE(field->echoPending());
}

TEST(ITDZK40Presenter, ShowsTheScaleAndSetsTheChosenPercentage)
{
    IntValue scale(100);
    auto [view, head] = test::makeFake<test::FakeZK40>();
    const core::ITDZK40Presenter presenter(std::move(view), scale);
    EXPECT_EQ(head->shown(), 100);
    scale.set(75);
    EXPECT_EQ(head->shown(), 75);
    head->userSet(120);
    EXPECT_EQ(scale.get(), 120);
    test::pumpMessages(20); // the echo of 75 carries what is shown by then and changes nothing
    EXPECT_EQ(scale.get(), 120);
}

TEST(ITDButtonPresenters, StepAndResetTheScaleWithoutBound)
{
    IntValue scale(100);
    auto [decrementView, decrement] = test::makeFake<test::FakeTextButton>();
    auto [incrementView, increment] = test::makeFake<test::FakeTextButton>();
    auto [resetView, reset] = test::makeFake<test::FakeTextButton>();
    const core::ITDDecrementButtonPresenter decrementPresenter(std::move(decrementView), scale);
    const core::ITDIncrementButtonPresenter incrementPresenter(std::move(incrementView), scale);
    const core::ITDResetButtonPresenter resetPresenter(std::move(resetView), scale);
    EXPECT_EQ(scale.get(), 100); // nothing at construction

    // A click adds 5, so five clicks give 100 + 5 * 5 = 125.
    for (int click = 0; click < 5; ++click)
        increment->userClick();
    EXPECT_EQ(scale.get(), 125);
    increment->userClick();
    increment->userClick();
    EXPECT_EQ(scale.get(), 135); // past the calculator's 130
    reset->userClick();
    EXPECT_EQ(scale.get(), 100);
    // Seven steps of 5 down from the reset value give 100 - 35 = 65.
    for (int click = 0; click < 7; ++click)
        decrement->userClick();
    EXPECT_EQ(scale.get(), 65);
    EXPECT_EQ(increment->text, ""); // a button presenter shows nothing
    EXPECT_TRUE(increment->enabled);
}

} // namespace
} // namespace voskar::halvix
