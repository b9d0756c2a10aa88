/*
 * Lists the triangle pad in its plain and micro forms, each new, pressed near the centre and
 * pressed at the left, followed by the disclosure triangle in its toggle states. A pad is moved by
 * sending its cursor a made-up press and release once the pad has its size.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/DisclosureTriangle.h"
#include "uilib/widgets/TrianglePad.h"

namespace voskar::gallery {
namespace {

// A left press at a point of the pad's cursor, released where it was made.
void pressAt(voskUI::TrianglePadCursor& cursor, juce::Point<float> at)
{
    // One time and one point serve for both the press and the event, so the same event can be used
    // for mouseDown and mouseUp without describing a drag.
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &cursor,
                                 &cursor, now, at, now, 1, false);
    cursor.mouseDown(event);
    cursor.mouseUp(event);
}

// The form decides both the size and the family, so the two forms are grouped apart and their
// names cannot collide.
WidgetCase padCase(bool micro, const std::string& look, std::optional<juce::Point<float>> press)
{
    const auto width = micro ? 228 : 222;
    const auto height = micro ? 204 : 196;
    const auto family = std::string(micro ? "TrianglePadMicro" : "TrianglePad");
    return {family, family + "-" + look, width, height, [=]() -> std::unique_ptr<juce::Component> {
                auto pad = std::make_unique<voskUI::TrianglePad>(micro);
                pad->setSize(width, height);
                // An absent press leaves the pad as it was constructed. A press comes after
                // setSize because its point is chosen for that size.
                if (press)
                    pressAt(pad->getCursor(), *press);
                return pad;
            }};
}

} // namespace

WidgetCases trianglePadCases()
{
    WidgetCases cases;
    for (const bool micro : {false, true}) {
        // A new pad keeps its cursor in the top-left corner until the first press.
        cases.push_back(padCase(micro, "new", std::nullopt));
        // Each form has its own points because the sizes differ: x is 115 of 228 for micro and 112
        // of 222 for plain, one pixel past half the width in both.
        cases.push_back(padCase(micro, "centre", juce::Point<float>(micro ? 115.0f : 112.0f, micro ? 120.0f : 115.0f)));
        cases.push_back(padCase(micro, "left", juce::Point<float>(50.0f, micro ? 170.0f : 163.0f)));
    }

    for (const bool on : {false, true})
        for (const auto& pointer : pointerPreviews)
            cases.push_back(toggleCase("DisclosureTriangle", toggleStateName(on, pointer), 14, 12, on, pointer.state, true,
                                       [] { return std::make_unique<voskUI::DisclosureTriangleToggleButton>(); }));
    return cases;
}

} // namespace voskar::gallery
