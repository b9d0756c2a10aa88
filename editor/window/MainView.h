#pragma once

#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::halvix {

// The page that carries the main layout's widgets. Its children (and theirs) find their keyboard
// focus order through it.
class MainView final : public juce::Component {
public:
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
};

// Keyboard focus in the order of the layout: every accessible component below the root with an
// explicit focus order, sorted by that order, which is also its 1-based place in the list. Focus
// moves only to components that are enabled and showing up to the root, so that hidden channel
// strips or a hidden speaker view do not stop Tab. Message thread.
class Traverser final : public juce::ComponentTraverser {
public:
    explicit Traverser(juce::Component& root);

    // The first component of the list that can take the focus now, or none. A component that
    // cannot take it would send JUCE's focus grab back into this lookup without end.
    juce::Component* getDefaultComponent(juce::Component* parent) override;
    // The first that can take the focus from the place after the current one's order, wrapping.
    juce::Component* getNextComponent(juce::Component* current) override;
    // As getNextComponent, backwards from the place before the current one's.
    juce::Component* getPreviousComponent(juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents(juce::Component* parent) override;

private:
    // Tries at most one round of the list from position start in steps of step (+1 or -1).
    juce::Component* firstFrom(int start, int step) const;
    bool isReachable(const juce::Component& component) const;

    juce::Component& root;
    std::vector<juce::Component*> components;
};

} // namespace voskar::halvix
