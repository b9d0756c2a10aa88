#include "tools/pictures/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace voskar::pictures {
namespace {

// Colours of the editor's dark theme.
const juce::Colour background{0xff101011};
const juce::Colour floorColour{0xff16181c};
const juce::Colour wallColour{0xff1b1d21};
const juce::Colour edgeColour{0xff3a3e45};
const juce::Colour gridColour{0xff23262b};
const juce::Colour guideColour{0xff4b4b4b};
const juce::Colour accent{0xff00dad1};
const juce::Colour light{0xffd6d6d6};

enum class Layer { ear, height, floor };

// A point or direction in the room, in metres.
struct Vec3 {
    float x, y, z;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    Vec3 normalised() const
    {
        const auto length = std::sqrt(dot(*this));
        return {x / length, y / length, z / length};
    }
};

// The loudspeakers as the speaker view places their 48 x 48 buttons (top-left corners on the
// 888 x 528 page), and where each stands in the room: metres right of, in front of and above the
// listener's ears.
struct Loudspeaker {
    int buttonX;
    int buttonY;
    Layer layer;
    Vec3 room;
};

constexpr int buttonSize = 48;

const std::array<Loudspeaker, 12> loudspeakers{{
    {271, 42, Layer::ear, {-1.25f, 2.15f, 0.0f}},   // L
    {421, 42, Layer::ear, {0.0f, 2.5f, 0.0f}},      // C
    {569, 42, Layer::ear, {1.25f, 2.15f, 0.0f}},    // R
    {346, 42, Layer::floor, {-0.7f, 2.4f, -1.0f}},  // LFE
    {271, 191, Layer::ear, {-2.5f, 0.0f, 0.0f}},    // LS
    {569, 191, Layer::ear, {2.5f, 0.0f, 0.0f}},     // RS
    {271, 340, Layer::ear, {-1.8f, -1.8f, 0.0f}},   // LRS
    {569, 340, Layer::ear, {1.8f, -1.8f, 0.0f}},    // RRS
    {361, 134, Layer::height, {-1.3f, 1.3f, 1.5f}}, // LTF
    {479, 134, Layer::height, {1.3f, 1.3f, 1.5f}},  // RTF
    {361, 248, Layer::height, {-1.3f, -1.3f, 1.5f}},// LTR
    {479, 248, Layer::height, {1.3f, -1.3f, 1.5f}}, // RTR
}};

juce::Point<float> buttonCentre(const Loudspeaker& speaker)
{
    return {speaker.buttonX + buttonSize / 2.0f, speaker.buttonY + buttonSize / 2.0f};
}

// The listener sits in the middle of the loudspeaker buttons.
const juce::Point<float> listener{444.0f, 215.0f};

juce::Image makePage()
{
    return juce::Image(juce::Image::RGB, pageWidth * pictureScale, pageHeight * pictureScale, true);
}

void fillBackdrop(juce::Graphics& g)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff1a1c20), listener, background,
                                           {0.0f, static_cast<float>(pageHeight)}, true));
    g.fillRect(0, 0, pageWidth, pageHeight);
}

// A head seen from above, facing up the page: skull, nose and ears.
void drawHeadFromAbove(juce::Graphics& g, juce::Point<float> centre, float radius)
{
    const auto skull = juce::Rectangle<float>(radius * 1.7f, radius * 2.0f).withCentre(centre);
    juce::Path ears;
    ears.addEllipse(juce::Rectangle<float>(radius * 0.45f, radius * 0.8f).withCentre(centre.translated(-radius * 0.9f, 0.0f)));
    ears.addEllipse(juce::Rectangle<float>(radius * 0.45f, radius * 0.8f).withCentre(centre.translated(radius * 0.9f, 0.0f)));
    juce::Path nose;
    nose.addTriangle(centre.translated(-radius * 0.22f, -radius * 0.9f), centre.translated(radius * 0.22f, -radius * 0.9f),
                     centre.translated(0.0f, -radius * 1.3f));
    g.setColour(juce::Colour(0xff5a5f67));
    g.fillPath(ears);
    g.fillPath(nose);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff8a8d93), centre.translated(0.0f, -radius),
                                           juce::Colour(0xff3a3e45), centre.translated(0.0f, radius), false));
    g.fillEllipse(skull);
    g.setColour(light.withAlpha(0.6f));
    g.drawEllipse(skull, 1.0f);
}

} // namespace

