/*
 * Opens editors over the fixture's processor and checks that the stored scale, the editor's size
 * and the root component's transform agree. A scale set before opening decides the editor's size;
 * a later resize by the host runs the other way, from width to scale and back into the preference.
 * The remaining tests cover the constrainer, the resize listeners, repeated opening and closing,
 * and the processor's own factory method. Each editor is local to its test and so is destroyed
 * before the processor, which the fixture owns.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/Editor.h"
#include "tests/editor/window/EditorRig.h"

namespace voskar::halvix {
namespace {

using test::EditorTest;

juce::Component& cornerOf(Editor& editor)
{
    // The corner is the editor's only child besides the root component.
    for (auto* child : editor.getChildren())
        if (child != &editor.getMainComponent())
            return *child;
    // Records the failure without stopping the test, so a valid reference must still be returned;
    // the editor itself stands in.
    ADD_FAILURE() << "no resize corner";
    return editor;
}

TEST_F(EditorTest, SizesTheEditorAndItsCornerByTheScaleAndScalesOnlyTheRootComponent)
{
    struct Case {
        float scale;
        juce::Rectangle<int> editor;
        juce::Rectangle<int> corner;
    };
    // The editor measures 888x528 times the scale. The corner's side is 10 times the scale rounded
    // to a whole pixel, halves upwards, and it sits flush with the bottom right: at 1.25 the side
    // is 12.5, so 13, and the corner starts at 1110 - 13 = 1097 and 660 - 13 = 647.
    const Case cases[] = {
        {1.0f, {0, 0, 888, 528}, {878, 518, 10, 10}},    {1.25f, {0, 0, 1110, 660}, {1097, 647, 13, 13}},
        {0.75f, {0, 0, 666, 396}, {658, 388, 8, 8}},     {0.5f, {0, 0, 444, 264}, {439, 259, 5, 5}},
        {1.75f, {0, 0, 1554, 924}, {1536, 906, 18, 18}}, {2.0f, {0, 0, 1776, 1056}, {1756, 1036, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        processor.getPersistentPropertySet().getScaleFactor().set(c.scale);
        const auto editor = openEditor();
        EXPECT_EQ(editor->getBounds(), c.editor);
        EXPECT_EQ(cornerOf(*editor).getBounds(), c.corner);
        EXPECT_TRUE(cornerOf(*editor).isAlwaysOnTop());
        EXPECT_TRUE(editor->isResizable());
        auto& root = editor->getMainComponent();
        // The root keeps its unscaled layout size and carries the scale in its transform. The
        // editor's own transform stays the identity, otherwise the scale would apply twice.
        EXPECT_EQ(root.getBounds(), juce::Rectangle<int>(0, 0, 888, 528));
        EXPECT_EQ(root.getTransform(), juce::AffineTransform::scale(c.scale));
        EXPECT_TRUE(editor->getTransform().isIdentity());
        EXPECT_FLOAT_EQ(processor.getPersistentPropertySet().getScaleFactor().get(), c.scale);
    }
}

TEST_F(EditorTest, HostResizesSetTheScaleFromTheWidthWithinHalfAndTwice)
{
    struct Case {
        int width;
        float scale;
    };
    // The scale is the width over 888, held within 0.5 and 2: 1110 gives 1.25, 3000 would give
    // 3.38 and becomes 2, and 300 would give 0.34 and becomes 0.5.
    const Case cases[] = {{1776, 2.0f}, {3000, 2.0f}, {444, 0.5f}, {300, 0.5f}, {1110, 1.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The previous case left its own scale in the preference, so start again from 1.
        processor.getPersistentPropertySet().getScaleFactor().set(1.0f);
        const auto editor = openEditor();
        // The host sizes the editor as any JUCE component, not through the editor's own setSize.
        static_cast<juce::Component&>(*editor).setSize(c.width, c.width * 528 / 888);
        EXPECT_FLOAT_EQ(processor.getPersistentPropertySet().getScaleFactor().get(), c.scale);
        EXPECT_EQ(editor->getWidth(), static_cast<int>(std::lround(888.0f * c.scale)));
        EXPECT_EQ(editor->getMainComponent().getTransform(), juce::AffineTransform::scale(c.scale));
    }
}

TEST_F(EditorTest, KeepsTheLayoutsRatioAndSizeLimitsOnTheConstrainerThatTheCornerObeys)
{
    const auto editor = openEditor();
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE(constrainer, nullptr);
    // The quotient is taken in float and then widened. A quotient taken in double differs by more
    // than this comparison allows.
    EXPECT_DOUBLE_EQ(constrainer->getFixedAspectRatio(), static_cast<double>(888.0f / 528.0f));
    EXPECT_EQ(constrainer->getMinimumWidth(), 444);
    EXPECT_EQ(constrainer->getMinimumHeight(), 264);
    EXPECT_EQ(constrainer->getMaximumWidth(), 1776);
    EXPECT_EQ(constrainer->getMaximumHeight(), 1056);

    struct RatioCase {
        float ratio;
        double stored;
    };
    // Zero and negative ratios are both stored as 0, which JUCE's constrainer takes as no fixed
    // ratio.
    for (const auto& c : {RatioCase{0.0f, 0.0}, RatioCase{-2.0f, 0.0}, RatioCase{1.5f, 1.5}}) {
        SCOPED_TRACE(c.ratio);
        editor->setFixedAspectRatio(c.ratio);
        EXPECT_DOUBLE_EQ(constrainer->getFixedAspectRatio(), c.stored);
    }

    struct LimitCase {
        core::Size minimum;
        core::Size maximum;
        juce::Rectangle<int> stored; // minimum width and height, maximum width and height
    };
    // A negative minimum becomes 0, and a maximum below its minimum is raised to it, each axis for
    // itself: minimum 300x300 with maximum 200x400 stores a maximum of 300x400.
    const LimitCase limits[] = {{{-5, -5}, {100, 50}, {0, 0, 100, 50}},
                                {{300, 300}, {200, 400}, {300, 300, 300, 400}},
                                {{10, 20}, {30, 40}, {10, 20, 30, 40}}};
    for (const auto& c : limits) {
        SCOPED_TRACE(c.stored.toString());
        editor->setSizeLimits(c.minimum, c.maximum);
        EXPECT_EQ(juce::Rectangle<int>(constrainer->getMinimumWidth(), constrainer->getMinimumHeight(),
                                       constrainer->getMaximumWidth(), constrainer->getMaximumHeight()),
                  c.stored);
    }
}

TEST_F(EditorTest, TellsEachResizeListenerOncePerResizeInTheOrderAdded)
{
    struct Listener final : core::IConstrainedResizeComponent::Listener {
        Listener(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        void onResize(int width, int height) override
        {
            log.push_back(name + " " + std::to_string(width) + "x" + std::to_string(height));
        }
        std::vector<std::string>& log;
        std::string name;
    };
    const auto editor = openEditor();
    std::vector<std::string> log;
    Listener first(log, "first");
    Listener second(log, "second");
    editor->addListener(&first);
    editor->addListener(&second);
    // Adding a listener a second time has no effect: the log below holds one entry for it.
    editor->addListener(&first);

    // Sizes of whole scale steps, which the editor's own resize presenter leaves as they are.
    editor->setSize(1110, 660);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1110x660", "second 1110x660"}));
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1110, 660));

    log.clear();
    editor->removeListener(&first);
    // Removing a listener that is already gone does nothing and leaves the other one registered.
    editor->removeListener(&first);
    editor->setSize(666, 396);
    EXPECT_EQ(log, (std::vector<std::string>{"second 666x396"}));
    // The listeners are destroyed before the editor, which was declared first, so none may stay
    // registered at the end.
    editor->removeListener(&second);
}

TEST_F(EditorTest, OpensAndClosesRepeatedlyAtEveryScaleWithoutTouchingTheProcessorsValues)
{
    // Run under the sanitizers: closing in the wrong order leaves bindings on freed members.
    for (int round = 0; round < 20; ++round) {
        // The last round, 19, is odd, which is why 1.5 is the scale expected after the loop.
        processor.getPersistentPropertySet().getScaleFactor().set(round % 2 == 0 ? 1.0f : 1.5f);
        auto editor = openEditor();
        // Rounds 0, 5, 10 and 15 pump for longer, which covers both scales; the others close the
        // editor almost at once.
        test::pumpMessages(round % 5 == 0 ? 60 : 1);
        editor.reset();
    }
    EXPECT_FLOAT_EQ(processor.getPersistentPropertySet().getScaleFactor().get(), 1.5f);
    EXPECT_TRUE(processor.getPersistentPropertySet().getTooltipsEnabled().get());
}

TEST_F(EditorTest, CreateEditorOpensTheEditorOverTheProcessor)
{
    // The caller owns the editor that createEditor returns, so it goes straight into a smart
    // pointer.
    const std::unique_ptr<juce::AudioProcessorEditor> editor{processor.createEditor()};
    ASSERT_NE(dynamic_cast<Editor*>(editor.get()), nullptr);
    EXPECT_EQ(&editor->processor, &processor);
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 888, 528));
}

} // namespace
} // namespace voskar::halvix
