#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// Draws the drop-down menu: a rounded header with the selected text and a small downward arrow,
// and a dark popup list whose highlighted item is drawn in the selection colour.
class DropDownMenuLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    // The eleven colours in the order of the parameter set, from fontColor to
    // selectionBackgroundColor.
    struct Colors {
        juce::Colour font, hoverHeaderFont, clickHeaderFont;
        juce::Colour arrow, hoverArrow, clickArrow;
        juce::Colour border, hoverHeaderBorder, clickHeaderBorder;
        juce::Colour background, selectionBackground;
    };

    explicit DropDownMenuLookAndFeel(const DropDownMenuParameterSet& set);

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override { return font; }
    // No shadow under the list.
    int getMenuWindowFlags() override;

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                      int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override { return font; }
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    // Opens downwards.
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;

    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    // The header of a width x height box in a pointer state; its font colour is kept for the
    // label, which is drawn after the header.
    void drawHeader(juce::Graphics& g, float width, float height, PointerState pointer);
    // The downward arrow of a width x height header.
    static juce::Path headerArrow(float width, float height);

    const juce::Font& getFont() const noexcept { return font; }
    void setFont(const juce::Font& newFont) { font = newFont; }
    void setBorderThickness(float thickness) { borderThickness = thickness; }
    void setColors(const Colors& newColors) { colors = newColors; }
    juce::Colour getHeaderFontColorInUse() const noexcept { return headerFontColorInUse; }

private:
    juce::Font font;
    float borderThickness;
    Colors colors;
    juce::Colour headerFontColorInUse;
};

// A selection list with a rounded header and a dark popup; items, selection and listeners are
// juce::ComboBox's.
class DropDownMenu final : public Widget<juce::ComboBox> {
public:
    explicit DropDownMenu(const DropDownMenuParameterSet& set);
    ~DropDownMenu() override;

    // The header follows the pointer.
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

    void setFontBodyHeight(float height);
    void setBorderThickness(float thickness);
    void setColors(const DropDownMenuLookAndFeel::Colors& colors);

    DropDownMenuLookAndFeel& getMenuLookAndFeel() noexcept { return *lookAndFeel; }

private:
    std::unique_ptr<DropDownMenuLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DropDownMenu)
};

} // namespace voskar::voskUI
