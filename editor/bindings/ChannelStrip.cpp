/*
 * Groups one channel's widgets under a common parent without moving them on the page.
 */
#include "editor/bindings/ChannelStrip.h"

namespace voskar::halvix {

std::unique_ptr<juce::Component> makeChannelStrip(int channel, const std::array<juce::Component*, 4>& widgets)
{
    const auto name = "channelstrip_" + juce::String(channel);
    auto strip = std::make_unique<juce::Component>(name);
    strip->setComponentID(name);
    strip->setInterceptsMouseClicks(false, true);

    auto area = widgets.front()->getBounds();
    for (const auto* widget : widgets)
        area = area.getUnion(widget->getBounds());
    strip->setBounds(area);
    for (auto* widget : widgets) {
        // Child bounds count from the strip's corner, so a widget at x 130 in a strip starting at
        // x 100 gets x 30.
        widget->setBounds(widget->getBounds() - area.getPosition());
        strip->addChildComponent(*widget);
    }
    return strip;
}

} // namespace voskar::halvix
