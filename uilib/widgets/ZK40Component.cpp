/*
 * An invisible slider takes the mouse while an outline, scaled from the slider's value, is drawn
 * over a picture. A value change reaches onValueChange, which restarts the hold count, rescales
 * the outline through resized and then tells the listeners. startFade sets the fade state and
 * starts the timer, and each tick runs the action stateActions holds for that state. Idle stops
 * the timer, so a new fade has to begin with startFade.
 */
#include "uilib/widgets/ZK40Component.h"

#include <algorithm>
#include <cmath>

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {
namespace {

constexpr int referencePercent = 100;
// A constructor range below 2 would leave no range at all.
constexpr int fallbackRange = 60;
constexpr int minimumRange = 60;
constexpr int maximumRange = 140;

// JUCE keeps a component's alpha in steps of 1/255, and the outline's alpha is all the fade
// remembers: a smaller step would never move it. A time that is not positive completes at once.
float fadeStep(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        return 1.0f;
    // A 0.3 s fade gives 30 / 300 = 0.1, about ten ticks; above 7.65 s the 1/255 floor keeps it
    // from getting slower.
    return std::max(1.0f / 255.0f, static_cast<float>(ZK40Component::tickMs) / (seconds * 1000.0f));
}

} // namespace

ZK40Component::OutlineComponent::OutlineComponent() : drawing(createEmbeddedDrawable("zk40FrontOutline_svg")) {}

void ZK40Component::OutlineComponent::paint(juce::Graphics& g)
{
    if (drawing != nullptr)
        drawing->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

ZK40Component::ZK40Component(const ZK40ParameterSet& set)
    : slider("Plus-Minus Percentage Range Slider"), image(getEmbeddedImage("ZK40_front_png")),
      visibilityHoldTime(set.visibilityHoldTime), fadeInTime(set.fadeInTime), fadeOutTime(set.fadeOutTime)
{
    stateActions = {
        {idle, [this] { stopTimer(); }},
        {fadingInWhileDragging,
         [this] {
             if (fadeInStep())
                 fadeState = fadingIn;
         }},
        {fadingIn,
         [this] {
             if (fadeInStep())
                 fadeState = holding;
         }},
        {holding, [this] { holdStep(); }},
        {fadingOut,
         [this] {
             if (fadeOutStep()) {
                 fadeState = idle;
                 stopTimer();
             }
         }},
    };

    // Clicks fall through the outline; the slider, added later and so on top, takes them although
    // its alpha is 0.
    outline.setInterceptsMouseClicks(false, false);
    outline.setAlpha(0.0f);
    addAndMakeVisible(outline);

    slider.setAlpha(0.0f);
    slider.setSliderSnapsToMousePosition(false);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    // The range comes first: the slider's default range of 0 to 10 would clamp the 100 set next.
    // An odd 61 gives 70 to 130.
    setRange((set.percentageRange < 2 ? fallbackRange : set.percentageRange) / 2);
    slider.setValue(referencePercent, juce::dontSendNotification);
    slider.onDragStart = [this] {
        dragging = true;
        startFade(fadingInWhileDragging);
    };
    slider.onDragEnd = [this] {
        dragging = false;
        // A drag that ends before the outline is fully shown lets the fade-in finish; otherwise
        // holdStep can start counting, now that dragging is false.
        fadeState = fadeState == fadingInWhileDragging ? fadingIn : holding;
    };
    slider.onValueChange = [this] {
        holdTicks = 0;
        resized();
        const auto percent = static_cast<int>(std::lround(slider.getValue()));
        internal::callInRegistrationOrder(*this, listeners,
                                          [percent](Listener& listener) { listener.zk40ValueChanged(percent); });
    };
    addAndMakeVisible(slider);
}

ZK40Component::~ZK40Component()
{
    // Members are destroyed before the Timer base, so ticks must end while stateActions and
    // outline still exist.
    stopTimer();
}

void ZK40Component::addListener(Listener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void ZK40Component::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void ZK40Component::setValue(int percent)
{
    if (slider.getValue() == percent)
        return;
    slider.setValue(percent, juce::sendNotificationAsync);
    // At full opacity already, the next tick's fade-in step completes at once and moves on to
    // holding.
    outline.setAlpha(1.0f);
    holdTicks = 0;
    startFade(fadingIn);
}

void ZK40Component::setTooltip(const juce::String& newTooltip)
{
    slider.setTooltip(newTooltip);
}

void ZK40Component::setVisibilityHoldTime(float seconds)
{
    visibilityHoldTime = seconds;
}

void ZK40Component::setFadeInTime(float seconds)
{
    fadeInTime = seconds;
}

void ZK40Component::setFadeOutTime(float seconds)
{
    fadeOutTime = seconds;
}

void ZK40Component::setPercentageRange(int range)
{
    fadeState = idle;
    // 75 is halved to 37 and gives 63 to 137; 200 is clamped to 140 and gives 30 to 170.
    setRange(std::clamp(range, minimumRange, maximumRange) / 2);
}

void ZK40Component::setRange(int halfRange)
{
    // Whole steps on whole bounds: an odd range split in halves would put every value on a .5.
    slider.setRange(referencePercent - halfRange, referencePercent + halfRange, 1.0);
}

void ZK40Component::startFade(FadeState state)
{
    fadeState = state;
    startTimer(tickMs);
}

void ZK40Component::timerCallback()
{
    if (const auto action = stateActions.find(fadeState); action != stateActions.end())
        action->second();
}

bool ZK40Component::fadeInStep()
{
    const auto alpha = std::min(1.0f, outline.getAlpha() + fadeStep(fadeInTime));
    outline.setAlpha(alpha);
    outline.repaint();
    return alpha >= 1.0f;
}

bool ZK40Component::fadeOutStep()
{
    const auto alpha = std::max(0.0f, outline.getAlpha() - fadeStep(fadeOutTime));
    outline.setAlpha(alpha);
    outline.repaint();
    return alpha <= 0.0f;
}

void ZK40Component::holdStep()
{
    if (dragging)
        return;
    ++holdTicks;
    // A hold time of 2 gives 60, so the 61st tick starts the fade-out; NaN or a negative time lets
    // the first tick do so.
    if (internal::truncateToInt(visibilityHoldTime * 30.0f) < holdTicks) {
        holdTicks = 0;
        outline.repaint();
        fadeState = fadingOut;
    }
}

void ZK40Component::resized()
{
    const auto bounds = getLocalBounds();
    slider.setBounds(bounds);
    const auto value = slider.getValue();
    const auto maximum = slider.getMaximum();
    // The outline fills the widget at the maximum: with a maximum of 130 and a width of 260, value
    // 100 gives a width of 200.
    outline.setSize(std::max(0, static_cast<int>(std::lround(bounds.getWidth() / maximum * value))),
                    std::max(0, static_cast<int>(std::lround(bounds.getHeight() / maximum * value))));
    outline.setCentrePosition(bounds.getX() + bounds.getWidth() / 2, bounds.getY() + bounds.getHeight() / 2);
}

void ZK40Component::paint(juce::Graphics& g)
{
    if (!image.isValid())
        return;
    // The picture keeps the reference head's size; the outline scales with the value.
    const auto bounds = getLocalBounds().toFloat();
    // Matches the outline at value 100: with a maximum of 130, a width of 260 gives a picture 200
    // wide.
    const auto scale = static_cast<float>(referencePercent / slider.getMaximum());
    g.drawImage(image, bounds.withSizeKeepingCentre(bounds.getWidth() * scale, bounds.getHeight() * scale),
                juce::RectanglePlacement::stretchToFit);
}

} // namespace voskar::voskUI
