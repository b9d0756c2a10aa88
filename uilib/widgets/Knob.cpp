/*
 * Implements two rotary controls and the looks that paint them. Knob takes settings in percent and
 * degrees, converts them to fractions and radians and stores most of them in its look, which
 * limits many of them to usable ranges. A repaint then layers the disc, the segmented track, the
 * value arc, the inward dividers and finally a turned cap or a needle. Changes that affect the
 * number go through updateText instead, which leads back to getTextFromValue. RotarySlider is
 * independent of Knob: it has no text box and draws a plain track, a value arc starting at zero
 * and a round thumb.
 */
#include "uilib/widgets/Knob.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "uilib/media/EmbeddedMedia.h"
#include "uilib/widgets/NumberFormat.h"

namespace voskar::voskUI {
namespace {

// These are the angles that rotaryRadians gives for -180 and 180 degrees; drawInwardDividers
// compares against them to recognise a closed circle.
constexpr float fullCircleStart = juce::MathConstants<float>::pi;
constexpr float fullCircleEnd = 3.0f * juce::MathConstants<float>::pi;

std::uint64_t atLeastOne(std::uint64_t count) noexcept
{
    // Counts are used as divisors, so 0 is raised to 1.
    return std::max<std::uint64_t>(count, 1);
}

// Degrees from twelve o'clock to JUCE's rotary radians, which must not be negative: shifted by a
// full turn, so -135 .. 135 becomes 5/4 pi .. 11/4 pi. Angles past half a turn either way are
// clamped to it, and NaN becomes the given default.
float rotaryRadians(float degrees, float defaultDegrees) noexcept
{
    // NaN has to be replaced before the clamp, which would pass it through. Infinities may remain
    // here; the clamp turns them into half a turn.
    const auto finite = std::isnan(degrees) ? defaultDegrees : degrees;
    return juce::degreesToRadians(std::clamp(finite, -180.0f, 180.0f)) + juce::MathConstants<float>::twoPi;
}

// "-0.00" and "-0" become "0.00" and "0": a value that rounds to zero shows no sign.
std::string withoutNegativeZero(std::string text)
{
    // The search starts after the sign and looks for any character other than 0 or a point:
    // "-0.05" finds the 5 and keeps its sign.
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

// A filled rectangle pointing from the rim (offset -radius on the y axis) towards the centre,
// turned by angle about the centre.
void fillSpoke(juce::Graphics& g, juce::Point<float> centre, float radius, float thickness, float length, float angle)
{
    juce::Path spoke;
    // Thickness and length are fractions of the radius: radius 50, thickness 0.1 and length 0.4
    // give a bar 5 wide and 20 long, from y = -50 to -30. It is built around the origin so that
    // the rotation turns it about the centre before it is moved into place.
    spoke.addRectangle(-radius * thickness / 2.0f, -radius, radius * thickness, radius * length);
    g.fillPath(spoke, juce::AffineTransform::rotation(angle).translated(centre));
}

} // namespace

// The cap drawing is created even when it is not shown, so setShowDrawableKnob can switch it on
// later without loading anything.
KnobLookAndFeel::KnobLookAndFeel(float fontBodyHeight, float fillbarThickness, juce::Colour background,
                                 std::size_t decimalCount, bool showDrawable)
    : SliderLookAndFeel(fontBodyHeight, fillbarThickness, decimalCount), backgroundColor(background),
      knobDrawable(createEmbeddedDrawable("virelanKnob_svg")), showDrawableKnob(showDrawable)
{
}

void KnobLookAndFeel::setSegmentCount(std::uint64_t count) noexcept
{
    segmentCount = atLeastOne(count);
}

void KnobLookAndFeel::setInwardSegmentCount(std::uint64_t count) noexcept
{
    inwardSegmentCount = atLeastOne(count);
}

void KnobLookAndFeel::setNeedleThickness(float fraction) noexcept
{
    // Takes a fraction of the radius, not a percentage; Knob divides by 100 before calling this
    // and the similar setters below.
    needleThickness = std::clamp(fraction, 0.0f, 1.0f);
}

void KnobLookAndFeel::setNeedleLength(float fraction) noexcept
{
    needleLength = std::clamp(fraction, 0.0f, 1.0f);
}

void KnobLookAndFeel::setInwardSegmentDividerThickness(float fraction) noexcept
{
    inwardSegmentDividerThickness = std::clamp(fraction, 0.0f, 1.0f);
}

void KnobLookAndFeel::setInwardSegmentDividerLength(float fraction) noexcept
{
    inwardSegmentDividerLength = std::clamp(fraction, 0.0f, 1.0f);
}

void KnobLookAndFeel::setOrigin(float fraction) noexcept
{
    // A fraction of the sweep from start to end angle: with a symmetric sweep, 0.5 puts the origin
    // at twelve o'clock.
    origin = std::clamp(fraction, 0.0f, 1.0f);
}

// Builds the part of a segmented ring that lies between from and to, which may come in either
// order. The segment grid depends on the full sweep alone, so a value arc lines up with the track
// beneath it. With a sweep of 0 to 4 in 4 segments and a span of 0.5 to 2.5, segment 0 is cut to
// start at 0.5, segment 1 is whole, segment 2 ends at 2.5 and segment 3 is left out.
juce::Path KnobLookAndFeel::segmentedArc(juce::Point<float> centre, float radius, float startAngle, float endAngle,
                                         std::uint64_t count, float from, float to)
{
    juce::Path arc;
    const auto n = atLeastOne(count);
    const auto width = (endAngle - startAngle) / static_cast<float>(n);
    const auto low = std::min(from, to);
    const auto high = std::max(from, to);
    const auto addSegment = [&](std::uint64_t i) {
        const auto index = static_cast<float>(i);
        // The gap is left out at the two outer ends, so the ring reaches the exact start and end
        // angles; neighbouring segments are two gaps apart.
        const auto start = startAngle + index * width + (i > 0 ? segmentGap : 0.0f);
        const auto end = startAngle + (index + 1.0f) * width - (i + 1 < n ? segmentGap : 0.0f);
        // A segment narrower than its gaps is empty, as is one outside the span.
        const auto clippedStart = std::max(start, low);
        const auto clippedEnd = std::min(end, high);
        if (clippedStart < clippedEnd)
            arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, clippedStart, clippedEnd, true);
    };
    // Inner segments are two gaps narrower than the width, so once the width is no more than two
    // gaps only the first and the last can show anything.
    if (width > 2.0f * segmentGap) {
        // The width test also bounds this loop: it runs only while each segment is wider than two
        // gaps, so a huge count cannot make it long.
        for (std::uint64_t i = 0; i < n; ++i)
            addSegment(i);
    } else {
        // The first and last segments have a gap on one side only, so they can still show when the
        // inner ones have vanished.
        addSegment(0);
        if (n > 1)
            addSegment(n - 1);
    }
    return arc;
}

void KnobLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float startAngle, float endAngle, juce::Slider& slider)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // fillbarThickness is a percentage of the width: 10 on a knob 100 wide gives a ring 10 thick.
    const auto thickness = w * fillbarThickness / 100.0f;

    // An inset of 0.94 ring widths lets the disc reach slightly under the ring, so no seam shows
    // between them. With a ring of 10 on a 100 by 100 knob, the disc has radius 40.6 and the
    // ring's inner edge is at 40.
    const juce::Rectangle<float> background(static_cast<float>(x) + 0.94f * thickness, static_cast<float>(y) + 0.94f * thickness,
                                            std::max(w - 1.88f * thickness, 0.0f), std::max(h - 1.88f * thickness, 0.0f));
    g.setColour(backgroundColor);
    g.fillEllipse(background);
    if (const auto border = internal::drawnLength(borderThickness, std::min(background.getWidth(), background.getHeight()) / 2.0f);
        border > 0.0f) {
        // Moving the outline in by half its width keeps the border inside the disc's edge.
        const auto half = border / 2.0f;
        g.setColour(borderColor);
        g.drawEllipse(background.getX() + half, background.getY() + half, background.getWidth() - border,
                      background.getHeight() - border, border);
    }

    // The radius is that of the stroke's middle line: 50 - 5 = 45 for the same knob, so the ring
    // covers 40 to 50 and just touches the bounds.
    const auto radius = std::min(w, h) / 2.0f - thickness / 2.0f;
    const juce::Point<float> centre(static_cast<float>(x + width / 2), static_cast<float>(y + height / 2));
    // Butt ends stop exactly at the segment angles; square or rounded ends would run on by half
    // the thickness and eat into the gaps.
    const juce::PathStrokeType stroke(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

    g.setColour(fillbarBackgroundColor);
    g.strokePath(segmentedArc(centre, radius, startAngle, endAngle, segmentCount, startAngle, endAngle), stroke);

    const auto enabled = slider.isEnabled();
    g.setGradientFill(juce::ColourGradient(enabled ? color1 : color1.withAlpha(disabledAlpha), 0.0f, h / 2.0f,
                                           enabled ? color2 : color2.withAlpha(disabledAlpha), w, h / 2.0f, false));
    // A sliderPos of 0.5 on a sweep of 5/4 pi to 11/4 pi gives 2 pi, which is twelve o'clock.
    const auto valueAngle = startAngle + (endAngle - startAngle) * sliderPos;
    const auto originAngle = startAngle + (endAngle - startAngle) * origin;
    // The arc runs from the origin to the value on either side: origin 0.5 and position 0.25 fill
    // the second quarter of the sweep.
    g.strokePath(segmentedArc(centre, radius, startAngle, endAngle, segmentCount, originAngle, valueAngle), stroke);

    drawInwardDividers(g, centre, std::min(w, h) / 2.0f - thickness, startAngle, endAngle);

    if (showDrawableKnob) {
        if (knobDrawable == nullptr)
            return;
        const juce::Rectangle<float> cap(static_cast<float>(x) + 0.14f * w, static_cast<float>(y) + 0.14f * h,
                                         std::max(0.72f * w, 0.0f), std::max(0.72f * h, 0.0f));
        // Restores the transform afterwards, so the rotation does not affect later drawing.
        const juce::Graphics::ScopedSaveState state(g);
        // At twelve o'clock the angle is a full turn and the cap appears unrotated, so its artwork
        // has to point upwards.
        g.addTransform(juce::AffineTransform::rotation(valueAngle, cap.getCentreX(), cap.getCentreY()));
        // The cap is drawn for a disabled knob too, whereas the needle below is left out.
        knobDrawable->drawWithin(g, cap, juce::RectanglePlacement::centred, 1.0f);
    } else if (enabled) {
        g.setColour(juce::Colour(needleColour));
        fillSpoke(g, centre, std::min(w, h) / 2.0f, needleThickness, needleLength, valueAngle);
    }
}

