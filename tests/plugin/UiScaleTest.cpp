/*
 * These tests follow the scale of the editor window through its parts. The persistent scale is
 * what the user chose by dragging; a synchronizer fits it to the display and writes the editor
 * scale, from which presenters set the editor's size and the scale of the root component. Because
 * a new editor size changes the persistent scale in turn, the parts form a loop, and the last
 * group of tests checks that it comes to rest.
 */
#include <memory>

#include <gtest/gtest.h>

#include "plugin/UiScaleSynchronizer.h"
#include "plugin/ValueCells.h"
#include "tests/plugin/FakeViews.h"

namespace voskar::halvix {
namespace {

// The editor's size at scale 1; the expected sizes below are multiples of it.
constexpr core::Size baseSize{888, 528};

TEST(FitScale, KeepsAScaleThatFitsAndOtherwiseStepsDown)
{
    struct Case {
        const char* name;
        float persistentScale;
        core::Size display;
        float editorScale;
    };
    // A scale fits when both dimensions are strictly smaller than the display. Otherwise the
    // result is the next lower multiple of 0.25, but not below 0.5, and it is not tested again:
    // 2.0 on 800 x 500 gives 1.75, although that is still too large.
    const Case cases[] = {
        {"1.5 on 1280 x 720: 1332 x 792 does not fit", 1.5f, {1280, 720}, 1.25f},
        {"1.25 fits on 1280 x 720", 1.25f, {1280, 720}, 1.25f},
        {"1.25 does not fit", 1.25f, {1000, 600}, 1.0f},
        {"1.3 does not fit", 1.3f, {1000, 600}, 1.25f},
        {"the fallback need not fit", 2.0f, {800, 500}, 1.75f},
        {"0.5 does not fit", 0.5f, {300, 200}, 0.5f},
        {"below 0.5 does not fit", 0.3f, {200, 100}, 0.5f},
        {"equal width does not fit", 1.0f, {888, 2000}, 0.75f},
        {"equal height does not fit", 1.0f, {2000, 528}, 0.75f},
        {"one pixel more fits", 1.0f, {889, 529}, 1.0f},
        {"a display without size counts as fitting", 2.0f, {0, 0}, 2.0f},
        {"nor does a negative one", 1.5f, {-1, 720}, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison works because the expected scales are multiples of 0.25, which a float
        // holds exactly.
        EXPECT_EQ(core::fitScale(c.persistentScale, baseSize, c.display), c.editorScale);
    }
}

TEST(UiScaleSynchronizer, FitsAtConstructionOnScreenChangesAndOnChangesOfThePersistentScale)
{
    test::FakeScreenSizeNotifier notifier({1280, 720});
    FloatValue persistentScale(1.5f);
    // Starting at 0 shows that the constructor itself writes the fitted scale.
    FloatValue editorScale(0.0f);
    const core::UiScaleSynchronizer synchronizer(notifier, persistentScale, editorScale, baseSize);
    EXPECT_EQ(editorScale.get(), 1.25f);
    notifier.changeTo({1920, 1080});
    // On the larger display 1332 x 792 fits, so the editor returns to the persistent 1.5, which
    // the earlier fitting left unchanged.
    EXPECT_EQ(editorScale.get(), 1.5f);
    persistentScale.set(2.0f); // 1776 x 1056
    EXPECT_EQ(editorScale.get(), 2.0f);
    notifier.changeTo({1280, 720});
    // A single step down from 2.0 is made here, even though 1554 is wider than 1280: no editor is
    // attached that would feed its new size back.
    EXPECT_EQ(editorScale.get(), 1.75f);
}

TEST(ConstrainedResizeComponentPresenter, SizesTheEditorForTheEditorScaleOnlyWhenItChanges)
{
    test::FakeResizeComponent editor;
    FloatValue persistentScale(1.0f);
    FloatValue editorScale(1.0f);
    const core::ConstrainedResizeComponentPresenter presenter(editor, persistentScale, editorScale, baseSize);
    // Construction alone does not resize the editor.
    EXPECT_EQ(editor.setSizeCalls, 0);

    editorScale.set(1.25f);
    EXPECT_FLOAT_EQ(editor.aspectRatio, 888.0f / 528.0f);
    // The limits are 0.5 and 2 times the base size: 888 becomes 444 and 1776.
    EXPECT_EQ(editor.minimumSize.width, 444);
    EXPECT_EQ(editor.minimumSize.height, 264);
    EXPECT_EQ(editor.maximumSize.width, 1776);
    EXPECT_EQ(editor.maximumSize.height, 1056);
    EXPECT_EQ(editor.size.width, 1110);
    EXPECT_EQ(editor.size.height, 660);
    editorScale.set(0.7f); // 621.6 x 369.6
    // Sizes are rounded to the nearest pixel, not cut off.
    EXPECT_EQ(editor.size.width, 622);
    EXPECT_EQ(editor.size.height, 370);
}

TEST(ConstrainedResizeComponentPresenter, LetsThePersistentScaleFollowTheWidth)
{
    struct Case {
        int width;
        float persistentScale;
    };
    // The persistent scale is the width divided by 888, limited to 0.5 to 2: 3000 would give about
    // 3.4 and becomes 2, 300 would give about 0.34 and becomes 0.5. It is not rounded to steps, so
    // 999 gives 1.125.
    const Case cases[] = {{1776, 2.0f}, {3000, 2.0f}, {300, 0.5f}, {1110, 1.25f}, {999, 999.0f / 888.0f}};
    test::FakeResizeComponent editor;
    FloatValue persistentScale(1.0f);
    FloatValue editorScale(1.0f);
    const core::ConstrainedResizeComponentPresenter presenter(editor, persistentScale, editorScale, baseSize);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        editor.userResize(c.width, 77); // the height plays no part
        EXPECT_FLOAT_EQ(persistentScale.get(), c.persistentScale);
    }
}

// The whole loop: corner → persistent scale → editor scale → editor size → corner.
struct ScaleLoop {
    explicit ScaleLoop(core::Size display) : notifier(display)
    {
        // The editor gets its size before any presenter listens, so this resize does not touch the
        // persistent scale.
        editor.userResize(888, 528);
        resizePresenter =
            std::make_unique<core::ConstrainedResizeComponentPresenter>(editor, persistentScale, editorScale, baseSize);
        rootScale = std::make_unique<core::ScalePresenter>(root, editorScale);
        // The synchronizer comes last because it writes the editor scale when built, and both
        // presenters are listening by then.
        synchronizer = std::make_unique<core::UiScaleSynchronizer>(notifier, persistentScale, editorScale, baseSize);
    }

