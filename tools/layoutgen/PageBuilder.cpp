/*
 * Collects component descriptions in a deque and, on write(), feeds them in order to a fresh
 * ComponentManager whose content is serialised. Identity comes from the seed and the position:
 * add() hashes the seed, mixes it with the index and formats the result as a uuid. The free
 * functions below build the parameter sets that the pages share.
 */
#include "PageBuilder.h"

#include <cstdint>

#include "uilib/layout/ComponentManager.h"
#include "uilib/layout/ComponentSerializer.h"
#include "uilib/layout/ComponentTypeHandler.h"

#include "Theme.h"

namespace voskar::layoutgen {
namespace {

// splitmix64's finaliser: a bijection, so distinct inputs never give the same 64 bits.
std::uint64_t mix(std::uint64_t x)
{
    // The additions and multiplications wrap modulo 2^64, which unsigned arithmetic defines.
    // Multiplying by an odd constant and xoring with a right shift can both be undone, so no step
    // merges two inputs.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// FNV-1a of the seed, so each page draws from its own sequence.
std::uint64_t hashOf(std::string_view text)
{
    // An empty seed returns this start value. The cast in the loop keeps bytes from 0x80 up from
    // being sign-extended where char is signed, which would change the hash between platforms.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const auto c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return hash;
}

// The first 64 bits depend on the position alone (through a bijection), which keeps the uuids of
// one page distinct.
std::string uuidFor(std::string_view seed, std::size_t position)
{
    // Position 0 uses base and base + 1, position 1 uses base + 2 and base + 3, so no input is
    // used twice. Forcing fixed bits into high would lose its distinctness.
    const auto base = hashOf(seed);
    const auto high = mix(base + 2 * position);
    const auto low = mix(base + 2 * position + 1);
    return juce::String::formatted("{%08x-%04x-%04x-%04x-%012llx}", static_cast<unsigned>(high >> 32),
                                   static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                                   static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull))
        .toStdString();
}

} // namespace

PageBuilder::PageBuilder(std::string_view seed, voskUI::LayoutCanvas canvas) : seed(seed), canvas(std::move(canvas)) {}

voskUI::ComponentDescription& PageBuilder::add(std::string name, std::string typeName, juce::Rectangle<int> bounds, std::any set,
                                               std::string tooltip)
{
    auto& component = components.emplace_back();
    // The new element is already counted, hence the minus one: the first component has position 0.
    component.uuid = uuidFor(seed, components.size() - 1);
    component.name = std::move(name);
    component.bounds = bounds;
    // Reads typeName, so it must stay before the move below. A given set is not checked against
    // the type name; the caller has to pair them.
    component.parameterSet = set.has_value() ? std::move(set) : voskUI::ComponentTypeHandler().makeDefaultParameterSet(typeName);
    component.typeName = std::move(typeName);
    component.isVisible = true;
    component.tooltip = std::move(tooltip);
    return component;
}

void PageBuilder::focus(voskUI::ComponentDescription& component, int order, std::string title, std::string description)
{
    component.accessibility = {true, order, std::move(title), std::move(description)};
}

void PageBuilder::hideFrom(std::size_t first)
{
    // A first equal to size() hides nothing; a larger one would start beyond the end.
    for (auto component = components.begin() + static_cast<std::ptrdiff_t>(first); component != components.end(); ++component)
        component->isVisible = false;
}

std::string PageBuilder::write() const
{
    voskUI::core::ComponentManager manager;
    manager.setCanvas(canvas);
    for (const auto& component : components)
        manager.addComponent(component);
    return voskUI::ComponentSerializer(manager).write("LayoutForge", "2247");
}

voskUI::LabelParameterSet caption(std::string text, const juce::Font& font, float height, juce::Colour colour,
                                  std::string_view justification)
{
    voskUI::LabelParameterSet set;
    set.text = std::move(text);
    set.textColor = set.hoverStateTextColor = set.clickStateTextColor = colour;
    set.font = font;
    set.fontBodyHeight = height;
    set.textAlignment = voskUI::getJustificationByName(std::string(justification));
    return set;
}

voskUI::PanelParameterSet panel(juce::Colour top, juce::Colour bottom, float cornerSize)
{
    return {top, bottom, 0, cornerSize};
}

voskUI::LineParameterSet line(float thickness, juce::Colour colour, float dashLength, float gapLength)
{
    // Filled by position: the set wants both dash lengths before the colour, unlike this
    // function's parameters.
    return {thickness, dashLength, gapLength, colour, voskUI::LineParameterSet::Direction::straight};
}

voskUI::LabelParameterSet groupCaption(std::string text)
{
    return caption(std::move(text), theme::captionFont(), 11.0f, theme::caption);
}

voskUI::PanelParameterSet groupPanel()
{
    return panel(theme::panelTop, theme::panelBottom, 6.0f);
}

std::string lines(std::initializer_list<std::string_view> pieces)
{
    // An empty piece still adds its break, so {"a", "", "b"} becomes "a\n\nb"; an empty list gives
    // an empty string.
    std::string text;
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece)
        text.append(piece == pieces.begin() ? "" : "\n").append(*piece);
    return text;
}

} // namespace voskar::layoutgen
