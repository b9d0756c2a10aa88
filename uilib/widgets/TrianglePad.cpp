/*
 * Lets the user drag a ring inside a triangle and reports its place as two values from -1 to 1.
 * The pad computes the triangle's outline on every resize and stretches its cursor component over
 * its whole area, so both work in the same coordinates. The cursor reads that outline through a
 * pointer, turns mouse events into a position and notifies its listeners. The pad is one of these
 * and passes the calls on to its own list. A drag runs from trianglePadDragStarted through
 * position changes to trianglePadDragEnded.
 */
#include "uilib/widgets/TrianglePad.h"

#include <algorithm>
#include <cmath>

#include "uilib/media/EmbeddedMedia.h"

namespace voskar::voskUI {
namespace {

constexpr int margin = 8;
// How far outside the outline a point still counts as inside, and how finely the nearest point
// of the outline is searched.
constexpr float containmentTolerance = 1.0f;
constexpr float nearestPointTolerance = 0.6f;
// The ring's radius per pixel of the pad's width, and the dot's per pixel of the ring's radius.
constexpr float radiusPerWidth = 0.032894738f;
constexpr float innerRadiusPerRadius = 0.36f;

} // namespace

TrianglePadCursor::TrianglePadCursor(const juce::Path* outline) : triangle(outline) {}

void TrianglePadCursor::addListener(Listener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void TrianglePadCursor::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

template <class Callback>
void TrianglePadCursor::notify(Callback&& callback)
{
    internal::callInRegistrationOrder(*this, listeners, std::forward<Callback>(callback));
}

bool TrianglePadCursor::hasTriangle() const
{
    // An empty outline has no normalised positions: they would divide by its zero size.
    return !triangle->getBounds().isEmpty();
}

// The flag is what lets mouseDrag and mouseUp act. The system pointer stays hidden until mouseUp,
// with the ring standing in for it.
void TrianglePadCursor::startDrag()
{
    dragging = true;
    setMouseCursor(juce::MouseCursor::NoCursor);
}

// A press inside the triangle but off the ring makes the ring jump there; a press on the ring
// picks it up where it is. Listeners hear the start before the first position, so they can open a
// gesture before any value changes.
void TrianglePadCursor::enabledMouseDown(const juce::MouseEvent& event)
{
    if (!hasTriangle())
        return;
    const auto press = event.position;
    if (triangle->contains(press, containmentTolerance)) {
        startDrag();
        const auto grabbed = grabs(press);
        // Keeps the ring from jumping to the pointer when caught off-centre. With the ring at
        // (100, 80) and a press at (103, 82) the offset is (-3, -2), so a drag to (113, 92) puts
        // the ring at (110, 90).
        dragOffset = grabbed ? position - press : juce::Point<float>();
        notify([](Listener& listener) { listener.trianglePadDragStarted(); });
        if (!grabbed) {
            position = press;
            const auto normalised = getNormalisedPosition();
            notify([normalised](Listener& listener) { listener.trianglePadPositionChanged(normalised.x, normalised.y); });
            repaint();
        }
    } else if (grabs(press)) {
        // The cursor sits on the edge and the press caught its outer part.
        startDrag();
        notify([](Listener& listener) { listener.trianglePadDragStarted(); });
    }
}

void TrianglePadCursor::mouseDrag(const juce::MouseEvent& event)
{
    if (!dragging || !isEnabled() || !hasTriangle())
        return;
    const auto target = dragOffset + event.position;
    if (triangle->contains(target, containmentTolerance)) {
        position = target;
    } else {
        // Outside the outline the ring slides along the edge: the call writes the nearest point
        // straight into position.
        triangle->getNearestPoint(target, position, {}, nearestPointTolerance);
        // The pointer is moved onto the ring below, so from here on the two coincide and the old
        // offset would push the ring away from it.
        dragOffset = {};
        if (movePointerToCursor)
            juce::Desktop::setMousePosition(localPointToGlobal(position).roundToInt());
    }
    // Listeners are told on each drag event handled here, even if the ring, held at the edge, has
    // not moved.
    const auto normalised = getNormalisedPosition();
    notify([normalised](Listener& listener) { listener.trianglePadPositionChanged(normalised.x, normalised.y); });
    repaint();
}

void TrianglePadCursor::mouseUp(const juce::MouseEvent&)
{
    // Only a drag that started ends: a press that was ignored has nothing to end.
    if (!dragging)
        return;
    // Cleared before the listeners are called, so they find the drag already over. There is no
    // check for isEnabled: a pad disabled in mid-drag still ends it and gets its pointer back.
    dragging = false;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    notify([](Listener& listener) { listener.trianglePadDragEnded(); });
}

void TrianglePadCursor::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::white);
    g.drawEllipse(position.x - radius, position.y - radius, 2.0f * radius, 2.0f * radius, 1.0f);
    g.fillEllipse(position.x - innerRadius, position.y - innerRadius, 2.0f * innerRadius, 2.0f * innerRadius);
}

