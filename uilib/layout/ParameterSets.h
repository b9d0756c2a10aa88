/*
 * Holds the values that configure a component's look and text as aggregates with member defaults
 * and no behaviour beyond equality. A default-constructed set is complete and usable, and reading
 * a document replaces just the fields whose keys are present, so changing a default here also
 * changes how documents lacking that key come out. Sets travel in a std::any, so they must stay
 * copyable and be taken out again as exactly the type that was put in. The closing tuple is the
 * list that generic code walks, so a new set type has to be added there too.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include <juce_graphics/juce_graphics.h>

#include "uilib/media/ConstantTables.h"
#include "uilib/media/Fonts.h"

// The parameter sets: one plain struct per widget kind, holding what the layout designer chose for
// one component. Field names are the keys of the layout document. Fonts are fonts of the font
// table at JUCE's default height; the height a widget draws at is a field of its own.
namespace voskar::voskUI {

// The set of every type that has nothing to configure.
struct EmptyParameterSet {
    // With no members to compare, any two empty sets are equal.
    bool operator==(const EmptyParameterSet&) const = default;
};

// As an aggregate it can be filled by position, so field order matters to callers: swapping two of
// the neighbouring floats would still compile but exchange their values. Designated initializers
// must follow the declaration order as well.
struct TernaryLightParameterSet {
    juce::Colour state1Color = juce::Colour{palette::darkGrey};
    juce::Colour state2Color = juce::Colour{palette::cyan};
    juce::Colour state3Color = juce::Colour{palette::signalRed};
    float borderThickness = 1.0f;
    float innerCornerSize = 2.0f;
    float outerCornerSize = 2.0f;

    // The defaulted comparison goes member by member and picks up new fields by itself. Floats are
    // compared exactly, with no tolerance: 1.0f and 1.0001f make two sets differ, and a NaN makes
    // a set unequal even to itself.
    bool operator==(const TernaryLightParameterSet&) const = default;
};

struct TernaryButtonParameterSet {
    // The text and border colours of one of the button's three states; the document keys end in
    // the state's digit ("textColor0", ...).
    struct StateColors {
        juce::Colour textColor = juce::Colours::white;
        juce::Colour hoverStateTextColor = juce::Colours::white;
        juce::Colour clickStateTextColor = juce::Colours::white;
        // Colour literals are 0xAARRGGBB: here alpha ff (opaque), red ad, green be, blue be.
        // Leaving out the alpha digits would give alpha 0, an invisible colour.
        juce::Colour borderColor = juce::Colour{0xffadbebe};
        juce::Colour hoverStateBorderColor = juce::Colour{0xff18b6b0};
        juce::Colour clickStateBorderColor = juce::Colour{0xff18b6b0};

        // Needed by the enclosing set: std::array compares its elements with ==, so without this
        // the outer defaulted comparison would be deleted.
        bool operator==(const StateColors&) const = default;
    };

    std::string buttonText = "Sample text";
    // The initializer runs whenever a set is constructed without an explicit font, not once per
    // program, so the font function has to be callable wherever a set is created.
    juce::Font font = getHeeboRegularFont();
    float fontBodyHeight = 16.0f;
    float borderThickness = 2.0f;
    float cornerSize = 3.0f;
    juce::Colour backgroundColor = juce::Colour{0xff293338};
    // Valid indexes are 0 to 2. The empty braces give each element the StateColors defaults, so
    // the three states look alike until a colour is set for one of them.
    std::array<StateColors, 3> stateColors{};

    bool operator==(const TernaryButtonParameterSet&) const = default;
};

// Has a single set of colours where the ternary button has three, but adds hover and click
// backgrounds. Those two start out equal (0xff1e3639) and differ from the resting 0xff293338.
struct TextButtonParameterSet {
    std::string buttonText = "Sample text";
    juce::Font font = getHeeboRegularFont();
    float fontBodyHeight = 16.0f;
    juce::Colour textColor = juce::Colours::white;
    juce::Colour hoverStateTextColor = juce::Colours::white;
    juce::Colour clickStateTextColor = juce::Colours::white;
    juce::Colour backgroundColor = juce::Colour{0xff293338};
    juce::Colour hoverStateBackgroundColor = juce::Colour{0xff1e3639};
    juce::Colour clickStateBackgroundColor = juce::Colour{0xff1e3639};
    juce::Colour borderColor = juce::Colour{0xffadbebe};
    juce::Colour hoverStateBorderColor = juce::Colour{0xff18b6b0};
    juce::Colour clickStateBorderColor = juce::Colour{0xff18b6b0};
    float borderThickness = 2.0f;
    float cornerSize = 3.0f;

    bool operator==(const TextButtonParameterSet&) const = default;
};

struct LabelParameterSet {
    std::string text = "Sample text";
    juce::Colour textColor = juce::Colours::white;
    juce::Colour hoverStateTextColor = juce::Colours::white;
    juce::Colour clickStateTextColor = juce::Colours::white;
    juce::Font font = getHeeboRegularFont();
    float fontBodyHeight = 16.0f;
    // The default is found by name, so renaming the "Left" entry in the justification table means
    // changing this string too.
    Justification textAlignment = getJustificationByName("Left");

    bool operator==(const LabelParameterSet&) const = default;
};

// Carries one text colour and no hover or click variants, unlike the label, and adds a background
// and a spacing.
struct MultilineTextParameterSet {
    std::string text = "Sample text";
    juce::Colour textColor = juce::Colours::white;
    juce::Colour backgroundColor = juce::Colour{0xff000000};
    juce::Font font = getHeeboRegularFont();
    float fontBodyHeight = 16.0f;
    float spacing = 1.0f;
    Justification textAlignment = getJustificationByName("Left");

    bool operator==(const MultilineTextParameterSet&) const = default;
};

struct TextFieldParameterSet {
    std::string hintText = "Hint text";
    // Starts empty through std::string's own constructor. Numbers and bools have no such default,
    // so a new field of those types needs an initializer or it would hold an indeterminate value
    // when its key is missing.
    std::string text;
    juce::Font font = getHeeboMediumFont();
    float fontBodyHeight = 14.0f;
    juce::Colour textColor = juce::Colour{0xff3c3d3f};
    juce::Colour backgroundColor = juce::Colour{0xffeaeaea};
    // The hover and click backgrounds repeat the resting colour, so by default the three do not
    // differ. Changing backgroundColor alone leaves these two at 0xffeaeaea.
    juce::Colour hoverStateBackgroundColor = juce::Colour{0xffeaeaea};
    juce::Colour clickStateBackgroundColor = juce::Colour{0xffeaeaea};
    juce::Colour highlightColor = juce::Colour{palette::cyan};
    juce::Colour outlineColor = juce::Colours::white;
    juce::Colour caretColor = juce::Colours::white;
    Justification textAlignment = getJustificationByName("Center");
    bool isReadOnly = false;
    bool isMultiLine = false;
    float lineSpacing = 1.0f;
    bool showOutline = true;

    bool operator==(const TextFieldParameterSet&) const = default;
};

struct DropDownMenuParameterSet {
    float fontBodyHeight = 16.0f;
    float borderThickness = 0.5f;
    juce::Colour fontColor = juce::Colour{0xffc3c8c3};
    juce::Colour hoverStateHeaderFontColor = juce::Colours::white;
    juce::Colour clickStateHeaderFontColor = juce::Colour{0xffadadad};
    juce::Colour arrowColor = juce::Colour{palette::lightGrey};
    juce::Colour hoverStateArrowColor = juce::Colours::white;
    juce::Colour clickStateArrowColor = juce::Colour{0xffadadad};
    // Alpha cc is 204 of 255, so this near-black is 80% opaque and lets what lies beneath show
    // through.
    juce::Colour borderColor = juce::Colour{0xcc101012};
    juce::Colour hoverStateHeaderBorderColor = juce::Colour{0xcc101012};
    juce::Colour clickStateHeaderBorderColor = juce::Colour{0xcc101012};
    juce::Colour backgroundColor = juce::Colour{0xcc101012};
    juce::Colour selectionBackgroundColor = juce::Colour{palette::cyan};

    bool operator==(const DropDownMenuParameterSet&) const = default;
};

// The background and border colours of the off and on states each come as a normal, hover and
// down colour ("offNormalBackgroundColor", "offHoverBackgroundColor", "offDownBackgroundColor", ...).
struct TextToggleParameterSet {
    std::string buttonOnText = "ON";
    std::string buttonOffText = "OFF";
    float fontBodyHeight = 16.0f;
    juce::Font font = getHeeboRegularFont();
    juce::Colour offStateFontColor = juce::Colour{0xff02e9e5};
    juce::Colour onStateFontColor = juce::Colour{0xff02e9e5};
    // Alpha 32 is 50 of 255, a tint of about 20% opacity. The three colours are equal, so hover
    // and down match normal until they are set apart.
    ColorCollection offBackground{juce::Colour{0x320efff2}, juce::Colour{0x320efff2}, juce::Colour{0x320efff2}};
    ColorCollection onBackground{juce::Colour{0x320efff2}, juce::Colour{0x320efff2}, juce::Colour{0x320efff2}};
    // The same opaque colour as the default on and off texts, stored separately, so changing a
    // font colour does not carry over to the border.
    ColorCollection offBorder{juce::Colour{0xff02e9e5}, juce::Colour{0xff02e9e5}, juce::Colour{0xff02e9e5}};
    ColorCollection onBorder{juce::Colour{0xff02e9e5}, juce::Colour{0xff02e9e5}, juce::Colour{0xff02e9e5}};
    // Alpha 0 makes the disabled background fully transparent by default; the disabled border
    // starts the same way.
    juce::Colour disabledBackgroundColor = juce::Colour{0x00000000};
    juce::Colour disabledBorderColor = juce::Colour{0x00000000};

    // Relies on ColorCollection having its own ==; if that were removed, this operator would
    // become deleted and comparisons of the set would stop compiling.
    bool operator==(const TextToggleParameterSet&) const = default;
};

// The set of the outlined and the visualizer toggles, whose looks are fixed.
struct TextToggleParameterSetBasic {
    // These fields repeat the full toggle's names and defaults, but the two structs are unrelated
    // types: a std::any holding one cannot be cast to the other.
    std::string buttonOnText = "ON";
    std::string buttonOffText = "OFF";
    float fontBodyHeight = 16.0f;

    bool operator==(const TextToggleParameterSetBasic&) const = default;
};

struct CheckBoxParameterSet {
    juce::Colour backgroundColor = juce::Colour{0xff19f0e6};
    juce::Colour outlineColor = juce::Colour{palette::outlineGrey};

    bool operator==(const CheckBoxParameterSet&) const = default;
};

struct PowerToggleParameterSet {
    juce::Colour activeFillColor = juce::Colour{palette::cyan};
    juce::Colour activeHoverColor = juce::Colour{0xff8cfffe};
    juce::Colour activeClickColor = juce::Colour{0xff00cccb};
    juce::Colour inactiveFillColor = juce::Colour{palette::slate};
    juce::Colour inactiveHoverColor = juce::Colour{0xff686e77};
    juce::Colour inactiveClickColor = juce::Colour{0xff35383d};
    // The corners are independent flags; the defaults mark the two left ones as curved and the two
    // right ones as not.
    bool curveTopLeft = true;
    bool curveTopRight = false;
    bool curveBottomLeft = true;
    bool curveBottomRight = false;
    float cornerSize = 1.0f;

    bool operator==(const PowerToggleParameterSet&) const = default;
};

// Angles in degrees from twelve o'clock, clockwise.
struct KnobParameterSet {
    float fontBodyHeight = 16.0f;
    // Unsigned, so a negative number assigned in code wraps to a huge count instead of staying
    // below zero.
    std::uint64_t decimalCount = 0;
    float fillbarThickness = 3.0f;
    juce::Colour color1 = juce::Colour{palette::gradientBlue};
    juce::Colour color2 = juce::Colour{palette::gradientTeal};
    juce::Colour fillbarBackgroundColor = juce::Colour{palette::nearBlack};
    juce::Colour backgroundColor = juce::Colour{palette::nearBlack};
    bool showKiloUnits = false;
    std::uint64_t numberOfDigits = 3;
    std::uint64_t segmentCount = 1;
    std::uint64_t inwardSegmentCount = 1;
    // With endAngle 135 the default range spans 135 - (-135) = 270 degrees, from half past seven
    // over the top to half past four, leaving a 90 degree gap at the bottom.
    float startAngle = -135.0f;
    float endAngle = 135.0f;
    float origin = 0.0f;
    juce::Colour borderColor = juce::Colour{palette::nearBlack};
    float borderThickness = 0.0f;
    juce::Colour textColor = juce::Colours::white;
    juce::Colour inwardSegmentDividerColor = juce::Colour{palette::dividerTeal};
    std::string unit;
    float needleThickness = 3.0f;
    float needleLength = 30.0f;
    float inwardSegmentDividerThickness = 0.0f;
    float inwardSegmentDividerLength = 10.0f;
    juce::Colour highlightColor = juce::Colour{palette::cyan};
    bool showDrawableKnob = false;
    juce::Colour caretColor = juce::Colours::white;

    bool operator==(const KnobParameterSet&) const = default;
};

// Times in seconds.
struct ZK40ParameterSet {
    float visibilityHoldTime = 1.0f;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    // A signed whole number and not a time, unlike the fields above. The type itself does not
    // limit it to 0 to 100.
    std::int32_t percentageRange = 60;

    bool operator==(const ZK40ParameterSet&) const = default;
};

struct LineParameterSet {
    // The explicit values keep each number's meaning if the enumerators are reordered. Because the
    // underlying type is fixed, casting any 32-bit number is allowed, so a Direction made from 7
    // matches no enumerator and a switch over it needs to cope with that.
    enum class Direction : std::uint32_t {
        straight = 0,
        topLeftToBottomRight = 1,
        topRightToBottomLeft = 2,
    };

    float thickness = 2.0f;
    float dashLength = 5.0f;
    float gapLength = 2.0f;
    juce::Colour color = juce::Colour{palette::cyan};
    Direction direction = Direction::straight;

    bool operator==(const LineParameterSet&) const = default;
};

struct LinearSliderParameterSet {
    float fontBodyHeight = 16.0f;
    std::uint64_t decimalCount = 0;
    float fillbarThickness = 3.0f;
    juce::Colour color1 = juce::Colour{palette::gradientBlue};
    juce::Colour color2 = juce::Colour{palette::gradientTeal};
    juce::Colour thumbColor = juce::Colour{palette::lightGrey};
    juce::Colour backgroundColor = juce::Colour{palette::darkGrey};
    bool showValueField = true;
    // A whole number, unlike the float thicknesses; a radius of 4 means a thumb 8 across.
    std::uint64_t thumbRadius = 4;
    float origin = 0.0f;
    juce::Colour highlightColor = juce::Colour{palette::cyan};
    juce::Colour caretColor = juce::Colours::white;

    bool operator==(const LinearSliderParameterSet&) const = default;
};

struct PanelParameterSet {
    juce::Colour color1 = juce::Colour{0xff1c202d};
    juce::Colour color2 = juce::Colour{0xff111115};
    // A plain number rather than an enum, so the compiler does not check that a value is a known
    // type of gradient.
    std::uint32_t gradientType = 0;
    float cornerSize = 6.0f;

    bool operator==(const PanelParameterSet&) const = default;
};

// orientation: a key of the orientation table, 0 vertical, 1 horizontal.
struct MeterParameterSet {
    juce::Colour indicatorColor = juce::Colour{palette::cyan};
    float indicatorThickness = 4.0f;
    juce::Colour color1 = juce::Colour{palette::gradientBlue};
    juce::Colour color2 = juce::Colour{palette::gradientTeal};
    // A value outside the table, such as 2, can be stored and compared without complaint; it
    // surfaces when the set is written, as std::out_of_range.
    std::int32_t orientation = 0;
    float cornerRadius = 1.0f;

    bool operator==(const MeterParameterSet&) const = default;
};

// gradientDirection: a key of the gradient-direction table.
struct ValueFieldParameterSet {
    juce::Colour color1 = juce::Colour{0xff00ffa5};
    juce::Colour color2 = juce::Colour{palette::cyan};
    std::uint32_t gradientDirection = 0;
    juce::Colour textColor = juce::Colour{0xff00ffa5};
    float fontBodyHeight = 14.0f;
    // Starts at two decimals, where the knob and the linear slider start at none.
    std::uint64_t decimalCount = 2;
    float borderThickness = 0.75f;
    float cornerSize = 2.0f;
    juce::Colour highlightColor = juce::Colour{palette::cyan};
    std::string unit;
    juce::Colour caretColor = juce::Colours::white;

    bool operator==(const ValueFieldParameterSet&) const = default;
};

// Every parameter-set type, for code that handles each of them alike.
using ParameterSetTypes =
    std::tuple<EmptyParameterSet, TernaryLightParameterSet, TernaryButtonParameterSet, TextButtonParameterSet, LabelParameterSet,
               MultilineTextParameterSet, TextFieldParameterSet, DropDownMenuParameterSet, TextToggleParameterSet,
               TextToggleParameterSetBasic, CheckBoxParameterSet, PowerToggleParameterSet, KnobParameterSet, ZK40ParameterSet,
               LineParameterSet, LinearSliderParameterSet, PanelParameterSet, MeterParameterSet, ValueFieldParameterSet>;

} // namespace voskar::voskUI
