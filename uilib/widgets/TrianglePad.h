#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/widgets/Widget.h"

namespace voskar::voskUI {

// The circle a user drags within a triangle. It covers its pad and takes the pad's mouse input;
// positions are in the pad's coordinates and reach listeners normalised to -1..1.
class TrianglePadCursor final : public Widget<juce::Component>, public juce::TooltipClient {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // u across the triangle at the cursor's height, v from the apex (-1) to the base (1).
        virtual void trianglePadPositionChanged(float u, float v) = 0;
        virtual void trianglePadDragStarted() = 0;
        virtual void trianglePadDragEnded() = 0;
    };

    // The outline is owned by the caller and outlives the cursor.
    explicit TrianglePadCursor(const juce::Path* triangle);

    // Adding a listener twice or a null one does nothing; listeners are called in the order they
    // were added and may remove themselves while called.
    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // The tooltip of the pad beneath, since the cursor takes the mouse over all of it.
    juce::String getTooltip() override;

    // The position as listeners hear it.
    juce::Point<float> getNormalisedPosition() const;
    // The outer ring's radius; the centre dot's radius follows it.
    void setRadius(float newRadius);

private:
    void enabledMouseDown(const juce::MouseEvent& event) override;
    bool hasTriangle() const;
    bool grabs(juce::Point<float> point) const { return point.getDistanceFrom(position) <= radius; }
    void startDrag();
    template <class Callback>
    void notify(Callback&& callback);

    const juce::Path* triangle;
    juce::Point<float> position;
    juce::Point<float> dragOffset;
    float radius = 7.5f;
    float innerRadius = 2.7f;
    // When a drag leaves the triangle, the system pointer follows the cursor onto its edge.
    const bool movePointerToCursor = true;
    bool dragging = false;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrianglePadCursor)
};

// A two-dimensional controller: a triangle drawing with a cursor dragged within it. A pad of
// 16 pixels or less in either direction has no triangle and ignores presses, as does a disabled
// pad.
class TrianglePad final : public juce::Component, public TrianglePadCursor::Listener, public juce::SettableTooltipClient {
public:
    // The micro variant draws the 228 by 204 picture, the other the 222 by 196 one.
    explicit TrianglePad(bool micro);
    ~TrianglePad() override;

    // The receivers of the cursor's calls; they behave as the cursor's own list.
    void addListener(TrianglePadCursor::Listener* listener);
    void removeListener(TrianglePadCursor::Listener* listener);

    void resized() override;

    const juce::Path& getTriangle() const noexcept { return triangle; }
    TrianglePadCursor& getCursor() noexcept { return cursor; }

    void trianglePadPositionChanged(float u, float v) override;
    void trianglePadDragStarted() override;
    void trianglePadDragEnded() override;

private:
    template <class Callback>
    void forward(Callback&& callback);

    // Empty when the picture does not parse; the cursor works all the same.
    std::unique_ptr<juce::Drawable> drawable;
    juce::Path triangle;
    TrianglePadCursor cursor{&triangle};
    juce::Rectangle<int> padArea;
    juce::ListenerList<TrianglePadCursor::Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TrianglePad)
};

} // namespace voskar::voskUI