void KnobLookAndFeel::drawInwardDividers(juce::Graphics& g, juce::Point<float> centre, float innerRadius, float startAngle,
                                         float endAngle) const
{
    // Written as a negated comparison so that a NaN radius also returns here.
    if (inwardSegmentDividerLength == 0.0f || inwardSegmentDividerThickness == 0.0f || !(innerRadius > 0.0f))
        return;
    g.setColour(inwardSegmentDividerColor);

    // More dividers than pixels along the inner circle draw a solid band; at most one per pixel
    // of that arc draws the same band in bounded time.
    const auto span = endAngle - startAngle;
    // A sweep of 3/2 pi at radius 40 is about 188.5 pixels long, giving 189, so a count of 1000 is
    // cut to 189. The minimum of 1 keeps the division by segments valid when the sweep is empty.
    const auto pixels = std::max(std::ceil(std::abs(span) * innerRadius), 1.0f);
    const auto segments =
        static_cast<float>(inwardSegmentCount) > pixels ? static_cast<std::uint64_t>(pixels) : inwardSegmentCount;
    const auto fullCircle = startAngle == fullCircleStart && endAngle == fullCircleEnd;
    // On a closed circle the last divider would fall on the first. An open sweep needs one more
    // divider than segments: 4 segments have 5 edges.
    const auto dividers = fullCircle ? segments : segments + 1;
    for (std::uint64_t i = 0; i < dividers; ++i)
        fillSpoke(g, centre, innerRadius, inwardSegmentDividerThickness, inwardSegmentDividerLength,
                  startAngle + static_cast<float>(i) * span / static_cast<float>(segments));
}

