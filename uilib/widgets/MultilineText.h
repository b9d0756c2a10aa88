#pragma once

#include <memory>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// A block of static text on a filled background, wrapped at the component's width and clipped
// below it. It takes keyboard focus so that keyboard and screen-reader users reach it.
class MultilineText final : public Widget<juce::Component> {
public:
    explicit MultilineText(MultilineTextParameterSet set);

    // Static text, no actions; title, description and help text are the component's own. Public
    // so that it can be inspected without a window (JUCE makes a handler only for a shown peer).
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void setText(const juce::String& newText);
    juce::String getText() const { return juce::String(text); }
    // Shown at the next repaint.
    void setTextColor(juce::Colour colour);
    void setBackgroundColor(juce::Colour colour);
    void setFontBodyHeight(float height);
    // Extra pixels between lines.
    void setSpacing(float pixels);
    void setFont(const juce::Font& newFont);
    void setTextAlignment(const Justification& alignment);

    void paint(juce::Graphics& g) override;

private:
    std::string text;
    juce::Colour textColor;
    juce::Colour backgroundColor;
    juce::Font font;
    float fontBodyHeight;
    float spacing;
    Justification textAlignment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MultilineText)
};

} // namespace voskar::voskUI
