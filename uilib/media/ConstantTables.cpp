/*
 * Each table is a function-local static, built on its first call and then handed out by const
 * reference, so rows and names reached through it stay in place until static destruction. Lookups
 * scan or search these tables rather than repeat their contents. A failed lookup throws
 * std::out_of_range, except for orientation text, which falls back to a default.
 */
#include "uilib/media/ConstantTables.h"

#include <stdexcept>

namespace voskar::voskUI {

namespace {

// The callers name both types explicitly, so one switch serves the const and the non-const
// operator[].
template <typename Collection, typename Colour>
Colour& pick(Collection& collection, std::size_t index)
{
    switch (index) {
    case 0:
        return collection.normal;
    case 1:
        return collection.hover;
    case 2:
        return collection.down;
    default:
        throw std::out_of_range("ColorCollection: index out of range.");
    }
}

// Being [[noreturn]], it lets the two justification lookups end without a return value.
[[noreturn]] void throwUnknownJustification()
{
    throw std::out_of_range("Unknown justification");
}

} // namespace

juce::Colour& ColorCollection::operator[](std::size_t index)
{
    return pick<ColorCollection, juce::Colour>(*this, index);
}

const juce::Colour& ColorCollection::operator[](std::size_t index) const
{
    return pick<const ColorCollection, const juce::Colour>(*this, index);
}

const std::vector<Justification>& getJustificationTable()
{
    static const std::vector<Justification> table{
        {juce::Justification::centredLeft, "Left"},
        {juce::Justification::centred, "Center"},
        {juce::Justification::centredRight, "Right"},
    };
    return table;
}

Justification getJustificationByName(const std::string& name)
{
    for (const auto& row : getJustificationTable())
        if (row.name == name)
            return row;
    throwUnknownJustification();
}

const std::string& getJustificationName(std::int32_t flags)
{
    // The whole value must match: 33 gives "Left", but 1, the left flag without vertical centring,
    // throws.
    for (const auto& row : getJustificationTable())
        if (row.flags == flags)
            return row.name;
    throwUnknownJustification();
}

const std::map<std::int32_t, std::pair<std::string, std::string>>& getOrientationTable()
{
    static const std::map<std::int32_t, std::pair<std::string, std::string>> table{
        {0, {"Vertical", "BottomToTop"}},
        {1, {"Horizontal", "LeftToRight"}},
    };
    return table;
}

std::int32_t getOrientationByName(const std::string& text)
{
    // Only the second name counts, so "LeftToRight" gives 1 while "Horizontal" falls through to 0.
    for (const auto& [orientation, names] : getOrientationTable())
        if (names.second == text)
            return orientation;
    return 0;
}

const std::string& getOrientationName(std::int32_t orientation)
{
    const auto& table = getOrientationTable();
    if (const auto row = table.find(orientation); row != table.end())
        return row->second.second;
    throw std::out_of_range("Unknown orientation");
}

const std::map<std::int32_t, GradientMaker>& getGradientDirectionTable()
{
    // The lambdas capture nothing, which is what lets them convert to the plain function pointers
    // of GradientMaker.
    static const std::map<std::int32_t, GradientMaker> table{
        {0,
         [](juce::Colour first, juce::Colour second, const juce::Rectangle<float>& area) {
             // Both points share one y, so the colour changes only along x; the final false asks
             // for a linear gradient, not a radial one.
             return juce::ColourGradient{first, area.getX(), area.getY(), second, area.getRight(), area.getY(), false};
         }},
        {1,
         [](juce::Colour first, juce::Colour second, const juce::Rectangle<float>& area) {
             return juce::ColourGradient{first, area.getX(), area.getY(), second, area.getX(), area.getBottom(), false};
         }},
    };
    return table;
}

} // namespace voskar::voskUI
