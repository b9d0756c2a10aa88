#pragma once

#include <functional>
#include <map>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ParameterSets.h"
#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// The dummy head's front picture with a head outline over it that the user scales by dragging in
// any direction. The value is a percentage around 100, the head of the picture. The outline shows
// only while the value changes: it fades in when a drag starts or the value is set, stays during
// the drag and for a hold time after it, then fades out, ticked by a 30 ms timer.
class ZK40Component final : public Widget<juce::Component>, public juce::Timer, public juce::SettableTooltipClient {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The percentage chosen by a drag or by setValue (then after an asynchronous notification).
        virtual void zk40ValueChanged(int percent) = 0;
    };

    // The fade's states: idle, fading in during a drag, fading in after it (or after setValue),
    // holding, fading out.
    enum FadeState { idle = 0, fadingInWhileDragging = 1, fadingIn = 2, holding = 3, fadingOut = 4 };

    static constexpr int tickMs = 30;

    explicit ZK40Component(const ZK40ParameterSet& set);
    ~ZK40Component() override;

    // Adding a listener twice or a null one does nothing.
    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // Shows the percentage and flashes the outline; listeners hear it asynchronously.
    void setValue(int percent);
    // On the slider, which takes the mouse.
    void setTooltip(const juce::String& newTooltip) override;

    // Seconds.
    void setVisibilityHoldTime(float seconds);
    void setFadeInTime(float seconds);
    void setFadeOutTime(float seconds);
    // The range r is clamped to 60..140; the value runs over 100 -/+ r / 2 and the fade stops at
    // the next tick.
    void setPercentageRange(int range);

    int getFadeState() const noexcept { return fadeState; }
    juce::Slider& getSlider() noexcept { return slider; }
    juce::Component& getOutline() noexcept { return outline; }
    // One fade step, run by the timer every tickMs.
    void timerCallback() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    class OutlineComponent final : public juce::Component {
    public:
        OutlineComponent();
        void paint(juce::Graphics& g) override;

    private:
        std::unique_ptr<juce::Drawable> drawing;
    };

    void setRange(int halfRange);
    void startFade(FadeState state);
    // Moves the outline's opacity one step towards 1 or 0; true once it got there.
    bool fadeInStep();
    bool fadeOutStep();
    void holdStep();

    juce::ListenerList<Listener> listeners;
    std::map<int, std::function<void()>> stateActions;
    juce::Slider slider;
    int fadeState = idle;
    juce::Image image;
    OutlineComponent outline;
    float visibilityHoldTime;
    float fadeInTime;
    float fadeOutTime;
    int holdTicks = 0;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZK40Component)
};

} // namespace voskar::voskUI
