#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::halvix::test {

// A window without a display: a top-level component whose native peer is a stand-in, so that a
// press at a point travels JUCE's own route (hit testing, z-order, clicks a component does not
// take, mouse listeners) to whatever lies there, and a key goes to the focused component, as they
// would in a real window.
class PointerHarness final : public juce::Component {
public:
    // The content is not owned; it is shown at the harness's top-left corner and must outlive it.
    explicit PointerHarness(juce::Component& content)
    {
        setBounds(content.getLocalBounds());
        addAndMakeVisible(content);
        setVisible(true);
        addToDesktop(0);
    }
    ~PointerHarness() override { removeFromDesktop(); }

    // The pointer moves to a point of the harness and presses the left button there.
    void press(juce::Point<int> point)
    {
        send(point, {});
        send(point, juce::ModifierKeys::leftButtonModifier);
    }
    void release(juce::Point<int> point) { send(point, {}); }
    void click(juce::Point<int> point)
    {
        press(point);
        release(point);
    }
    // A key typed into the window, as the platform hands it to JUCE (Tab moves the focus).
    void type(const juce::KeyPress& key) { getPeer()->handleKeyPress(key); }

    juce::ComponentPeer* createNewPeer(int styleFlags, void*) override { return new StandInPeer(*this, styleFlags); }

private:
    void send(juce::Point<int> point, juce::ModifierKeys buttons)
    {
        getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, point.toFloat(), buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
    }

    // Keeps the bounds it is given and draws nowhere.
    class StandInPeer final : public juce::ComponentPeer {
    public:
        StandInPeer(juce::Component& component, int styleFlags) : ComponentPeer(component, styleFlags) {}

        void* getNativeHandle() const override { return nullptr; }
        void setVisible(bool) override {}
        void setTitle(const juce::String&) override {}
        void setBounds(const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
        juce::Rectangle<int> getBounds() const override { return bounds; }
        juce::Point<float> localToGlobal(juce::Point<float> point) override { return point + bounds.getPosition().toFloat(); }
        juce::Point<float> globalToLocal(juce::Point<float> point) override { return point - bounds.getPosition().toFloat(); }
        void setMinimised(bool) override {}
        bool isMinimised() const override { return false; }
        void setFullScreen(bool) override {}
        bool isFullScreen() const override { return false; }
        void setIcon(const juce::Image&) override {}
        bool contains(juce::Point<int> point, bool) const override { return bounds.withZeroOrigin().contains(point); }
        OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
        juce::BorderSize<int> getFrameSize() const override { return {}; }
        bool setAlwaysOnTop(bool) override { return true; }
        void toFront(bool) override {}
        void toBehind(juce::ComponentPeer*) override {}
        bool isFocused() const override { return true; }
        void grabFocus() override {}
        void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}
        void repaint(const juce::Rectangle<int>&) override {}
        void performAnyPendingRepaintsNow() override {}
        void setAlpha(float) override {}
        juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }

    private:
        juce::Rectangle<int> bounds;
    };
};

} // namespace voskar::halvix::test
