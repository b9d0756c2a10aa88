#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"
#include "uilib/widgets/MultilineText.h"

// Adapters that show, hide and label widgets. None owns its widget, and none reports events.
namespace voskar::halvix {

// Shows or hides any component.
class View final : public core::IShowable {
public:
    explicit View(juce::Component& component) : component(component) {}
    void setVisible(bool visible) override;

private:
    juce::Component& component;
};

// Like View, but the component starts hidden: it hides it when it is built.
class Showable final : public core::IShowable {
public:
    explicit Showable(juce::Component& component);
    void setVisible(bool visible) override;

private:
    juce::Component& component;
};

// Sets a JUCE label's text without telling the label's listeners.
class Label final : public core::ILabel {
public:
    explicit Label(juce::Label& label) : label(label) {}
    void setText(const std::string& text) override;
    void setVisible(bool visible) override;

private:
    juce::Label& label;
};

class MultilineText final : public core::ILabel {
public:
    explicit MultilineText(voskUI::MultilineText& text) : text(text) {}
    void setText(const std::string& newText) override;
    void setVisible(bool visible) override;

private:
    voskUI::MultilineText& text;
};

} // namespace voskar::halvix