juce::Image drawSchematicView()
{
    auto image = makePage();
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(pictureScale)));
    fillBackdrop(g);

    // The floor plan: a rounded room round the ear-level loudspeakers.
    const auto room = juce::Rectangle<float>(236.0f, 12.0f, 416.0f, 408.0f);
    g.setColour(floorColour);
    g.fillRoundedRectangle(room, 14.0f);
    g.setColour(gridColour);
    for (float x = room.getX() + 32.0f; x < room.getRight(); x += 32.0f)
        g.drawVerticalLine(juce::roundToInt(x), room.getY() + 1.0f, room.getBottom() - 1.0f);
    for (float y = room.getY() + 32.0f; y < room.getBottom(); y += 32.0f)
        g.drawHorizontalLine(juce::roundToInt(y), room.getX() + 1.0f, room.getRight() - 1.0f);
    g.setColour(edgeColour);
    g.drawRoundedRectangle(room, 14.0f, 1.5f);

    // Rings of equal distance round the listener, and the 30-degree directions.
    for (const float radius : {70.0f, 140.0f, 210.0f}) {
        g.setColour(guideColour.withAlpha(radius > 200.0f ? 0.9f : 0.5f));
        g.drawEllipse(juce::Rectangle<float>(2 * radius, 2 * radius).withCentre(listener), 1.0f);
    }
    g.setColour(guideColour.withAlpha(0.35f));
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const auto angle = juce::degreesToRadians(static_cast<float>(degrees));
        g.drawLine(juce::Line<float>(listener.getPointOnCircumference(30.0f, angle), listener.getPointOnCircumference(214.0f, angle)),
                   0.75f);
    }

    // The height layer: a dashed square through the four height loudspeakers.
    juce::Path heights;
    heights.addRectangle(juce::Rectangle<float>(buttonCentre(loudspeakers[8]), buttonCentre(loudspeakers[11])));
    juce::Path dashed;
    const float dashes[] = {6.0f, 5.0f};
    juce::PathStrokeType(1.0f).createDashedStroke(dashed, heights, dashes, 2);
    g.setColour(accent.withAlpha(0.35f));
    g.fillPath(dashed);

    // A pad under every loudspeaker button, a ring for the heights and a low one for the LFE.
    for (const auto& speaker : loudspeakers) {
        const auto pad = juce::Rectangle<float>(60.0f, 60.0f).withCentre(buttonCentre(speaker));
        g.setColour(juce::Colour(0xff202226));
        g.fillEllipse(pad);
        g.setColour(speaker.layer == Layer::ear ? edgeColour : accent.withAlpha(0.45f));
        g.drawEllipse(pad, speaker.layer == Layer::height ? 1.5f : 1.0f);
    }

    drawHeadFromAbove(g, listener, 22.0f);
    return image;
}

namespace {

// A camera behind and above the listener looking at the room's centre; x right, y forward, z up.
class Camera final {
public:
    Camera(Vec3 eye, Vec3 target, float focal, juce::Point<float> centre)
        : eye(eye), focal(focal), centre(centre)
    {
        forward = (target - eye).normalised();
        right = forward.cross(Vec3{0.0f, 0.0f, 1.0f}).normalised();
        up = right.cross(forward);
    }

    juce::Point<float> project(Vec3 point) const
    {
        const auto relative = point - eye;
        const auto depth = relative.dot(forward);
        return {centre.x + focal * relative.dot(right) / depth, centre.y - focal * relative.dot(up) / depth};
    }

    float depthOf(Vec3 point) const { return (point - eye).dot(forward); }
    float scaleAt(Vec3 point) const { return focal / depthOf(point); }

private:
    Vec3 eye, forward, right, up;
    float focal;
    juce::Point<float> centre;
};

juce::Path polygon(const Camera& camera, std::initializer_list<Vec3> corners)
{
    juce::Path path;
    bool first = true;
    for (const auto& corner : corners) {
        const auto p = camera.project(corner);
        if (first)
            path.startNewSubPath(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closeSubPath();
    return path;
}

// A loudspeaker cabinet facing the listener: a dark box with a lit cone.
void drawCabinet(juce::Graphics& g, const Camera& camera, const Loudspeaker& speaker, float earHeight)
{
    const auto position = speaker.room + Vec3{0.0f, 0.0f, earHeight};
    const auto centre = camera.project(position);
    const auto size = camera.scaleAt(position) * (speaker.layer == Layer::floor ? 0.42f : 0.3f);
    const auto box = juce::Rectangle<float>(size, size * 1.25f).withCentre(centre);
    g.setColour(juce::Colour(0xff000000).withAlpha(0.35f));
    g.fillRoundedRectangle(box.translated(size * 0.08f, size * 0.1f), size * 0.12f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff3a3e45), box.getTopLeft(), juce::Colour(0xff1e2024),
                                           box.getBottomRight(), false));
    g.fillRoundedRectangle(box, size * 0.12f);
    g.setColour(edgeColour);
    g.drawRoundedRectangle(box, size * 0.12f, 1.0f);
    const auto cone = juce::Rectangle<float>(size * 0.62f, size * 0.62f).withCentre(box.getCentre().translated(0.0f, size * 0.12f));
    g.setColour(juce::Colour(0xff101011));
    g.fillEllipse(cone);
    g.setColour(accent.withAlpha(0.8f));
    g.drawEllipse(cone, std::max(1.0f, size * 0.05f));
    g.setColour(light.withAlpha(0.5f));
    g.fillEllipse(juce::Rectangle<float>(size * 0.16f, size * 0.16f).withCentre(box.getCentre().translated(0.0f, -size * 0.38f)));
}

} // namespace

