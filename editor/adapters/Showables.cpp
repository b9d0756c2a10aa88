#include "editor/adapters/Showables.h"

#include "editor/adapters/Text.h"

namespace voskar::halvix {

void View::setVisible(bool visible)
{
    component.setVisible(visible);
}

Showable::Showable(juce::Component& component) : component(component)
{
    component.setVisible(false);
}

void Showable::setVisible(bool visible)
{
    component.setVisible(visible);
}

void Label::setText(const std::string& text)
{
    label.setText(internal::toJuceString(text), juce::dontSendNotification);
}

void Label::setVisible(bool visible)
{
    label.setVisible(visible);
}

void MultilineText::setText(const std::string& newText)
{
    text.setText(internal::toJuceString(newText));
}

void MultilineText::setVisible(bool visible)
{
    text.setVisible(visible);
}

} // namespace voskar::halvix
