#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

// The layout of the gallery's sheets: exhibits in rows under section titles, each captioned.
namespace voskar::gallery {

// Space around the sheet's content and between exhibits.
inline constexpr int margin = 32;
inline constexpr int gap = 24;
inline const juce::Colour titleColour{0xffd6d6d6};

// One exhibit: something drawn into a box of a given size, with a caption underneath.
struct Exhibit {
    juce::String caption;
    int width;
    int height;
    std::function<void(juce::Graphics&, juce::Rectangle<int>)> draw;
};

// Lays exhibits out in rows across the sheet, wrapping at its width, under section titles.
class Sheet final {
public:
    explicit Sheet(int width) : width(width) {}

    // Starts a section on a new row.
    void title(const juce::String& text);
    void add(Exhibit exhibit);
    juce::Image render() const;

private:
    int rowBottom() const { return y + rowHeight; }

    struct Placed {
        Exhibit exhibit;
        juce::Point<int> origin;
    };

    int width;
    int x = margin;
    int y = 0;
    int rowHeight = 0;
    std::vector<Placed> items;
    std::vector<std::pair<juce::String, int>> titles;
};

} // namespace voskar::gallery