juce::Image drawRoomView()
{
    auto image = makePage();
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(pictureScale)));
    fillBackdrop(g);

    // The room is 6 m wide, 6.4 m deep and 3 m high, the listener's ears 1.2 m above the floor
    // in its middle; the page's loudspeaker layout sits round the listener as in the schematic.
    constexpr float earHeight = 1.2f;
    constexpr float halfWidth = 3.0f, front = 3.4f, back = -3.0f, height = 3.0f;
    const Camera camera({0.0f, -7.6f, 3.4f}, {0.0f, 0.5f, 1.0f}, 480.0f, {listener.x, 196.0f});

    const Vec3 floorCorners[] = {{-halfWidth, back, 0.0f}, {halfWidth, back, 0.0f}, {halfWidth, front, 0.0f}, {-halfWidth, front, 0.0f}};
    const auto ceiling = [&](const Vec3& p) { return Vec3{p.x, p.y, height}; };

    // Walls first (the back wall and the two sides), then the floor with its grid.
    const auto frontWall = polygon(camera, {floorCorners[3], floorCorners[2], ceiling(floorCorners[2]), ceiling(floorCorners[3])});
    const auto leftWall = polygon(camera, {floorCorners[0], floorCorners[3], ceiling(floorCorners[3]), ceiling(floorCorners[0])});
    const auto rightWall = polygon(camera, {floorCorners[1], floorCorners[2], ceiling(floorCorners[2]), ceiling(floorCorners[1])});
    const auto floor = polygon(camera, {floorCorners[0], floorCorners[1], floorCorners[2], floorCorners[3]});
    const auto topOfFrontWall = camera.project(ceiling(floorCorners[3]));
    const auto bottomOfFrontWall = camera.project(floorCorners[3]);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff23262b), topOfFrontWall, wallColour, bottomOfFrontWall, false));
    g.fillPath(frontWall);
    g.setColour(wallColour.darker(0.25f));
    g.fillPath(leftWall);
    g.fillPath(rightWall);
    g.setColour(floorColour);
    g.fillPath(floor);

    g.setColour(gridColour);
    for (float x = -halfWidth + 0.5f; x < halfWidth; x += 0.5f)
        g.drawLine(juce::Line<float>(camera.project({x, back, 0.0f}), camera.project({x, front, 0.0f})), 1.0f);
    for (float y = back + 0.4f; y < front; y += 0.4f)
        g.drawLine(juce::Line<float>(camera.project({-halfWidth, y, 0.0f}), camera.project({halfWidth, y, 0.0f})), 1.0f);

    g.setColour(edgeColour);
    for (const auto* path : {&frontWall, &leftWall, &rightWall})
        g.strokePath(*path, juce::PathStrokeType(1.2f));

    // The listening circle on the floor and the rays from each loudspeaker to the listener's head.
    juce::Path circle;
    for (int step = 0; step <= 72; ++step) {
        const auto angle = juce::MathConstants<float>::twoPi * static_cast<float>(step) / 72.0f;
        const auto p = camera.project({2.5f * std::sin(angle), 2.5f * std::cos(angle), 0.0f});
        if (step == 0)
            circle.startNewSubPath(p);
        else
            circle.lineTo(p);
    }
    g.setColour(accent.withAlpha(0.3f));
    g.strokePath(circle, juce::PathStrokeType(1.2f));

    // Stands down to the floor (and the height loudspeakers' mounts up to the ceiling), with a
    // shadow under each, so that the ear and height layers read as such.
    const auto standOf = [&](Vec3 top, Vec3 bottom) {
        const auto foot = camera.project(bottom);
        const auto radius = camera.scaleAt(bottom) * 0.18f;
        g.setColour(juce::Colour(0xff000000).withAlpha(0.35f));
        g.fillEllipse(juce::Rectangle<float>(2.0f * radius, 0.7f * radius).withCentre(foot));
        g.setColour(edgeColour);
        g.drawLine(juce::Line<float>(camera.project(top), foot), 1.2f);
    };
    const Vec3 head{0.0f, 0.0f, earHeight};
    standOf(head, {0.0f, 0.0f, 0.0f});
    for (const auto& speaker : loudspeakers) {
        const auto mount = speaker.room + Vec3{0.0f, 0.0f, earHeight};
        if (speaker.layer == Layer::ear)
            standOf(mount, {mount.x, mount.y, 0.0f});
        else if (speaker.layer == Layer::height)
            standOf(mount, {mount.x, mount.y, height});
    }
    for (const auto& speaker : loudspeakers) {
        const auto from = camera.project(speaker.room + Vec3{0.0f, 0.0f, earHeight});
        g.setGradientFill(juce::ColourGradient(accent.withAlpha(0.35f), from, accent.withAlpha(0.0f), camera.project(head), false));
        g.drawLine(juce::Line<float>(from, camera.project(head)), 1.0f);
    }

    // Loudspeakers from the farthest to the nearest, the listener among them.
    std::vector<const Loudspeaker*> order;
    for (const auto& speaker : loudspeakers)
        order.push_back(&speaker);
    std::sort(order.begin(), order.end(), [&](const Loudspeaker* a, const Loudspeaker* b) {
        return camera.depthOf(a->room) > camera.depthOf(b->room);
    });
    bool listenerDrawn = false;
    for (const auto* speaker : order) {
        if (!listenerDrawn && camera.depthOf(speaker->room) < camera.depthOf({0.0f, 0.0f, 0.0f})) {
            drawHeadFromAbove(g, camera.project(head), camera.scaleAt(head) * 0.16f);
            listenerDrawn = true;
        }
        drawCabinet(g, camera, *speaker, earHeight);
    }
    if (!listenerDrawn)
        drawHeadFromAbove(g, camera.project(head), camera.scaleAt(head) * 0.16f);
    return image;
}

