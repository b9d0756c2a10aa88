/*
 * Works out from where, when and how strongly a loudspeaker's early reflections reach the
 * listener, by mirroring the loudspeaker at the room's walls and treating each image as a source
 * of its own. Images are built order by order, reduced to a distinct set, and then measured
 * against the direct path. The spec is fixed at construction and reflections changes no member, so
 * calls do not depend on each other.
 */
#include "tools/dataset/ControlRoom.h"

#include "dsp/Factory.h"
#include "dsp/shoeboxmodel/PostProcessor.h"
#include "dsp/shoeboxmodel/SurfaceReflector.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace voskar::dataset {

namespace {

namespace shoebox = vkcl::shoeboxmodel;

constexpr double speedOfSound = 343.0;

} // namespace

ControlRoom::ControlRoom(RoomSpec spec) : spec_(spec) {}

std::vector<Reflection> ControlRoom::reflections(float azimuthDeg, float elevationDeg) const
{
    const double azimuth = azimuthDeg * std::numbers::pi / 180.0;
    const double elevation = elevationDeg * std::numbers::pi / 180.0;
    const auto& listener = spec_.listenerM;
    const double distance = spec_.loudspeakerDistanceM;
    const shoebox::Position source(static_cast<float>(listener[0] + distance * std::cos(elevation) * std::cos(azimuth)),
                                   static_cast<float>(listener[1] + distance * std::cos(elevation) * std::sin(azimuth)),
                                   static_cast<float>(listener[2] + distance * std::sin(elevation)));

    std::vector<std::unique_ptr<shoebox::ISurfaceReflector>> walls;
    shoebox::SurfaceReflectorGenerator(std::make_unique<vkcl::Factory>())
        .generate(walls, spec_.dimensionsM[0], spec_.dimensionsM[1], spec_.dimensionsM[2]);

    // Each order mirrors the previous order's images at every wall they have not met yet.
    std::vector<shoebox::ImageSource> images;
    // Starts from the loudspeaker itself with no wall met. It never enters images, so the direct
    // sound is not among the results, and a maxOrder of 0 yields none.
    std::vector<shoebox::ImageSource> previousOrder{{source, {}}};
    for (int order = 1; order <= spec_.maxOrder; ++order) {
        std::vector<shoebox::ImageSource> thisOrder;
        for (const auto& image : previousOrder) {
            for (const auto& wall : walls) {
                wall->reflect(thisOrder, image);
            }
        }
        // Must copy before the move below empties thisOrder.
        images.insert(images.end(), thisOrder.begin(), thisOrder.end());
        previousOrder = std::move(thisOrder);
    }
    std::vector<shoebox::ImageSource> distinct;
    // Mirroring at the front wall and then a side wall lands on the same point as the reverse
    // order, so one image can turn up more than once.
    shoebox::PostProcessor().process(distinct, images);

    std::vector<Reflection> reflections;
    for (const auto& image : distinct) {
        // The image as the listener's head sees it.
        const shoebox::Position seen(image.position.x() - listener[0], image.position.y() - listener[1],
                                     image.position.z() - listener[2]);
        // Pressure falls with distance: with the loudspeaker at 1.8 m, an image at 3.6 m gets 0.5
        // and arrives 1.8 / 343 s, about 5.2 ms, late. A wall factor of 0.7 then makes the gain
        // 0.35.
        double gain = distance / seen.distance();
        for (const auto wall : image.surfaces) {
            // Surface types count from 1, the array from 0; at() throws for a type outside 1 to 6.
            gain *= spec_.wallReflectance.at(static_cast<std::size_t>(wall - 1));
        }
        reflections.push_back({seen.azimuth(), seen.elevation(), (seen.distance() - distance) / speedOfSound, gain,
                               static_cast<int>(image.surfaces.size())});
    }
    // Stable, so reflections with equal delays keep the order they were found in.
    std::stable_sort(reflections.begin(), reflections.end(),
                     [](const Reflection& a, const Reflection& b) { return a.delaySeconds < b.delaySeconds; });
    return reflections;
}

} // namespace voskar::dataset