juce::Slider::SliderLayout KnobLookAndFeel::getSliderLayout(juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    // The text box lies centred over the dial, which keeps the full bounds: a 100 by 100 knob gets
    // a 70 by 30 box at (15, 35).
    const auto boxWidth = static_cast<int>(bounds.getWidth() * 0.7);
    const auto boxHeight = static_cast<int>(bounds.getHeight() * 0.3);
    return {bounds, {bounds.getX() + (bounds.getWidth() - boxWidth) / 2, bounds.getY() + (bounds.getHeight() - boxHeight) / 2,
                     boxWidth, boxHeight}};
}

Knob::Knob(const KnobParameterSet& set)
    : Slider(std::make_unique<KnobLookAndFeel>(set.fontBodyHeight, set.fillbarThickness, set.backgroundColor, set.decimalCount,
                                               set.showDrawableKnob)),
      unit(set.unit)
{
    // Kilo units and digits live in the look, which hands them to every value label it makes.
    lookAndFeel->setShowKiloUnits(set.showKiloUnits);
    lookAndFeel->setNumberOfDigits(set.numberOfDigits);
    setLookAndFeel(lookAndFeel.get());
    setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    setStartAndEndAngle(set.startAngle, set.endAngle);
    // An interval of 0 makes the value continuous.
    setRange(0.0, 99999.0, 0.0);
    // The modifier also makes a single click with Alt held return the value to 0.
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);

    lookAndFeel->setFillbarBackgroundColor(set.fillbarBackgroundColor);
    lookAndFeel->setSegmentCount(set.segmentCount);
    lookAndFeel->setInwardSegmentCount(set.inwardSegmentCount);
    lookAndFeel->setColors(set.color1, set.color2);
    // Settings given in percent are divided by 100 here, just as in the public setters; 50 becomes
    // 0.5.
    lookAndFeel->setOrigin(set.origin / 100.0f);
    lookAndFeel->setBorderColor(set.borderColor);
    lookAndFeel->setBorderThickness(set.borderThickness);
    lookAndFeel->setTextColor(set.textColor);
    lookAndFeel->setInwardSegmentDividerColor(set.inwardSegmentDividerColor);
    lookAndFeel->setNeedleThickness(set.needleThickness / 100.0f);
    lookAndFeel->setNeedleLength(set.needleLength / 100.0f);
    lookAndFeel->setInwardSegmentDividerThickness(set.inwardSegmentDividerThickness / 100.0f);
    lookAndFeel->setInwardSegmentDividerLength(set.inwardSegmentDividerLength / 100.0f);
    lookAndFeel->setHighlightColor(set.highlightColor);
    lookAndFeel->setCaretColor(set.caretColor);
}

