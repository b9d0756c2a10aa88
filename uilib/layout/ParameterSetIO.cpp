/*
 * Converts parameter sets to and from the key and value texts of a layout document. For each set
 * type a static KeyTable lists its keys, and a Key joins a name to one field and to a text form
 * that parses and prints that field. The two public functions pick the codec for a type through
 * codecFor, and readSet or writeSet then walks the table in its lookup or write order. Tables are
 * built on first use and not changed afterwards. A new set type needs an entry in
 * ParameterSetTypes and a keyTable specialization here.
 */
#include "uilib/layout/ParameterSetIO.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "uilib/layout/ParameterSets.h"
#include "uilib/layout/internal/ValueText.h"

namespace voskar::voskUI {

namespace {

// The text form of each kind of field.
template <typename Integer>
std::string decimal(Integer value)
{
    // The longest 64-bit value takes 20 characters, such as the 20 digits of the largest uint64,
    // so to_chars has room and its error result needs no check. It writes no terminator, hence the
    // string built from two pointers.
    char text[24];
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
    return {text, end};
}

// The forms share one shape, a static read from text and a static write to text. makeKey calls
// them by those names, so a new form needs both.
struct FloatText {
    static float read(const std::string& text) { return internal::parseFloat(text); }
    static std::string write(float value) { return internal::formatFloat(value); }
};

// Text without a number or with one out of range raises from the parser, and the exception travels
// through readSet to the caller.
struct IntText {
    static std::int32_t read(const std::string& text) { return internal::parseInt(text); }
    static std::string write(std::int32_t value) { return decimal(value); }
};

// uint32 and uint64 fields share the 32-bit range of the document.
template <typename Unsigned>
struct UnsignedText {
    static Unsigned read(const std::string& text) { return internal::parseUnsigned(text); }
    static std::string write(Unsigned value) { return decimal(value); }
};

// The document holds the enumerator's number, not its name, so renumbering an enumeration changes
// the meaning of existing documents.
template <typename Enum>
struct EnumText {
    static Enum read(const std::string& text) { return static_cast<Enum>(internal::parseUnsigned(text)); }
    static std::string write(Enum value) { return decimal(static_cast<std::underlying_type_t<Enum>>(value)); }
};

// Any non-zero number counts as true but is not preserved: "2" reads as true and is written back
// as "1".
struct BoolText {
    static bool read(const std::string& text) { return internal::parseInt(text) != 0; }
    static std::string write(bool value) { return value ? "1" : "0"; }
};

// Hexadecimal ARGB in JUCE's own text form, which drops leading zeros: the value 0x00ff0000 is
// written as "ff0000". Unlike the number forms, reading does not raise on text that is not
// hexadecimal.
struct ColourText {
    static juce::Colour read(const std::string& text)
    {
        return juce::Colour::fromString(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    }
    static std::string write(juce::Colour value) { return value.toString().toStdString(); }
};

// Fonts travel by name. A name the lookup does not know raises std::out_of_range, which the
// serializer reports as a compatibility problem.
struct FontText {
    static juce::Font read(const std::string& text) { return getFontByName(text); }
    static std::string write(const juce::Font& value) { return getFontName(value); }
};

struct TextText {
    static std::string read(const std::string& text) { return text; }
    static std::string write(const std::string& value) { return value; }
};

// Reads by name but writes from the flags, so the value must be one of those that have a name.
struct JustificationText {
    static Justification read(const std::string& text) { return getJustificationByName(text); }
    static std::string write(const Justification& value) { return getJustificationName(value.flags); }
};

// Not reachable through the field's type, since an int32 field would get IntText; a key has to ask
// for it explicitly.
struct OrientationText {
    static std::int32_t read(const std::string& text) { return getOrientationByName(text); }
    static std::string write(std::int32_t value) { return getOrientationName(value); }
};

// The text form of a field by its type; orientations, stored as int32, name theirs explicitly.
template <typename Value>
auto textFormOf()
{
    // The branches not taken are discarded at compile time, so an instantiation returns a single
    // type although the function lists many. key uses that type through decltype and does not call
    // the function.
    if constexpr (std::is_same_v<Value, float>)
        return FloatText{};
    else if constexpr (std::is_same_v<Value, std::int32_t>)
        return IntText{};
    else if constexpr (std::is_same_v<Value, std::uint32_t> || std::is_same_v<Value, std::uint64_t>)
        return UnsignedText<Value>{};
    else if constexpr (std::is_enum_v<Value>)
        return EnumText<Value>{};
    else if constexpr (std::is_same_v<Value, bool>)
        return BoolText{};
    else if constexpr (std::is_same_v<Value, juce::Colour>)
        return ColourText{};
    else if constexpr (std::is_same_v<Value, juce::Font>)
        return FontText{};
    else if constexpr (std::is_same_v<Value, std::string>)
        return TextText{};
    else {
        // A field of a new type stops the build here until a branch and a text form are added for
        // it.
        static_assert(std::is_same_v<Value, Justification>, "no text form for this field type");
        return JustificationText{};
    }
}

// One key of a set: reads its value text into the field and writes the field back, so reading and
// writing reach the same field through the same entry.
template <typename Set>
struct Key {
    // Both the attribute name in the document and the name that the leading lists refer to.
    std::string name;
    // An exception leaves the set with the fields read so far.
    std::function<void(Set&, const std::string&)> read;
    std::function<std::string(const Set&)> write;
};

// `access` maps a set (const or not) to a reference to the field.
template <typename Form, typename Set, typename Access>
Key<Set> makeKey(std::string name, Access access)
{
    // Both closures keep their own copy of access. The text is parsed before the assignment, so a
    // value that raises leaves the field as it was.
    return {std::move(name), [access](Set& set, const std::string& text) { access(set) = Form::read(text); },
            [access](const Set& set) { return Form::write(access(set)); }};
}

// The form follows from the field's type unless the third template argument names another one.
template <typename Set, typename Value, typename Form = decltype(textFormOf<Value>())>
Key<Set> key(std::string name, Value Set::*field)
{
    // The generic parameter lets one lambda serve the reader's mutable set and the writer's const
    // one. The trailing auto& matters: without it the lambda would return a copy and the
    // assignment in makeKey would not reach the field.
    return makeKey<Form, Set>(
        std::move(name), [field](auto& set) -> auto& { return set.*field; });
}

// One colour of a colour collection: 0 normal, 1 hover, 2 down.
template <typename Set>
Key<Set> key(std::string name, ColorCollection Set::*field, std::size_t index)
{
    // The third argument selects this overload and must be a valid index of the collection.
    // "offHoverBackgroundColor", for example, is entry 1 of offBackground.
    return makeKey<ColourText, Set>(
        std::move(name), [ field, index ](auto& set) -> auto& { return (set.*field)[index]; });
}

// A set's keys in declaration order, with the orders in which the reader looks them up and the
// writer emits them (the declaration order, after the keys a set names to come first).
template <typename Set>
struct KeyTable {
    // Both order vectors hold indexes into this one, so keys must not be added, removed or moved
    // once they are computed.
    std::vector<Key<Set>> keys;
    // Decides the order of missingKeys in the report and, when several values are bad, which one
    // raises first.
    std::vector<std::size_t> lookupOrder;
    std::vector<std::size_t> writeOrder;
    // A set read from an element without any parameter keeps its defaults without listing them.
    bool emptyMeansDefaults = false;
};

// The named keys first, in the order named, then every other key in declaration order.
template <typename Set>
std::vector<std::size_t> positions(const std::vector<Key<Set>>& keys, const std::vector<std::string_view>& leading)
{
    // With keys a, b, c, d and the leading name c, the first loop appends 2, the second appends 0,
    // 1 and 3, and the result is 2, 0, 1, 3. An empty leading list gives plain declaration order.
    std::vector<std::size_t> order;
    std::vector<bool> placed(keys.size(), false);
    for (const auto name : leading) {
        const auto found = std::find_if(keys.begin(), keys.end(), [name](const Key<Set>& key) { return key.name == name; });
        const auto index = static_cast<std::size_t>(found - keys.begin());
        // For an unknown name index equals keys.size(), so the end test has to come first to keep
        // placed from being read past its end. Since tables are built on demand, a misspelled name
        // shows up when the set type is first read or written.
        if (found == keys.end() || placed[index])
            throw std::logic_error("key order names an unknown key or one key twice");
        placed[index] = true;
        order.push_back(index);
    }
    for (std::size_t index = 0; index < keys.size(); ++index)
        if (!placed[index])
            order.push_back(index);
    return order;
}

template <typename Set>
KeyTable<Set> makeTable(std::vector<Key<Set>> keys, const std::vector<std::string_view>& leadingLookups = {},
                        const std::vector<std::string_view>& leadingWrites = {})
{
    KeyTable<Set> table;
    // Both orders are worked out while keys still holds its entries; the move below empties it.
    table.lookupOrder = positions(keys, leadingLookups);
    table.writeOrder = positions(keys, leadingWrites);
    table.keys = std::move(keys);
    return table;
}

// Declared without a body on purpose of the specializations below: a set type that has none fails
// at link time instead of reading as a set without keys.
template <typename Set>
const KeyTable<Set>& keyTable();

template <>
const KeyTable<EmptyParameterSet>& keyTable()
{
    // With no keys, reading ignores whatever parameters are present and reports none missing, and
    // writing yields an empty list.
    static const auto table = makeTable<EmptyParameterSet>({});
    return table;
}

template <>
const KeyTable<TernaryLightParameterSet>& keyTable()
{
    using S = TernaryLightParameterSet;
    // Documents find a field by these strings. Renaming one makes existing documents report the
    // new name as missing and leaves the field at its default.
    static const auto table = makeTable<S>({
        key("state1Color", &S::state1Color),
        key("state2Color", &S::state2Color),
        key("state3Color", &S::state3Color),
        key("borderThickness", &S::borderThickness),
        key("innerCornerSize", &S::innerCornerSize),
        key("outerCornerSize", &S::outerCornerSize),
    });
    return table;
}

template <>
const KeyTable<TernaryButtonParameterSet>& keyTable()
{
    using S = TernaryButtonParameterSet;
    // The lambda runs once, at first use, because a static const table cannot be filled by a loop
    // after its initialization.
    static const auto table = [] {
        std::vector<Key<S>> keys{
            key("buttonText", &S::buttonText),         key("font", &S::font),
            key("fontBodyHeight", &S::fontBodyHeight), key("borderThickness", &S::borderThickness),
            key("cornerSize", &S::cornerSize),         key("backgroundColor", &S::backgroundColor),
        };
        using Colors = S::StateColors;
        // Member pointers let the loop below address the same six colours in whichever state it is
        // handling.
        static constexpr std::array<std::pair<std::string_view, juce::Colour Colors::*>, 6> stateFields{{
            {"textColor", &Colors::textColor},
            {"hoverStateTextColor", &Colors::hoverStateTextColor},
            {"clickStateTextColor", &Colors::clickStateTextColor},
            {"borderColor", &Colors::borderColor},
            {"hoverStateBorderColor", &Colors::hoverStateBorderColor},
            {"clickStateBorderColor", &Colors::clickStateBorderColor},
        }};
        // The state number is appended to the name, giving "textColor0" to
        // "clickStateBorderColor2". Three states of six colours add 18 keys to the 6 above, state
        // by state, so the table holds 24.
        for (std::size_t state = 0; state < 3; ++state)
            for (const auto& [name, field] : stateFields)
                keys.push_back(makeKey<ColourText, S>(
                    std::string(name) + decimal(state),
                    [ state, field ](auto& set) -> auto& { return set.stateColors[state].*field; }));
        return makeTable<S>(std::move(keys));
    }();
    return table;
}

template <>
const KeyTable<TextButtonParameterSet>& keyTable()
{
    using S = TextButtonParameterSet;
    // Lookup and write order are both the order listed here. An element without parameters
    // therefore reports 14 missing keys, from "buttonText" to "cornerSize".
    static const auto table = makeTable<S>({
        key("buttonText", &S::buttonText),
        key("font", &S::font),
        key("fontBodyHeight", &S::fontBodyHeight),
        key("textColor", &S::textColor),
        key("hoverStateTextColor", &S::hoverStateTextColor),
        key("clickStateTextColor", &S::clickStateTextColor),
        key("backgroundColor", &S::backgroundColor),
        key("hoverStateBackgroundColor", &S::hoverStateBackgroundColor),
        key("clickStateBackgroundColor", &S::clickStateBackgroundColor),
        key("borderColor", &S::borderColor),
        key("hoverStateBorderColor", &S::hoverStateBorderColor),
        key("clickStateBorderColor", &S::clickStateBorderColor),
        key("borderThickness", &S::borderThickness),
        key("cornerSize", &S::cornerSize),
    });
    return table;
}

template <>
const KeyTable<LabelParameterSet>& keyTable()
{
    using S = LabelParameterSet;
    static const auto table = makeTable<S>({
        key("text", &S::text),
        key("textColor", &S::textColor),
        key("hoverStateTextColor", &S::hoverStateTextColor),
        key("clickStateTextColor", &S::clickStateTextColor),
        key("font", &S::font),
        key("fontBodyHeight", &S::fontBodyHeight),
        key("textAlignment", &S::textAlignment),
    });
    return table;
}

template <>
const KeyTable<MultilineTextParameterSet>& keyTable()
{
    using S = MultilineTextParameterSet;
    static const auto table = makeTable<S>({
        key("text", &S::text),
        key("textColor", &S::textColor),
        key("backgroundColor", &S::backgroundColor),
        key("font", &S::font),
        key("fontBodyHeight", &S::fontBodyHeight),
        key("spacing", &S::spacing),
        key("textAlignment", &S::textAlignment),
    });
    return table;
}

template <>
const KeyTable<TextFieldParameterSet>& keyTable()
{
    using S = TextFieldParameterSet;
    // The empty list in the middle leaves the lookups in declaration order. For writing, the named
    // keys move forward: entries 0 to 3, then 11 to 15, then the colours 4 to 10, so
    // "textAlignment" is written fifth although it is declared twelfth.
    static const auto table = makeTable<S>(
        {
            key("hintText", &S::hintText),
            key("text", &S::text),
            key("font", &S::font),
            key("fontBodyHeight", &S::fontBodyHeight),
            key("textColor", &S::textColor),
            key("backgroundColor", &S::backgroundColor),
            key("hoverStateBackgroundColor", &S::hoverStateBackgroundColor),
            key("clickStateBackgroundColor", &S::clickStateBackgroundColor),
            key("highlightColor", &S::highlightColor),
            key("outlineColor", &S::outlineColor),
            key("caretColor", &S::caretColor),
            key("textAlignment", &S::textAlignment),
            key("isReadOnly", &S::isReadOnly),
            key("isMultiLine", &S::isMultiLine),
            key("lineSpacing", &S::lineSpacing),
            key("showOutline", &S::showOutline),
        },
        {},
        // The writer puts the text layout before the colours.
        {"hintText", "text", "font", "fontBodyHeight", "textAlignment", "isReadOnly", "isMultiLine", "lineSpacing",
         "showOutline"});
    return table;
}

template <>
const KeyTable<DropDownMenuParameterSet>& keyTable()
{
    using S = DropDownMenuParameterSet;
    static const auto table = makeTable<S>({
        key("fontBodyHeight", &S::fontBodyHeight),
        key("borderThickness", &S::borderThickness),
        key("fontColor", &S::fontColor),
        key("hoverStateHeaderFontColor", &S::hoverStateHeaderFontColor),
        key("clickStateHeaderFontColor", &S::clickStateHeaderFontColor),
        key("arrowColor", &S::arrowColor),
        key("hoverStateArrowColor", &S::hoverStateArrowColor),
        key("clickStateArrowColor", &S::clickStateArrowColor),
        key("borderColor", &S::borderColor),
        key("hoverStateHeaderBorderColor", &S::hoverStateHeaderBorderColor),
        key("clickStateHeaderBorderColor", &S::clickStateHeaderBorderColor),
        key("backgroundColor", &S::backgroundColor),
        key("selectionBackgroundColor", &S::selectionBackgroundColor),
    });
    return table;
}

template <>
const KeyTable<TextToggleParameterSet>& keyTable()
{
    using S = TextToggleParameterSet;
    // The leading list concerns lookups alone: entries 6 to 17 come first, then 0 to 5, then 18
    // and 19. A report for an element without parameters thus begins with
    // "offNormalBackgroundColor", while the writer still begins with "buttonOnText".
    static const auto table = makeTable<S>(
        {
            key("buttonOnText", &S::buttonOnText),
            key("buttonOffText", &S::buttonOffText),
            key("fontBodyHeight", &S::fontBodyHeight),
            key("font", &S::font),
            key("offStateFontColor", &S::offStateFontColor),
            key("onStateFontColor", &S::onStateFontColor),
            key("offNormalBackgroundColor", &S::offBackground, 0),
            key("offHoverBackgroundColor", &S::offBackground, 1),
            key("offDownBackgroundColor", &S::offBackground, 2),
            key("onNormalBackgroundColor", &S::onBackground, 0),
            key("onHoverBackgroundColor", &S::onBackground, 1),
            key("onDownBackgroundColor", &S::onBackground, 2),
            key("offNormalBorderColor", &S::offBorder, 0),
            key("offHoverBorderColor", &S::offBorder, 1),
            key("offDownBorderColor", &S::offBorder, 2),
            key("onNormalBorderColor", &S::onBorder, 0),
            key("onHoverBorderColor", &S::onBorder, 1),
            key("onDownBorderColor", &S::onBorder, 2),
            key("disabledBackgroundColor", &S::disabledBackgroundColor),
            key("disabledBorderColor", &S::disabledBorderColor),
        },
        // The reader looks up the colour collections first.
        {"offNormalBackgroundColor", "offHoverBackgroundColor", "offDownBackgroundColor", "onNormalBackgroundColor",
         "onHoverBackgroundColor", "onDownBackgroundColor", "offNormalBorderColor", "offHoverBorderColor", "offDownBorderColor",
         "onNormalBorderColor", "onHoverBorderColor", "onDownBorderColor"});
    return table;
}

template <>
const KeyTable<TextToggleParameterSetBasic>& keyTable()
{
    using S = TextToggleParameterSetBasic;
    // Shares its three key names with the full text toggle but is a type of its own, so the set
    // type and not the keys decides which table applies.
    static const auto table = makeTable<S>({
        key("buttonOnText", &S::buttonOnText),
        key("buttonOffText", &S::buttonOffText),
        key("fontBodyHeight", &S::fontBodyHeight),
    });
    return table;
}

template <>
const KeyTable<CheckBoxParameterSet>& keyTable()
{
    using S = CheckBoxParameterSet;
    static const auto table = makeTable<S>({
        key("backgroundColor", &S::backgroundColor),
        key("outlineColor", &S::outlineColor),
    });
    return table;
}

template <>
const KeyTable<PowerToggleParameterSet>& keyTable()
{
    using S = PowerToggleParameterSet;
    // Built inside a lambda so that the flag can be set before the table becomes const.
    static const auto table = [] {
        auto keys = makeTable<S>({
            key("activeFillColor", &S::activeFillColor),
            key("activeHoverColor", &S::activeHoverColor),
            key("activeClickColor", &S::activeClickColor),
            key("inactiveFillColor", &S::inactiveFillColor),
            key("inactiveHoverColor", &S::inactiveHoverColor),
            key("inactiveClickColor", &S::inactiveClickColor),
            key("curveTopLeft", &S::curveTopLeft),
            key("curveTopRight", &S::curveTopRight),
            key("curveBottomLeft", &S::curveBottomLeft),
            key("curveBottomRight", &S::curveBottomRight),
            key("cornerSize", &S::cornerSize),
        });
        // An element without parameters gives the defaults and an empty report. As soon as one
        // known key is present the normal rule applies, and the other ten are reported missing.
        keys.emptyMeansDefaults = true;
        return keys;
    }();
    return table;
}

template <>
const KeyTable<KnobParameterSet>& keyTable()
{
    using S = KnobParameterSet;
    // The writer's list repeats the first three keys although their place does not change. Left
    // out, they would follow the two background colours, because unnamed keys come after the named
    // ones. The resulting write order is 0, 1, 2, 5, 6, 3, 4, then 7 onwards.
    static const auto table = makeTable<S>(
        {
            key("fontBodyHeight", &S::fontBodyHeight),
            key("decimalCount", &S::decimalCount),
            key("fillbarThickness", &S::fillbarThickness),
            key("color1", &S::color1),
            key("color2", &S::color2),
            key("fillbarBackgroundColor", &S::fillbarBackgroundColor),
            key("backgroundColor", &S::backgroundColor),
            key("showKiloUnits", &S::showKiloUnits),
            key("numberOfDigits", &S::numberOfDigits),
            key("segmentCount", &S::segmentCount),
            key("inwardSegmentCount", &S::inwardSegmentCount),
            key("startAngle", &S::startAngle),
            key("endAngle", &S::endAngle),
            key("origin", &S::origin),
            key("borderColor", &S::borderColor),
            key("borderThickness", &S::borderThickness),
            key("textColor", &S::textColor),
            key("inwardSegmentDividerColor", &S::inwardSegmentDividerColor),
            key("unit", &S::unit),
            key("needleThickness", &S::needleThickness),
            key("needleLength", &S::needleLength),
            key("inwardSegmentDividerThickness", &S::inwardSegmentDividerThickness),
            key("inwardSegmentDividerLength", &S::inwardSegmentDividerLength),
            key("highlightColor", &S::highlightColor),
            key("showDrawableKnob", &S::showDrawableKnob),
            key("caretColor", &S::caretColor),
        },
        {},
        // The writer puts the two background colours before the fill-bar colours.
        {"fontBodyHeight", "decimalCount", "fillbarThickness", "fillbarBackgroundColor", "backgroundColor"});
    return table;
}

template <>
const KeyTable<ZK40ParameterSet>& keyTable()
{
    using S = ZK40ParameterSet;
    static const auto table = makeTable<S>({
        key("visibilityHoldTime", &S::visibilityHoldTime),
        key("fadeInTime", &S::fadeInTime),
        key("fadeOutTime", &S::fadeOutTime),
        key("percentageRange", &S::percentageRange),
    });
    return table;
}

template <>
const KeyTable<LineParameterSet>& keyTable()
{
    using S = LineParameterSet;
    static const auto table = makeTable<S>({
        key("thickness", &S::thickness),
        key("dashLength", &S::dashLength),
        key("gapLength", &S::gapLength),
        key("color", &S::color),
        key("direction", &S::direction),
    });
    return table;
}

template <>
const KeyTable<LinearSliderParameterSet>& keyTable()
{
    using S = LinearSliderParameterSet;
    static const auto table = makeTable<S>({
        key("fontBodyHeight", &S::fontBodyHeight),
        key("decimalCount", &S::decimalCount),
        key("fillbarThickness", &S::fillbarThickness),
        key("color1", &S::color1),
        key("color2", &S::color2),
        key("thumbColor", &S::thumbColor),
        key("backgroundColor", &S::backgroundColor),
        key("showValueField", &S::showValueField),
        key("thumbRadius", &S::thumbRadius),
        key("origin", &S::origin),
        key("highlightColor", &S::highlightColor),
        key("caretColor", &S::caretColor),
    });
    return table;
}

template <>
const KeyTable<PanelParameterSet>& keyTable()
{
    using S = PanelParameterSet;
    static const auto table = makeTable<S>({
        key("color1", &S::color1),
        key("color2", &S::color2),
        key("gradientType", &S::gradientType),
        key("cornerSize", &S::cornerSize),
    });
    return table;
}

template <>
const KeyTable<MeterParameterSet>& keyTable()
{
    using S = MeterParameterSet;
    // The orientation key spells out its template arguments because its int32 field would
    // otherwise be deduced as IntText and stored as a number instead of a name.
    static const auto table = makeTable<S>({
        key("indicatorColor", &S::indicatorColor),
        key("indicatorThickness", &S::indicatorThickness),
        key("color1", &S::color1),
        key("color2", &S::color2),
        key<S, std::int32_t, OrientationText>("orientation", &S::orientation),
        key("cornerRadius", &S::cornerRadius),
    });
    return table;
}

template <>
const KeyTable<ValueFieldParameterSet>& keyTable()
{
    using S = ValueFieldParameterSet;
    static const auto table = makeTable<S>({
        key("color1", &S::color1),
        key("color2", &S::color2),
        key("gradientDirection", &S::gradientDirection),
        key("textColor", &S::textColor),
        key("fontBodyHeight", &S::fontBodyHeight),
        key("decimalCount", &S::decimalCount),
        key("borderThickness", &S::borderThickness),
        key("cornerSize", &S::cornerSize),
        key("highlightColor", &S::highlightColor),
        key("unit", &S::unit),
        key("caretColor", &S::caretColor),
    });
    return table;
}

// Starts from a default-constructed set and overwrites the fields whose keys are present, so a
// missing key costs an entry in the report and not a failure. If a value raises, the partly filled
// set and its report are discarded with the stack frame.
template <typename Set>
ParameterSetReading readSet(const ParameterMap& parameters, const std::string& componentName)
{
    const auto& table = keyTable<Set>();
    Set set;
    ComponentReadReport report{componentName, {}};
    // Skipping the loop is what keeps the report empty; the set already holds its defaults.
    if (!(table.emptyMeansDefaults && parameters.empty())) {
        for (const auto index : table.lookupOrder) {
            const auto& key = table.keys[index];
            // The walk follows the table and not the document, so a parameter whose key the table
            // does not know is ignored without a report.
            if (const auto found = parameters.find(key.name); found != parameters.end())
                key.read(set, found->second);
            else
                report.missingKeys.push_back(key.name);
        }
    }
    return {std::move(set), std::move(report)};
}

// Writes each key of the table, including fields that still hold their default, so a set written
// this way has no missing keys when read back by the same table.
template <typename Set>
ParameterTexts writeSet(const std::any& any)
{
    // Casting to a reference avoids copying the set and raises std::bad_any_cast for another type.
    // writeParameterSet avoids that case by choosing the codec from the same std::any.
    const auto& set = std::any_cast<const Set&>(any);
    const auto& table = keyTable<Set>();
    ParameterTexts texts;
    texts.reserve(table.keys.size());
    for (const auto index : table.writeOrder)
        texts.emplace_back(table.keys[index].name, table.keys[index].write(set));
    return texts;
}

// The reader and writer of every set type, found by the set's type.
struct SetCodec {
    // A pointer, because std::type_info can be neither copied nor reassigned.
    const std::type_info* type;
    // Plain function pointers with the set type erased, so that codecs of different types fit in
    // one array.
    ParameterSetReading (*read)(const ParameterMap&, const std::string&);
    ParameterTexts (*write)(const std::any&);
};

// Expands the tuple into one codec per set type, which also instantiates readSet and writeSet for
// that type. The argument supplies the types and is not read.
template <typename... Sets>
constexpr std::array<SetCodec, sizeof...(Sets)> makeCodecs(std::tuple<Sets...>*)
{
    return {SetCodec{&typeid(Sets), &readSet<Sets>, &writeSet<Sets>}...};
}

// Compares the type_info objects themselves rather than their addresses, since equal types need
// not share one object. An empty std::any reports the type void, which matches no set and ends in
// the exception.
const SetCodec& codecFor(const std::type_info& type)
{
    static const auto codecs = makeCodecs(static_cast<ParameterSetTypes*>(nullptr));
    const auto found = std::find_if(codecs.begin(), codecs.end(), [&type](const SetCodec& codec) { return *codec.type == type; });
    if (found == codecs.end())
        throw std::runtime_error("unknown type");
    return *found;
}

} // namespace

// The component name plays no part in decoding; it goes into the report so that the caller can
// tell whose keys were missing.
ParameterSetReading readParameterSet(const ParameterMap& parameters, const std::type_info& setType,
                                     const std::string& componentName)
{
    return codecFor(setType).read(parameters, componentName);
}

// The type comes from the stored value, not from the component's type name, so a description is
// written by what it holds.
ParameterTexts writeParameterSet(const std::any& set)
{
    return codecFor(set.type()).write(set);
}

} // namespace voskar::voskUI
