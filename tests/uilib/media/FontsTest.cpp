/*
 * Checks that font names, typefaces and the embedded font files belong together, in both
 * directions and under concurrent first use. The table below is the reference for the tests that
 * walk over all faces. Identity is judged by typeface pointer: a lookup has to return the same
 * typeface object each time, and only such an object can be turned back into a name.
 */
#include <array>
#include <barrier>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <BinaryData.h>

#include "uilib/media/FontOptions.h"
#include "uilib/media/Fonts.h"

namespace voskar::voskUI {
namespace {

// Pairs the name passed to getFontByName with the identifier of the embedded file it must come
// from.
struct FontCase {
    const char* name;
    const char* resource;
};

// The table in its order, with the embedded file behind each row.
constexpr std::array<FontCase, 13> fontTable{{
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

// The family and style names stored in a TrueType file, as FreeType reads them.
juce::String faceNameOf(const char* resource)
{
    // getNamedResource writes the byte count into size, so it has to run before the typeface is
    // created.
    int size = 0;
    const auto* data = BinaryData::getNamedResource(resource, size);
    const auto face = juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
    return face->getName() + " " + face->getStyle();
}

TEST(FontTable, EachNameGivesTheFaceOfItsOwnFileAndReadsBackAtAnyHeight)
{
    for (const auto& row : fontTable) {
        SCOPED_TRACE(row.name);
        const auto font = getFontByName(row.name);
        EXPECT_FLOAT_EQ(font.getHeight(), 14.0f);
        // The expected names are read from the row's own file, so two rows with swapped files
        // would show up here.
        EXPECT_EQ(font.getTypefacePtr()->getName() + " " + font.getTypefacePtr()->getStyle(), faceNameOf(row.resource));
        EXPECT_EQ(getFontName(font), row.name);
        // The name depends on the typeface alone, so changing the height must not affect it.
        EXPECT_EQ(getFontName(font.withHeight(30.0f)), row.name);
        EXPECT_EQ(getFontByName(row.name).getTypefacePtr().get(), font.getTypefacePtr().get());
    }
}

// The outline JUCE gives a character: a face without it answers with its "missing glyph" shape.
juce::Path outlineOf(juce::Typeface& face, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    face.getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
    juce::Path outline;
    // Anything other than exactly one glyph leaves the path empty, which the caller's isEmpty
    // check reports for a character that should exist.
    if (glyphs.size() == 1)
        face.getOutlineForGlyph(glyphs[0], outline);
    return outline;
}

TEST(FontTable, EveryFaceHasGlyphsForLettersAndTheDegreeSign)
{
    constexpr juce::juce_wchar privateUse = 0xe000; // in none of the faces
    for (const auto& row : fontTable) {
        SCOPED_TRACE(row.name);
        auto face = getFontByName(row.name).getTypefacePtr();
        // Serves as the reference shape for a character the face lacks.
        const auto missing = outlineOf(*face, privateUse);
        for (const juce::juce_wchar character : {juce::juce_wchar('A'), juce::juce_wchar(0xb0)}) {
            SCOPED_TRACE(static_cast<int>(character));
            const auto outline = outlineOf(*face, character);
            EXPECT_FALSE(outline.isEmpty());
            // A non-empty outline is not proof enough, because the missing glyph may itself have a
            // visible shape.
            EXPECT_FALSE(outline == missing);
        }
    }
}

TEST(FontTable, FaceAccessorsShareTheTablesTypefaces)
{
    // The accessors run while this array is built, before the loop looks up the same faces by
    // name.
    const struct {
        juce::Font font;
        const char* name;
    } cases[] = {
        {getHeeboLightFont(), "Heebo Light"},
        {getHeeboMediumFont(), "Heebo Medium"},
        {getHeeboRegularFont(), "Heebo Regular"},
        {getUnitProLightFont(), "Unit Pro Light"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getFontName(c.font), c.name);
        EXPECT_EQ(c.font.getTypefacePtr().get(), getFontByName(c.name).getTypefacePtr().get());
        EXPECT_FLOAT_EQ(c.font.getHeight(), 14.0f);
    }
}

// Both fonts must hold the very typeface they were given, not a copy, and setting a height must
// leave it in place.
TEST(FontOptions, MakeFontsOfTheTypefaceAtTheDefaultOrAChosenHeight)
{
    const auto face = getFontByName("Lato Regular").getTypefacePtr();
    const auto standard = makeFont(FontOptions{}.withTypeface(face));
    const auto tall = makeFont(FontOptions{}.withTypeface(face).withHeight(30.0f));
    EXPECT_FLOAT_EQ(standard.getHeight(), 14.0f);
    EXPECT_FLOAT_EQ(tall.getHeight(), 30.0f);
    EXPECT_EQ(standard.getTypefacePtr().get(), face.get());
    EXPECT_EQ(tall.getTypefacePtr().get(), face.get());
}

TEST(FontTable, UnknownNamesAndForeignTypefacesAreRejected)
{
    // A family without its style, wrong case, a trailing blank and an empty name: there is no
    // partial or tolerant matching.
    for (const auto* name : {"Heebo", "heebo regular", "Heebo Regular ", "", "Unit Pro"}) {
        SCOPED_TRACE(name);
        try {
            getFontByName(name);
            // ADD_FAILURE records the failure and carries on, so the remaining names are still
            // tried.
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Unknown font");
        }
    }

    // A second typeface made from the same bytes is another face, not the table's.
    int size = 0;
    const auto* data = BinaryData::getNamedResource("HeeboRegular_ttf", size);
    const juce::Font copy(juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size)));
    // The copy carries the same family and style names as the table's face, so a lookup that
    // compared names would wrongly accept it. The second font uses JUCE's default typeface.
    for (const auto& font : {copy, juce::Font(14.0f)}) {
        try {
            getFontName(font);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Unknown font");
        }
    }
}

// Under ctest every test runs in a process of its own, so this is the module's first use.
TEST(FontTable, ThreadsThatUseItFirstTogetherGetOneTypefacePerRow)
{
    constexpr int threadCount = 8;
    // Sized before the threads start and never resized; each thread writes only to its own
    // element, so no lock is needed.
    std::vector<std::array<const juce::Typeface*, fontTable.size()>> seen(threadCount);
    // Holds the threads back until all eight have arrived, so that their first lookups overlap as
    // closely as possible.
    std::barrier start(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            // t is captured by value because the loop goes on changing it while the threads run.
            start.arrive_and_wait();
            for (std::size_t row = 0; row < fontTable.size(); ++row)
                seen[static_cast<std::size_t>(t)][row] = getFontByName(fontTable[row].name).getTypefacePtr().get();
        });
    // Joining comes before seen is read, as it makes the threads' writes visible here and rules
    // out a data race.
    for (auto& thread : threads)
        thread.join();

    for (std::size_t row = 0; row < fontTable.size(); ++row) {
        SCOPED_TRACE(fontTable[row].name);
        // Looked up again after the threads have finished: if two of them had each created a
        // typeface for a row, at least one recorded pointer would differ from this one.
        const auto* expected = getFontByName(fontTable[row].name).getTypefacePtr().get();
        for (const auto& faces : seen)
            EXPECT_EQ(faces[row], expected);
    }
}

} // namespace
} // namespace voskar::voskUI