juce::Image drawDummyHeadFront(const juce::XmlElement& outlineSvg)
{
    // The outline drawing holds, in order, the head, the two pinnae and the neck, on a 200 x 300
    // view box; the picture is that box at twice the size.
    std::vector<juce::Path> shapes;
    for (const auto* path : outlineSvg.getChildWithTagNameIterator("path"))
        shapes.push_back(juce::Drawable::parseSVGPath(path->getStringAttribute("d")));
    constexpr int width = 400, height = 600;
    juce::Image image(juce::Image::ARGB, width, height, true);
    if (shapes.size() != 4)
        return image;
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(static_cast<float>(width) / 200.0f));

    // The neck: the band between its two lines.
    juce::Path neck;
    {
        juce::Path::Iterator points(shapes[3]);
        std::vector<juce::Point<float>> ends;
        while (points.next())
            ends.emplace_back(points.x1, points.y1);
        if (ends.size() == 4) {
            neck.addQuadrilateral(ends[0].x, ends[0].y, ends[2].x, ends[2].y, ends[3].x, ends[3].y, ends[1].x, ends[1].y);
        }
    }
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff4a4e55), {100.0f, 240.0f}, juce::Colour(0xff2a2d33), {100.0f, 300.0f}, false));
    g.fillPath(neck);

    for (std::size_t ear = 1; ear <= 2; ++ear) {
        auto pinna = shapes[ear];
        pinna.closeSubPath();
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xff6a6e76), {100.0f, 120.0f}, juce::Colour(0xff3a3e45), {100.0f, 180.0f}, false));
        g.fillPath(pinna);
        g.setColour(juce::Colour(0xff24272c));
        g.strokePath(pinna, juce::PathStrokeType(1.0f));
    }

    const auto& head = shapes[0];
    juce::ColourGradient shading(juce::Colour(0xffa4a8ae), {84.0f, 80.0f}, juce::Colour(0xff3c4046), {150.0f, 240.0f}, true);
    shading.addColour(0.55, juce::Colour(0xff6c7077));
    g.setGradientFill(shading);
    g.fillPath(head);

    // Soft hollows for the eyes, so the front reads as a face.
    g.setColour(juce::Colour(0xff2a2d33).withAlpha(0.35f));
    g.fillEllipse(68.0f, 114.0f, 22.0f, 9.0f);
    g.fillEllipse(110.0f, 114.0f, 22.0f, 9.0f);
    return image;
}

} // namespace voskar::pictures
