#pragma once

#include <array>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/widgets/Widget.h"

// The icon buttons: a button whose look-and-feel draws one of three embedded drawings by the
// button's state (normal, hovered, pressed). The button holds no images of its own.
namespace voskar::voskUI::internal {

// Draws the drawing of the pointer state within the button's bounds with a fixed placement.
class IconButtonLookAndFeel : public juce::LookAndFeel_V4 {
public:
    void drawDrawableButton(juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down) override;

    // Null when its resource did not parse.
    const juce::Drawable* getDrawing(PointerState state) const noexcept;

protected:
    // The resources of the normal, hover and pressed drawings.
    IconButtonLookAndFeel(const std::array<const char*, 3>& resources, juce::RectanglePlacement placement);

private:
    std::array<std::unique_ptr<juce::Drawable>, 3> drawings;
    juce::RectanglePlacement placement;
};

// Proportions kept, covering the whole button (the overflow is clipped).
class CogButtonLookAndFeel final : public IconButtonLookAndFeel {
public:
    CogButtonLookAndFeel();
};

class CrossButtonLookAndFeel final : public IconButtonLookAndFeel {
public:
    CrossButtonLookAndFeel();
};

class IconLinkButtonLookAndFeel final : public IconButtonLookAndFeel {
public:
    IconLinkButtonLookAndFeel();
};

class LeftArrowButtonLookAndFeel final : public IconButtonLookAndFeel {
public:
    LeftArrowButtonLookAndFeel();
};

class RightArrowButtonLookAndFeel final : public IconButtonLookAndFeel {
public:
    RightArrowButtonLookAndFeel();
};

// Stretched to the button's shape.
class MusicNoteButtonLookAndFeel final : public IconButtonLookAndFeel {
public:
    MusicNoteButtonLookAndFeel();
};

// A drawable button that owns and uses one icon look-and-feel.
template <class LookAndFeel>
class DrawableButton final : public Widget<juce::DrawableButton> {
public:
    DrawableButton() : Widget(juce::String(), juce::DrawableButton::ImageFitted), lookAndFeel(std::make_unique<LookAndFeel>())
    {
        setLookAndFeel(lookAndFeel.get());
    }

    ~DrawableButton() override { setLookAndFeel(nullptr); }

    const LookAndFeel& getIconLookAndFeel() const noexcept { return *lookAndFeel; }

private:
    std::unique_ptr<LookAndFeel> lookAndFeel;
};

} // namespace voskar::voskUI::internal
