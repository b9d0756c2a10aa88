#pragma once

#include <any>
#include <deque>
#include <string>
#include <string_view>

#include "uilib/layout/ComponentDescription.h"
#include "uilib/layout/ParameterSets.h"

namespace voskar::layoutgen {

// Collects the components of one page in document order and writes them as a layout document.
// Every component is visible unless the page says otherwise; a component given no parameter set
// gets its type's defaults. Uuids are derived from the page's seed and the component's position,
// so a page comes out byte for byte the same on every run and no two of its components share one.
class PageBuilder final {
public:
    PageBuilder(std::string_view seed, voskUI::LayoutCanvas canvas);

    // The reference stays valid while components are added.
    voskUI::ComponentDescription& add(std::string name, std::string typeName, juce::Rectangle<int> bounds, std::any set = {},
                                      std::string tooltip = {});

    // Makes the component take part in keyboard focus with the given order and texts.
    static void focus(voskUI::ComponentDescription& component, int order, std::string title, std::string description = {});

    // Marks the components from position first (0-based, in document order) on as hidden.
    void hideFrom(std::size_t first);
    std::size_t size() const { return components.size(); }

    // The document as ComponentSerializer writes it for the layout tool.
    std::string write() const;

private:
    std::string seed;
    voskUI::LayoutCanvas canvas;
    std::deque<voskUI::ComponentDescription> components;
};

// Set makers for what the pages repeat: a caption, a panel, a line.
voskUI::LabelParameterSet caption(std::string text, const juce::Font& font, float height, juce::Colour colour,
                                  std::string_view justification = "Left");
voskUI::PanelParameterSet panel(juce::Colour top, juce::Colour bottom, float cornerSize);
voskUI::LineParameterSet line(float thickness, juce::Colour colour, float dashLength = 0.0f, float gapLength = 0.0f);

// The theme's caption over a group of controls, and the panel behind one.
voskUI::LabelParameterSet groupCaption(std::string text);
voskUI::PanelParameterSet groupPanel();

// Lines of one tooltip or text, joined by line breaks.
std::string lines(std::initializer_list<std::string_view> pieces);

} // namespace voskar::layoutgen