juce::String Knob::getTextFromValue(double value)
{
    // Both limits are applied before the narrowing casts, as a large count would otherwise wrap:
    // 2^32 would become 0 as a 32-bit unsigned.
    const auto text =
        lookAndFeel->getShowKiloUnits()
            ? formatKilo(value, static_cast<unsigned>(std::min<std::size_t>(lookAndFeel->getNumberOfDigits(),
                                                                             std::numeric_limits<unsigned>::max())))
            : formatFixed(value, static_cast<int>(std::min<std::size_t>(lookAndFeel->getDecimalCount(), maxFormatDecimals)));
    // The sign is removed before the unit is added, because the unit's letters would make a zero
    // look like a nonzero number. The unit is read as UTF-8, so symbols outside ASCII work.
    return juce::String::fromUTF8((withoutNegativeZero(text) + unit).c_str());
}

void Knob::mouseDoubleClick(const juce::MouseEvent& event)
{
    openEditorOrReturnOnDoubleClick(event);
}

void Knob::setTextColor(const juce::Colour& colour)
{
    lookAndFeel->setTextColor(colour);
}

void Knob::setBackgroundColor(juce::Colour colour)
{
    lookAndFeel->setBackgroundColor(colour);
    repaint();
}

void Knob::setBorderColor(juce::Colour colour)
{
    lookAndFeel->setBorderColor(colour);
    repaint();
}

void Knob::setBorderThickness(float pixels)
{
    lookAndFeel->setBorderThickness(pixels);
    repaint();
}

void Knob::setFillbarBackgroundColor(juce::Colour colour)
{
    lookAndFeel->setFillbarBackgroundColor(colour);
    repaint();
}

void Knob::setInwardSegmentCount(std::uint64_t count)
{
    lookAndFeel->setInwardSegmentCount(count);
    repaint();
}

void Knob::setInwardSegmentDividerColor(juce::Colour colour)
{
    lookAndFeel->setInwardSegmentDividerColor(colour);
    repaint();
}

void Knob::setInwardSegmentDividerLength(float percent)
{
    lookAndFeel->setInwardSegmentDividerLength(percent / 100.0f);
    repaint();
}

void Knob::setInwardSegmentDividerThickness(float percent)
{
    lookAndFeel->setInwardSegmentDividerThickness(percent / 100.0f);
    repaint();
}

void Knob::setNumberOfDigits(std::uint64_t count)
{
    lookAndFeel->setNumberOfDigits(count);
    // The setting changes the value's text, so the text is rebuilt; repainting the dial alone
    // would leave the old string in the label.
    updateText();
}

void Knob::setOrigin(float percent)
{
    lookAndFeel->setOrigin(percent / 100.0f);
    repaint();
}

