/*
 * Resolves a name to a row index, the index to a shared typeface and the typeface to a font; the
 * reverse lookup goes from typeface address to index to name. The name table and the typeface
 * array run in parallel, so an index found in one is used in the other. The first successful name
 * lookup or the first reverse lookup makes all the faces at once.
 */
#include "uilib/media/Fonts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "uilib/media/EmbeddedMedia.h"
#include "uilib/media/FontOptions.h"

namespace voskar::voskUI {
namespace {

struct FontRow {
    std::string_view name;
    const char* resource;
};

// Rows may be reordered freely, but the array size must follow their number: a missing row would
// be left with an empty name and a null resource pointer.
constexpr std::array<FontRow, 13> fontRows{{
    {"Lato Medium", "LatoMedium_ttf"},
    {"Lato Regular", "LatoRegular_ttf"},
    {"Heebo Light", "HeeboLight_ttf"},
    {"Heebo Regular", "HeeboRegular_ttf"},
    {"Heebo Medium", "HeeboMedium_ttf"},
    {"Unit Pro Light", "UnitProLight_ttf"},
    {"Unit Pro Regular", "UnitProRegular_ttf"},
    {"Unit Pro Medium", "UnitProMedium_ttf"},
    {"Unit Pro Bold", "UnitProBold_ttf"},
    {"Fira Sans Bold", "FiraSansCondensedBold_ttf"},
    {"Fira Sans Light", "FiraSansCondensedLight_ttf"},
    {"Fira Sans Medium", "FiraSansCondensedMedium_ttf"},
    {"Fira Sans Regular", "FiraSansCondensedRegular_ttf"},
}};

using Typefaces = std::array<juce::Typeface::Ptr, fontRows.size()>;

// All thirteen faces are made together by one initialiser: JUCE's FreeType layer is not safe to
// enter from several threads at once, and the function-local static serialises first use.
const Typefaces& typefaces()
{
    static const Typefaces faces = [] {
        Typefaces made;
        std::transform(fontRows.begin(), fontRows.end(), made.begin(), [](const FontRow& row) {
            const auto data = getEmbeddedResource(row.resource);
            jassert(!data.empty());
            return juce::Typeface::createSystemTypefaceFor(data.data(), data.size());
        });
        return made;
    }();
    return faces;
}

juce::Font fontOfRow(std::size_t row) { return makeFont(FontOptions{}.withTypeface(typefaces()[row])); }

juce::Font fontNamed(std::string_view name)
{
    // The match is exact, including case and spaces, and an unknown name throws before any
    // typeface is made.
    const auto row = std::find_if(fontRows.begin(), fontRows.end(), [&](const FontRow& r) { return r.name == name; });
    if (row == fontRows.end())
        throw std::out_of_range("Unknown font");
    // "Heebo Light" is the third row, so the distance is 2 and the font uses typefaces()[2].
    return fontOfRow(static_cast<std::size_t>(row - fontRows.begin()));
}

} // namespace

juce::Font getFontByName(const std::string& name) { return fontNamed(name); }

std::string getFontName(const juce::Font& font)
{
    const auto& faces = typefaces();
    const auto* face = font.getTypefacePtr().get();
    // Faces are compared by address, so a font of the same family built from another typeface
    // object does not match.
    const auto match = std::find_if(faces.begin(), faces.end(), [&](const auto& f) { return f.get() == face; });
    if (match == faces.end())
        throw std::out_of_range("Unknown font");
    return std::string(fontRows[static_cast<std::size_t>(match - faces.begin())].name);
}

juce::Font getHeeboLightFont() { return fontNamed("Heebo Light"); }
juce::Font getHeeboMediumFont() { return fontNamed("Heebo Medium"); }
juce::Font getHeeboRegularFont() { return fontNamed("Heebo Regular"); }
juce::Font getUnitProLightFont() { return fontNamed("Unit Pro Light"); }

} // namespace voskar::voskUI
