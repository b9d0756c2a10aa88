/*
 * Builds four cases of the head picture, one without its outline and three with it at 70, 100 and
 * 130 percent, setting the outline's opacity by hand.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/ZK40Component.h"

namespace voskar::gallery {
namespace {

constexpr int width = 120;
constexpr int height = 180;

// The picture alone, or with the outline fully shown at a percentage.
WidgetCase headCase(const std::string& look, int percent, bool outlineShown)
{
    return {"ZK40Component", "ZK40Component-" + look, width, height, [=]() -> std::unique_ptr<juce::Component> {
                auto head = std::make_unique<voskUI::ZK40Component>(voskUI::ZK40ParameterSet{});
                head->setValue(percent);
                // Stopped before the opacity is set, so no timer callback can run afterwards and
                // alter the widget before it is drawn.
                head->stopTimer();
                head->getOutline().setAlpha(outlineShown ? 1.0f : 0.0f);
                head->setSize(width, height);
                return head;
            }};
}

} // namespace

WidgetCases dummyHeadCases()
{
    return {headCase("idle", 100, false), headCase("outline-70", 70, true), headCase("outline-100", 100, true),
            headCase("outline-130", 130, true)};
}

} // namespace voskar::gallery