void Knob::setStartAndEndAngle(float startDegrees, float endDegrees)
{
    // Built once and used just for the angles that replace NaN.
    static const KnobParameterSet defaults;
    const auto first = rotaryRadians(startDegrees, defaults.startAngle);
    const auto second = rotaryRadians(endDegrees, defaults.endAngle);
    // Sorting makes the order of the arguments irrelevant: (135, -135) gives the same knob as
    // (-135, 135). The true stops a drag at the ends instead of letting it wrap round.
    setRotaryParameters(std::min(first, second), std::max(first, second), true);
}

void Knob::setSegmentCount(std::uint64_t count)
{
    lookAndFeel->setSegmentCount(count);
    repaint();
}

void Knob::setShowDrawableKnob(bool show)
{
    lookAndFeel->setShowDrawableKnob(show);
    repaint();
}

void Knob::setShowKiloUnits(bool show)
{
    lookAndFeel->setShowKiloUnits(show);
    updateText();
}

void Knob::setNeedleLength(float percent)
{
    lookAndFeel->setNeedleLength(percent / 100.0f);
    repaint();
}

void Knob::setNeedleThickness(float percent)
{
    lookAndFeel->setNeedleThickness(percent / 100.0f);
    repaint();
}

void Knob::setUnit(const std::string& newUnit)
{
    unit = newUnit;
    updateText();
}

RotarySliderLookAndFeel::RotarySliderLookAndFeel()
{
    setColour(juce::Slider::backgroundColourId, juce::Colour(0xff000000));
    setColour(juce::Slider::thumbColourId, juce::Colour(0xffffffff));
    setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0xff02e9e5));
    setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colour(0xff0e605d));
}

void RotarySliderLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float startAngle, float endAngle, juce::Slider& slider)
{
    const auto w = static_cast<float>(width);
    const auto thumb = 0.16f * w;
    const auto lineWidth = 0.05f * w;
    const juce::Rectangle<float> inner(static_cast<float>(x) + thumb / 2.0f, static_cast<float>(y) + thumb / 2.0f,
                                       std::max(w - thumb, 0.0f), std::max(static_cast<float>(height) - thumb, 0.0f));
    // Colours are looked up through the slider, so one set on the slider itself wins over this
    // look's defaults.
    g.setColour(slider.findColour(juce::Slider::backgroundColourId));
    // The small reduction puts the disc's edge beneath the track, which covers it.
    g.fillEllipse(inner.reduced(1.01f));

    const auto radius = std::min(inner.getWidth(), inner.getHeight()) / 2.0f - lineWidth / 2.0f;
    const auto centre = inner.getCentre().roundToInt().toFloat();
    const juce::PathStrokeType stroke(lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::square);
    const auto angleAt = [&](double proportion) { return startAngle + (endAngle - startAngle) * static_cast<float>(proportion); };

    juce::Path track;
    track.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, startAngle, endAngle, true);
    g.setColour(slider.findColour(juce::Slider::rotarySliderOutlineColourId));
    g.strokePath(track, stroke);

    const auto valueAngle = angleAt(sliderPos);
    juce::Path value;
    // The arc starts where the value 0 lies, not at the start of the track. On a range of -1 to 1
    // that is the middle, and a value of -0.5 draws back from 0.5 to 0.25 of the sweep.
    value.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, angleAt(slider.valueToProportionOfLength(0.0)), valueAngle,
                        true);
    const auto enabled = slider.isEnabled();
    g.setColour(enabled ? slider.findColour(juce::Slider::rotarySliderFillColourId) : juce::Colour(disabledFillColour));
    g.strokePath(value, stroke);

    const auto thumbColour = slider.findColour(juce::Slider::thumbColourId);
    // withBrightness sets the brightness and does not scale it, so a white thumb turns light grey.
    g.setColour(enabled ? thumbColour : thumbColour.withBrightness(0.67f));
    const auto thumbCentre = centre.getPointOnCircumference(radius, valueAngle);
    g.fillEllipse(juce::Rectangle<float>(thumb, thumb).withCentre(thumbCentre));
}

RotarySlider::RotarySlider(const juce::String& name)
{
    setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    setName(name);
    setRange(0.0, 1.0, 0.0);
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    setWantsKeyboardFocus(false);
    // The angles are about 206 and 514 degrees, which is 154 degrees to either side of a full
    // turn, so the sweep is symmetric about twelve o'clock with its opening at the bottom.
    setRotaryParameters(3.5953784f, 8.970992f, true);
    setLookAndFeel(&lookAndFeel);
}

RotarySlider::~RotarySlider()
{
    // The look is a member and is destroyed before the slider base, so the base's pointer to it is
    // cleared first.
    setLookAndFeel(nullptr);
}

} // namespace voskar::voskUI
