#pragma once

#include <juce_graphics/juce_graphics.h>

namespace voskar::voskUI {

// JUCE 8 builds every font from a juce::FontOptions. JUCE 7 has no such type: this one carries the
// two options the library uses and turns them into a juce::Font, so that moving to JUCE 8 changes
// this header alone. As in JUCE 7, a font made from a typeface alone is 14 pixels high.
#if JUCE_MAJOR_VERSION >= 8
using FontOptions = juce::FontOptions;

inline juce::Font makeFont(const FontOptions& options) { return juce::Font(options); }
#else
class FontOptions final {
public:
    static constexpr float defaultHeight = 14.0f;

    [[nodiscard]] FontOptions withTypeface(juce::Typeface::Ptr face) const
    {
        auto copy = *this;
        copy.typeface = std::move(face);
        return copy;
    }

    [[nodiscard]] FontOptions withHeight(float newHeight) const
    {
        auto copy = *this;
        copy.height = newHeight;
        return copy;
    }

    [[nodiscard]] juce::Typeface::Ptr getTypeface() const { return typeface; }
    [[nodiscard]] float getHeight() const { return height; }

private:
    juce::Typeface::Ptr typeface;
    float height = defaultHeight;
};

inline juce::Font makeFont(const FontOptions& options)
{
    auto font = options.getTypeface() != nullptr ? juce::Font(options.getTypeface()) : juce::Font();
    return font.withHeight(options.getHeight());
}
#endif

} // namespace voskar::voskUI
