#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

// The library's picture widgets: embedded drawings (filter icons, logos), embedded pictures and the
// dimmer. Each parses or decodes its resource when it is built; one that does not parse or decode
// draws nothing.
namespace voskar::voskUI {

// A drawing stretched over the whole component.
class DrawingComponent : public juce::Component, public juce::SettableTooltipClient {
public:
    void paint(juce::Graphics& g) override;

    // Null when the resource did not parse.
    const juce::Drawable* getDrawing() const noexcept { return drawing.get(); }

protected:
    explicit DrawingComponent(std::unique_ptr<juce::Drawable> drawing) : drawing(std::move(drawing)) {}

private:
    std::unique_ptr<juce::Drawable> drawing;
};

class FilterIcon : public DrawingComponent {
public:
    explicit FilterIcon(std::unique_ptr<juce::Drawable> drawing) : DrawingComponent(std::move(drawing)) {}
};

// Logos never change, so they are drawn once into an image.
class Logo : public DrawingComponent {
public:
    explicit Logo(std::unique_ptr<juce::Drawable> drawing);
};

class LowShelfFilterIcon final : public FilterIcon {
public:
    LowShelfFilterIcon();
};

class BellFilterIcon final : public FilterIcon {
public:
    BellFilterIcon();
};

class HighShelfFilterIcon final : public FilterIcon {
public:
    HighShelfFilterIcon();
};

class VoskarisPictureLogo final : public Logo {
public:
    VoskarisPictureLogo();
};

class VoskarisTextLogo final : public Logo {
public:
    VoskarisTextLogo();
};

class NubrelLogo final : public Logo {
public:
    NubrelLogo();
};

class NubrelMicroLogo final : public Logo {
public:
    NubrelMicroLogo();
};

class TessoLogo final : public Logo {
public:
    TessoLogo();
};

class VirelanLogo final : public Logo {
public:
    VirelanLogo();
};

class SylvaLogo final : public Logo {
public:
    SylvaLogo();
};

class OvraLogo final : public Logo {
public:
    OvraLogo();
};

// A picture stretched over the whole component; an invalid image draws nothing.
class BackgroundImage : public juce::Component, public juce::SettableTooltipClient {
public:
    explicit BackgroundImage(juce::Image image) : image(std::move(image)) {}

    void paint(juce::Graphics& g) override;

    const juce::Image& getImage() const noexcept { return image; }

private:
    juce::Image image;
};

class VirelanRoomViewImage final : public BackgroundImage {
public:
    VirelanRoomViewImage();
};

class VirelanSchematicViewImage final : public BackgroundImage {
public:
    VirelanSchematicViewImage();
};

// Darkens what lies beneath it: 0x222222 at about 76 % opacity over the whole component.
class DimmerComponent final : public juce::Component, public juce::SettableTooltipClient {
public:
    static constexpr juce::uint32 colour = 0xc2222222;

    void paint(juce::Graphics& g) override;
};

} // namespace voskar::voskUI
