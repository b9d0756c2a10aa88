/*
 * Checks how parameter sets turn into key/text pairs and back. A set travels as std::any and its
 * type is named by a std::type_info, so the same two calls, writeParameterSet and
 * readParameterSet, serve the different sets. The round trip and the key count draw on
 * nonDefaultSets(), while reading an empty map supplies default sets. The other tests pin key
 * order, default texts, missing-key reports, conversions of single values and the exceptions for
 * bad input. The tests hold no shared state.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleSets.h"
#include "uilib/layout/ParameterSetIO.h"
#include "uilib/layout/ParameterSets.h"

namespace voskar::voskUI {
namespace {

// Gives up the written order for lookup by key, the form readParameterSet takes. Two pairs with
// the same key would collapse into one entry, so tests of order and of duplicates go through
// keysOf instead.
ParameterMap toMap(const ParameterTexts& texts)
{
    return {texts.begin(), texts.end()};
}

std::vector<std::string> keysOf(const ParameterTexts& texts)
{
    std::vector<std::string> keys;
    for (const auto& [key, text] : texts)
        keys.push_back(key);
    return keys;
}

// An empty map holds no key to find, so the set that comes back has its defaults. The report of
// missing keys is dropped.
std::any defaultsOf(const std::type_info& type)
{
    return readParameterSet({}, type, "").set;
}

// The check against the default texts gives the round trip its force: a reader that ignored a key
// would leave the default in place, and if the sample held that same value, the loss would go
// unseen.
TEST(ParameterSets, EveryKeyOfEverySetReadsBackTheNonDefaultValueItWrote)
{
    for (const auto& set : testing::nonDefaultSets()) {
        SCOPED_TRACE(set.type().name());
        const auto texts = writeParameterSet(set);
        const auto defaultTexts = writeParameterSet(defaultsOf(set.type()));
        // The loop below pairs the two lists by index, so a mismatch in keys or order has to end
        // the test first.
        ASSERT_EQ(keysOf(texts), keysOf(defaultTexts));
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_NE(texts[i].second, defaultTexts[i].second) << "key " << texts[i].first << " holds its default";

        const auto reading = readParameterSet(toMap(texts), set.type(), "sample");
        EXPECT_TRUE(testing::sameSet(reading.set, set));
        EXPECT_EQ(reading.report, (ComponentReadReport{"sample", {}}));
    }
}

// Both totals follow the parameter sets: a key added to a set raises 191, and a new set with a
// sample in nonDefaultSets() raises 18 as well.
TEST(ParameterSets, HoldOneHundredAndNinetyOneKeysNoneTwiceInASet)
{
    std::size_t keyCount = 0;
    const auto sets = testing::nonDefaultSets();
    EXPECT_EQ(sets.size(), 18u);
    for (const auto& set : sets) {
        SCOPED_TRACE(set.type().name());
        const auto keys = keysOf(writeParameterSet(set));
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
        keyCount += keys.size();
    }
    EXPECT_EQ(keyCount, 191u);
    // EmptyParameterSet has no sample in nonDefaultSets(), so both directions are checked here: it
    // writes no pairs, and reading it reports no missing key.
    EXPECT_TRUE(writeParameterSet(EmptyParameterSet{}).empty());
    EXPECT_TRUE(readParameterSet({}, typeid(EmptyParameterSet), "").report.missingKeys.empty());
}

// Lookup order and write order are separate properties of a set. The first shows through the
// report, as reading an empty map lists the missing keys in the order they were looked up; the
// second is the order of the pairs that writeParameterSet returns.
TEST(ParameterSets, ReadAndWriteTheirKeysInTheirOwnOrders)
{
    struct Case {
        const std::type_info& type;
        std::vector<std::string> lookupOrder;
        std::vector<std::string> writeOrder;
    };
    const std::vector<std::string> textFieldTable{"hintText",
                                                  "text",
                                                  "font",
                                                  "fontBodyHeight",
                                                  "textColor",
                                                  "backgroundColor",
                                                  "hoverStateBackgroundColor",
                                                  "clickStateBackgroundColor",
                                                  "highlightColor",
                                                  "outlineColor",
                                                  "caretColor",
                                                  "textAlignment",
                                                  "isReadOnly",
                                                  "isMultiLine",
                                                  "lineSpacing",
                                                  "showOutline"};
    const std::vector<std::string> textToggleTable{
        "buttonOnText",           "buttonOffText",           "fontBodyHeight",           "font",
        "offStateFontColor",      "onStateFontColor",        "offNormalBackgroundColor", "offHoverBackgroundColor",
        "offDownBackgroundColor", "onNormalBackgroundColor", "onHoverBackgroundColor",   "onDownBackgroundColor",
        "offNormalBorderColor",   "offHoverBorderColor",     "offDownBorderColor",       "onNormalBorderColor",
        "onHoverBorderColor",     "onDownBorderColor",       "disabledBackgroundColor",  "disabledBorderColor"};
    const std::vector<std::string> knobTable{"fontBodyHeight",
                                             "decimalCount",
                                             "fillbarThickness",
                                             "color1",
                                             "color2",
                                             "fillbarBackgroundColor",
                                             "backgroundColor",
                                             "showKiloUnits",
                                             "numberOfDigits",
                                             "segmentCount",
                                             "inwardSegmentCount",
                                             "startAngle",
                                             "endAngle",
                                             "origin",
                                             "borderColor",
                                             "borderThickness",
                                             "textColor",
                                             "inwardSegmentDividerColor",
                                             "unit",
                                             "needleThickness",
                                             "needleLength",
                                             "inwardSegmentDividerThickness",
                                             "inwardSegmentDividerLength",
                                             "highlightColor",
                                             "showDrawableKnob",
                                             "caretColor"};
    const std::vector<std::string> labelTable{"text", "textColor",      "hoverStateTextColor", "clickStateTextColor",
                                              "font", "fontBodyHeight", "textAlignment"};
    // The keys [middle, last) moved in front of the key at first.
    const auto moved = [](std::vector<std::string> keys, std::size_t first, std::size_t middle, std::size_t last) {
        // std::rotate keeps the order within both parts. With (4, 11, 16) on the text field table,
        // the five keys at 11 to 15 move to 4 to 8 and the seven colours land at 9 to 15. The
        // parameter is a by-value copy, so the table itself stays unchanged.
        std::rotate(keys.begin() + first, keys.begin() + middle, keys.begin() + last);
        return keys;
    };
    // The indices count from zero in the tables above, so a key inserted there shifts them. For
    // the text toggle, (0, 6, 18) puts the keys at 6 to 17 in front of the first six and leaves
    // the two disabled colours at the end.
    const Case cases[] = {
        {typeid(LabelParameterSet), labelTable, labelTable},
        // Written: text layout ("textAlignment" to "showOutline") before the seven colours.
        {typeid(TextFieldParameterSet), textFieldTable, moved(textFieldTable, 4, 11, 16)},
        // Looked up: the twelve colour-collection keys first.
        {typeid(TextToggleParameterSet), moved(textToggleTable, 0, 6, 18), textToggleTable},
        // Written: "fillbarBackgroundColor" and "backgroundColor" before "color1" and "color2".
        {typeid(KnobParameterSet), knobTable, moved(knobTable, 3, 5, 7)},
    };
    for (const auto& [type, lookupOrder, writeOrder] : cases) {
        SCOPED_TRACE(type.name());
        const auto reading = readParameterSet({}, type, "widget");
        EXPECT_EQ(reading.report, (ComponentReadReport{"widget", lookupOrder}));
        EXPECT_EQ(keysOf(writeParameterSet(reading.set)), writeOrder);
    }

    // Six shared keys come first, then six colours for each of three states: 6 + 3 * 6 = 24. State
    // n begins at index 6 + 6 * n, so state 1 starts at 12 and the last colour of state 2 sits at
    // 23.
    const auto ternaryButton = keysOf(writeParameterSet(TernaryButtonParameterSet{}));
    ASSERT_EQ(ternaryButton.size(), 24u);
    EXPECT_EQ(ternaryButton.front(), "buttonText");
    EXPECT_EQ(ternaryButton[5], "backgroundColor");
    EXPECT_EQ(ternaryButton[6], "textColor0");
    EXPECT_EQ(ternaryButton[12], "textColor1");
    EXPECT_EQ(ternaryButton.back(), "clickStateBorderColor2");
}

TEST(ParameterSets, MissingKeysKeepTheirDefaults)
{
    const auto label = readParameterSet({{"fontBodyHeight", "20"}}, typeid(LabelParameterSet), "gainLabel");
    const auto& labelSet = std::any_cast<const LabelParameterSet&>(label.set);
    EXPECT_EQ(labelSet.text, "Sample text");
    EXPECT_EQ(getFontName(labelSet.font), "Heebo Regular");
    EXPECT_EQ(labelSet.fontBodyHeight, 20.0f);
    EXPECT_EQ(labelSet.textColor, juce::Colours::white);
    // 33 is JUCE's verticallyCentred (32) plus left (1); the conversion cases further down use 34
    // for right and 36 for centre in the same way.
    EXPECT_EQ(labelSet.textAlignment, (Justification{33, "Left"}));
    EXPECT_EQ(label.report.missingKeys, (std::vector<std::string>{"text", "textColor", "hoverStateTextColor",
                                                                  "clickStateTextColor", "font", "textAlignment"}));

    // A power toggle without any parameter takes its defaults silently; with one it lists the rest.
    const auto bare = readParameterSet({}, typeid(PowerToggleParameterSet), "power");
    EXPECT_EQ(std::any_cast<const PowerToggleParameterSet&>(bare.set), PowerToggleParameterSet{});
    EXPECT_TRUE(bare.report.missingKeys.empty());
    const auto cornerOnly = readParameterSet({{"cornerSize", "4"}}, typeid(PowerToggleParameterSet), "power");
    EXPECT_EQ(std::any_cast<const PowerToggleParameterSet&>(cornerOnly.set).cornerSize, 4.0f);
    // The power toggle has 11 keys, so one present leaves 10. A single key is enough to switch
    // from the silent case to the full listing.
    EXPECT_EQ(cornerOnly.report.missingKeys.size(), 10u);
    EXPECT_EQ(cornerOnly.report.missingKeys.front(), "activeFillColor");
    EXPECT_EQ(cornerOnly.report.missingKeys.back(), "curveBottomRight");
}

// Fixes the text for each kind of value: colours as lower-case ARGB hex without leading zeros,
// floats with six decimals, flags as 1 or 0, fonts, alignments and meter orientation by name. A
// changed default fails here just like a changed format.
TEST(ParameterSets, DefaultsAreWrittenInTheirTextForms)
{
    struct Case {
        const std::type_info& type;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {typeid(TernaryLightParameterSet), "state1Color", "ff4b4b4b"},
        {typeid(TernaryLightParameterSet), "state3Color", "fff51804"},
        {typeid(TernaryButtonParameterSet), "font", "Heebo Regular"},
        {typeid(TernaryButtonParameterSet), "backgroundColor", "ff293338"},
        {typeid(TernaryButtonParameterSet), "textColor2", "ffffffff"},
        {typeid(TernaryButtonParameterSet), "borderColor1", "ffadbebe"},
        {typeid(TernaryButtonParameterSet), "clickStateBorderColor0", "ff18b6b0"},
        {typeid(TextButtonParameterSet), "hoverStateBackgroundColor", "ff1e3639"},
        {typeid(LabelParameterSet), "textAlignment", "Left"},
        {typeid(MultilineTextParameterSet), "backgroundColor", "ff000000"},
        {typeid(MultilineTextParameterSet), "spacing", "1.000000"},
        {typeid(TextFieldParameterSet), "font", "Heebo Medium"},
        {typeid(TextFieldParameterSet), "hintText", "Hint text"},
        {typeid(TextFieldParameterSet), "text", ""},
        {typeid(TextFieldParameterSet), "textColor", "ff3c3d3f"},
        {typeid(TextFieldParameterSet), "textAlignment", "Center"},
        {typeid(TextFieldParameterSet), "showOutline", "1"},
        {typeid(DropDownMenuParameterSet), "borderThickness", "0.500000"},
        {typeid(DropDownMenuParameterSet), "borderColor", "cc101012"},
        {typeid(DropDownMenuParameterSet), "clickStateArrowColor", "ffadadad"},
        {typeid(TextToggleParameterSet), "buttonOnText", "ON"},
        {typeid(TextToggleParameterSet), "onDownBackgroundColor", "320efff2"},
        {typeid(TextToggleParameterSet), "offHoverBorderColor", "ff02e9e5"},
        {typeid(TextToggleParameterSet), "disabledBorderColor", "0"},
        {typeid(TextToggleParameterSetBasic), "buttonOffText", "OFF"},
        {typeid(CheckBoxParameterSet), "backgroundColor", "ff19f0e6"},
        {typeid(PowerToggleParameterSet), "inactiveClickColor", "ff35383d"},
        {typeid(PowerToggleParameterSet), "curveBottomLeft", "1"},
        {typeid(PowerToggleParameterSet), "curveBottomRight", "0"},
        {typeid(KnobParameterSet), "numberOfDigits", "3"},
        {typeid(KnobParameterSet), "startAngle", "-135.000000"},
        {typeid(KnobParameterSet), "inwardSegmentDividerColor", "ff00dad1"},
        {typeid(KnobParameterSet), "needleLength", "30.000000"},
        {typeid(ZK40ParameterSet), "percentageRange", "60"},
        {typeid(ZK40ParameterSet), "fadeOutTime", "0.500000"},
        {typeid(LineParameterSet), "direction", "0"},
        {typeid(LineParameterSet), "dashLength", "5.000000"},
        {typeid(LinearSliderParameterSet), "thumbRadius", "4"},
        {typeid(LinearSliderParameterSet), "thumbColor", "ffd6d6d6"},
        {typeid(PanelParameterSet), "color1", "ff1c202d"},
        {typeid(PanelParameterSet), "cornerSize", "6.000000"},
        {typeid(MeterParameterSet), "orientation", "BottomToTop"},
        {typeid(MeterParameterSet), "indicatorThickness", "4.000000"},
        {typeid(ValueFieldParameterSet), "color1", "ff00ffa5"},
        {typeid(ValueFieldParameterSet), "decimalCount", "2"},
        {typeid(ValueFieldParameterSet), "borderThickness", "0.750000"},
    };
    for (const auto& [type, key, text] : cases) {
        SCOPED_TRACE(std::string(type.name()) + " " + key);
        const auto texts = toMap(writeParameterSet(defaultsOf(type)));
        ASSERT_EQ(texts.count(key), 1u);
        EXPECT_EQ(texts.at(key), text);
    }
}

// Reads one key of a set; the check looks at the set that results.
struct KeyCase {
    const std::type_info& type;
    const char* key;
    const char* text;
    std::function<void(const std::any&)> check;
};

// Wraps a check on a concrete set into one on std::any, so that one table can mix set types. The
// any_cast to a reference avoids a copy and throws std::bad_any_cast if Set differs from the type
// in the same row, so the two must be changed together.
template <typename Set, typename Check>
std::function<void(const std::any&)> expect(Check check)
{
    return [check](const std::any& set) { check(std::any_cast<const Set&>(set)); };
}

// Meter orientation is read by name, and Horizontal gives 0 without an exception, whereas an
// unknown font or alignment name throws, as the next test shows.
TEST(ParameterSets, KeyReadersConvertEachKindOfValue)
{
    // Numbers may have leading blanks and trailing text, so " 0.75 px" gives 0.75. Flags are true
    // for nonzero numbers such as 2 and -1. Colours are hex in either case: '#' is skipped, six
    // digits leave alpha at 0, and of ten digits the last eight count, so 12ff293338 gives
    // ff293338. 4294967295 and -2147483648 are the limits of the 32-bit fields.
    const KeyCase cases[] = {
        {typeid(ValueFieldParameterSet), "borderThickness", " 0.75 px",
         expect<ValueFieldParameterSet>([](const auto& s) { EXPECT_EQ(s.borderThickness, 0.75f); })},
        {typeid(KnobParameterSet), "showKiloUnits", "2",
         expect<KnobParameterSet>([](const auto& s) { EXPECT_TRUE(s.showKiloUnits); })},
        {typeid(KnobParameterSet), "showDrawableKnob", "-1",
         expect<KnobParameterSet>([](const auto& s) { EXPECT_TRUE(s.showDrawableKnob); })},
        {typeid(TextFieldParameterSet), "showOutline", "0",
         expect<TextFieldParameterSet>([](const auto& s) { EXPECT_FALSE(s.showOutline); })},
        {typeid(KnobParameterSet), "decimalCount", "4294967295",
         expect<KnobParameterSet>([](const auto& s) { EXPECT_EQ(s.decimalCount, 4294967295u); })},
        {typeid(LineParameterSet), "direction", "2", expect<LineParameterSet>([](const auto& s) {
             EXPECT_EQ(s.direction, LineParameterSet::Direction::topRightToBottomLeft);
         })},
        {typeid(ZK40ParameterSet), "percentageRange", "-2147483648",
         expect<ZK40ParameterSet>([](const auto& s) { EXPECT_EQ(s.percentageRange, -2147483647 - 1); })},
        {typeid(LineParameterSet), "color", "FF293338",
         expect<LineParameterSet>([](const auto& s) { EXPECT_EQ(s.color, juce::Colour{0xff293338}); })},
        {typeid(LineParameterSet), "color", "ff293338",
         expect<LineParameterSet>([](const auto& s) { EXPECT_EQ(s.color, juce::Colour{0xff293338}); })},
        {typeid(LineParameterSet), "color", "0",
         expect<LineParameterSet>([](const auto& s) { EXPECT_EQ(s.color, juce::Colour{0x00000000}); })},
        {typeid(LineParameterSet), "color", "#eaeaea",
         expect<LineParameterSet>([](const auto& s) { EXPECT_EQ(s.color, juce::Colour{0x00eaeaea}); })},
        {typeid(LineParameterSet), "color", "12ff293338",
         expect<LineParameterSet>([](const auto& s) { EXPECT_EQ(s.color, juce::Colour{0xff293338}); })},
        {typeid(MeterParameterSet), "orientation", "LeftToRight",
         expect<MeterParameterSet>([](const auto& s) { EXPECT_EQ(s.orientation, 1); })},
        {typeid(MeterParameterSet), "orientation", "Horizontal",
         expect<MeterParameterSet>([](const auto& s) { EXPECT_EQ(s.orientation, 0); })},
        {typeid(LabelParameterSet), "textAlignment", "Right", expect<LabelParameterSet>([](const auto& s) {
             EXPECT_EQ(s.textAlignment, (Justification{34, "Right"}));
         })},
        {typeid(LabelParameterSet), "textAlignment", "Center", expect<LabelParameterSet>([](const auto& s) {
             EXPECT_EQ(s.textAlignment, (Justification{36, "Center"}));
         })},
        {typeid(LabelParameterSet), "font", "Fira Sans Regular", expect<LabelParameterSet>([](const auto& s) {
             // Comparing typeface pointers leaves out other properties of the font, such as its
             // height, and expects both lookups to give the same typeface object.
             EXPECT_EQ(s.font.getTypefacePtr(), getFontByName("Fira Sans Regular").getTypefacePtr());
         })},
        {typeid(LabelParameterSet), "text", "  spaced  ",
         expect<LabelParameterSet>([](const auto& s) { EXPECT_EQ(s.text, "  spaced  "); })},
    };
    for (const auto& [type, key, text, check] : cases) {
        SCOPED_TRACE(std::string(key) + " = \"" + text + "\"");
        const auto reading = readParameterSet({{key, text}}, type, "widget");
        check(reading.set);
    }
}

// Two kinds of failure are told apart: std::invalid_argument for text that does not start with a
// number, std::out_of_range for a number the field cannot hold and for an unknown font or
// alignment name.
TEST(ParameterSets, KeyReadersRejectValuesTheFieldCannotHold)
{
    struct Case {
        const std::type_info& type;
        const char* key;
        const char* text;
        bool outOfRange;
        const char* message;
    };
    // Several rows ask for more than the standard conversions check. std::stoul turns -1 into a
    // huge value instead of failing and accepts 4294967296 where unsigned long has 64 bits;
    // std::stof accepts nan and -inf. The reader has to turn these down itself. 1e39 exceeds the
    // largest float, about 3.4e38. Names are matched with case, so heebo regular is unknown
    // although Heebo Regular exists.
    const Case cases[] = {
        {typeid(KnobParameterSet), "showKiloUnits", "yes", false, "invalid stoi argument"},
        {typeid(KnobParameterSet), "showKiloUnits", "99999999999", true, "stoi argument out of range"},
        {typeid(KnobParameterSet), "decimalCount", "4294967296", true, "stoul argument out of range"},
        {typeid(KnobParameterSet), "numberOfDigits", "-1", true, "stoul argument out of range"},
        {typeid(LinearSliderParameterSet), "thumbRadius", "", false, "invalid stoul argument"},
        {typeid(LineParameterSet), "direction", "4294967296", true, "stoul argument out of range"},
        {typeid(PanelParameterSet), "gradientType", "x1", false, "invalid stoul argument"},
        {typeid(ZK40ParameterSet), "percentageRange", "2147483648", true, "stoi argument out of range"},
        {typeid(ZK40ParameterSet), "fadeInTime", "abc", false, "invalid stof argument"},
        {typeid(ZK40ParameterSet), "fadeOutTime", "1e39", true, "stof argument out of range"},
        {typeid(ZK40ParameterSet), "visibilityHoldTime", "nan", true, "stof argument out of range"},
        {typeid(ValueFieldParameterSet), "borderThickness", "-inf", true, "stof argument out of range"},
        {typeid(LabelParameterSet), "font", "Heebo", true, "Unknown font"},
        {typeid(LabelParameterSet), "font", "heebo regular", true, "Unknown font"},
        {typeid(LabelParameterSet), "textAlignment", "right", true, "Unknown justification"},
        {typeid(MultilineTextParameterSet), "textAlignment", "", true, "Unknown justification"},
    };
    for (const auto& [type, key, text, outOfRange, message] : cases) {
        SCOPED_TRACE(std::string(key) + " = \"" + text + "\"");
        // The two exception classes are siblings under std::logic_error, so the order of the
        // handlers does not matter. Both compare the message exactly, so rewording it in the
        // reader means changing this table too.
        try {
            (void)readParameterSet({{key, text}}, type, "widget");
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_TRUE(outOfRange);
            EXPECT_STREQ(error.what(), message);
        } catch (const std::invalid_argument& error) {
            EXPECT_FALSE(outOfRange);
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(ParameterSets, OnlyKnownSetsWithNamedValuesCanBeWritten)
{
    // std::bad_any_cast does not derive from std::runtime_error, so a blind cast of an unknown
    // type would escape this handler and fail the test.
    const auto expectRuntimeError = [](const std::function<void()>& action) {
        try {
            action();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "unknown type");
        }
    };
    expectRuntimeError([] { (void)writeParameterSet(std::any{}); });
    expectRuntimeError([] { (void)writeParameterSet(std::any{3}); });
    expectRuntimeError([] { (void)readParameterSet({}, typeid(int), "widget"); });

    LabelParameterSet foreignFont;
    foreignFont.font = juce::Font{14.0f};
    EXPECT_THROW((void)writeParameterSet(foreignFont), std::out_of_range);

    LabelParameterSet topAligned;
    // A known name is not enough: centredTop is not the flag value that belongs to Left, so
    // writing has to fail.
    topAligned.textAlignment = {juce::Justification::centredTop, "Left"};
    EXPECT_THROW((void)writeParameterSet(topAligned), std::out_of_range);

    MeterParameterSet meter;
    meter.orientation = 1;
    EXPECT_EQ(toMap(writeParameterSet(meter)).at("orientation"), "LeftToRight");
    // Orientation is a plain number in the set, so it can hold values that have no name. 1 is
    // written as LeftToRight; 2 has no text and throws.
    meter.orientation = 2;
    EXPECT_THROW((void)writeParameterSet(meter), std::out_of_range);
}

} // namespace
} // namespace voskar::voskUI
