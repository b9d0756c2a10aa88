/*
 * Lets the core show, hide and fill widgets it does not own, converting its UTF-8 text to JUCE
 * strings on the way.
 */
#include "editor/adapters/Showables.h"

#include "uilib/layout/ComponentDescription.h"

namespace voskar::halvix {

void View::setVisible(bool visible)
{
    component.setVisible(visible);
}

Showable::Showable(juce::Component& component) : component(component)
{
    // Starts hidden until the first setVisible(true), whereas View leaves the component's
    // visibility as it finds it.
    component.setVisible(false);
}

void Showable::setVisible(bool visible)
{
    component.setVisible(visible);
}

void Label::setText(const std::string& text)
{
    // Listeners of the label do not hear of text set here.
    label.setText(voskUI::fromUtf8(text), juce::dontSendNotification);
}

void Label::setVisible(bool visible)
{
    label.setVisible(visible);
}

void MultilineText::setText(const std::string& newText)
{
    text.setText(voskUI::fromUtf8(newText));
}

void MultilineText::setVisible(bool visible)
{
    text.setVisible(visible);
}

} // namespace voskar::halvix
