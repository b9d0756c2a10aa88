#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "plugin/Processor.h"
#include "tests/plugin/MessageLoop.h"
#include "tests/plugin/ProcessorRig.h"

namespace voskar::halvix::test {

// A processor on the test machine with the preferences an editor opens with by default (all
// processors of a program share one preferences file, so each test starts from the same state).
class EditorTest : public ProcessorTest {
protected:
    EditorTest()
    {
        auto& preferences = processor.getPersistentPropertySet();
        preferences.getScaleFactor().set(1.0f);
        preferences.getTooltipsEnabled().set(true);
        preferences.getRoomViewEnabled().set(false);
    }

    std::unique_ptr<Editor> openEditor() { return std::make_unique<Editor>(processor); }
    // Stereo at 48 kHz over the tiny data folder: audio is enabled afterwards.
    void prepare() { processor.prepareToPlay(48000.0, 512); }

    Processor processor;
};

// The direct child of the main view with that component id; fails the test when there is none.
inline juce::Component& widget(MainComponent& root, const char* componentId)
{
    auto* found = root.getMainView().findChildWithID(componentId);
    EXPECT_NE(found, nullptr) << componentId;
    return found != nullptr ? *found : root.getMainView();
}

// The first component with that id anywhere below the main view (inside a channel strip, say);
// fails the test when there is none.
inline juce::Component& descendant(MainComponent& root, const char* componentId)
{
    std::function<juce::Component*(juce::Component&)> find = [&](juce::Component& parent) -> juce::Component* {
        for (auto* child : parent.getChildren()) {
            if (child->getComponentID() == componentId)
                return child;
            if (auto* found = find(*child))
                return found;
        }
        return nullptr;
    };
    auto* found = find(root.getMainView());
    EXPECT_NE(found, nullptr) << componentId;
    return found != nullptr ? *found : root.getMainView();
}

} // namespace voskar::halvix::test