    // The fakes and value cells are declared before the objects that refer to them, so they are
    // destroyed after them.
    test::FakeScreenSizeNotifier notifier;
    test::FakeResizeComponent editor;
    test::FakeScaleComponent root;
    FloatValue persistentScale{1.0f};
    FloatValue editorScale{1.0f};
    std::unique_ptr<core::ConstrainedResizeComponentPresenter> resizePresenter;
    std::unique_ptr<core::ScalePresenter> rootScale;
    std::unique_ptr<core::UiScaleSynchronizer> synchronizer;
};

TEST(ScaleLoop, SettlesOnTheLargestStepThatFitsAfterADragBeyondTheDisplay)
{
    ScaleLoop loop({1280, 720});
    // The drag gives a persistent scale of 2.0, which does not fit, so the editor scale becomes
    // 1.75. The editor shrinks to 1554, which sets the persistent scale to 1.75, and the loop runs
    // again through 1.5 until 1.25 gives 1110 x 660, which fits.
    loop.editor.userResize(1776, 1056);
    EXPECT_EQ(loop.persistentScale.get(), 1.25f);
    EXPECT_EQ(loop.editorScale.get(), 1.25f);
    EXPECT_EQ(loop.editor.size.width, 1110);
    EXPECT_EQ(loop.editor.size.height, 660);
    EXPECT_EQ(loop.root.scales.back(), 1.25f);
    EXPECT_LE(loop.editor.resizes, 6); // 888, 1776, 1554, 1332, 1110: one pass per step
}

TEST(ScaleLoop, KeepsTheDraggedSizeOnADisplayThatCannotBeMeasured)
{
    // A display without size counts as fitting, so no step down is made and the drag to twice the
    // base size stands.
    ScaleLoop loop({0, 0});
    loop.editor.userResize(1776, 1056);
    EXPECT_EQ(loop.persistentScale.get(), 2.0f);
    EXPECT_EQ(loop.editorScale.get(), 2.0f);
    EXPECT_EQ(loop.editor.size.width, 1776);
}

TEST(ScalePresenter, AppliesTheScaleAtOnceAndOnEveryChange)
{
    FloatValue scale(1.5f);
    test::FakeScaleComponent component;
    const core::ScalePresenter presenter(component, scale);
    scale.set(0.75f);
    // Setting the same value again still reaches the component, hence the second 0.75 in the list.
    scale.set(0.75f);
    EXPECT_EQ(component.scales, (std::vector<float>{1.5f, 0.75f, 0.75f}));
}

} // namespace
} // namespace voskar::halvix