juce::String TrianglePadCursor::getTooltip()
{
    if (auto* client = dynamic_cast<juce::TooltipClient*>(getParentComponent()))
        return client->getTooltip();
    return {};
}

// The height fraction v runs from 0 at the apex to 1 at the base, and the triangle is v times its
// base wide there, hence the division. For bounds at (10, 20) of 200 by 100 and a position of
// (135, 70), v is 0.5 and u is (2 * 125 / 200 - 1) / 0.5 = 0.5, which gives (0.5, 0).
juce::Point<float> TrianglePadCursor::getNormalisedPosition() const
{
    if (!hasTriangle())
        return {};
    const auto bounds = triangle->getBounds();
    // The lower limit keeps the division by v finite at the apex and just above it.
    const auto v = std::max((position.y - bounds.getY()) / bounds.getHeight(), 0.000001f);
    const auto u = (2.0f * (std::trunc(position.x) - bounds.getX()) / bounds.getWidth() - 1.0f) / v;
    // The clamps are needed because a position may lie up to the containment tolerance outside the
    // outline, and because dividing by a small v magnifies tiny offsets near the apex.
    return {std::clamp(u, -1.0f, 1.0f), std::clamp(2.0f * v - 1.0f, -1.0f, 1.0f)};
}

// Does not repaint; the pad does so after a resize. A radius of 7.5 gives a dot of 2.7.
void TrianglePadCursor::setRadius(float newRadius)
{
    radius = newRadius;
    innerRadius = newRadius * innerRadiusPerRadius;
}

TrianglePad::TrianglePad(bool micro) : drawable(createEmbeddedDrawable(micro ? "triangle_micro_svg" : "triangle_svg"))
{
    if (drawable != nullptr) {
        // Caches the rendered picture, so that moving the ring above it does not draw the vector
        // shapes anew each time.
        drawable->setBufferedToImage(true);
        addAndMakeVisible(*drawable);
    }
    cursor.addListener(this);
    // Added after the picture so that it lies on top, where it is seen and gets the mouse.
    addAndMakeVisible(cursor);
}

TrianglePad::~TrianglePad()
{
    cursor.removeListener(this);
}

void TrianglePad::addListener(TrianglePadCursor::Listener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void TrianglePad::removeListener(TrianglePadCursor::Listener* listener)
{
    listeners.remove(listener);
}

void TrianglePad::resized()
{
    const auto bounds = getLocalBounds();
    // Each margin is cut to the space left, so the area cannot turn negative: at a width of 12 the
    // left margin takes 8, the right one the remaining 4, and the width is 0.
    const auto left = std::min(bounds.getWidth(), margin);
    const auto top = std::min(bounds.getHeight(), margin);
    padArea = {bounds.getX() + left, bounds.getY() + top,
               bounds.getWidth() - left - std::min(bounds.getWidth() - left, margin),
               bounds.getHeight() - top - std::min(bounds.getHeight() - top, margin)};

    if (drawable != nullptr) {
        // A transform onto an empty area would not be invertible.
        drawable->setVisible(!padArea.isEmpty());
        if (!padArea.isEmpty())
            drawable->setTransformToFit(padArea.toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    // The outline is computed from these proportions and not read from the picture, so a picture
    // of another shape needs other factors. A pad of 216 by 116 has an area of 200 by 100, which
    // gives a base of 184.4 from x 17.2, an altitude of 90 and an apex at y 10.8.
    const auto width = static_cast<float>(padArea.getWidth());
    const auto height = static_cast<float>(padArea.getHeight());
    const auto base = 0.922f * width;
    const auto altitude = 0.9f * height;
    const auto left0 = (width - base) / 1.91f + static_cast<float>(margin) + 1.0f;
    const auto apex = (height - altitude) / 2.0f - 0.022f * height + static_cast<float>(margin);
    // Refilled in place, since the cursor holds a pointer to this very path. An empty area gives
    // an outline without width or height, which the cursor takes as no triangle.
    triangle.clear();
    triangle.addTriangle(left0, apex + altitude, left0 + base, apex + altitude, left0 + base / 2.0f, apex);

    // Scales with the full width, margins included: 228 pixels give a radius of 7.5.
    cursor.setRadius(static_cast<float>(bounds.getWidth()) * radiusPerWidth);
    cursor.setBounds(bounds);
    cursor.repaint();
}

template <class Callback>
void TrianglePad::forward(Callback&& callback)
{
    internal::callInRegistrationOrder(*this, listeners, std::forward<Callback>(callback));
}

void TrianglePad::trianglePadPositionChanged(float u, float v)
{
    forward([u, v](TrianglePadCursor::Listener& listener) { listener.trianglePadPositionChanged(u, v); });
}

void TrianglePad::trianglePadDragStarted()
{
    forward([](TrianglePadCursor::Listener& listener) { listener.trianglePadDragStarted(); });
}

void TrianglePad::trianglePadDragEnded()
{
    forward([](TrianglePadCursor::Listener& listener) { listener.trianglePadDragEnded(); });
}

} // namespace voskar::voskUI
