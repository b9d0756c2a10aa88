/*
 * Computes the mirror images of a sound source at the walls of a box-shaped room centred on the
 * origin. The generator turns the room's dimensions into one plane coordinate for each wall type
 * and has the factory make a reflector for it. A reflector hands the position to its reflection
 * generator and appends the resulting image, with the wall's type added to its history.
 */
#include "dsp/shoeboxmodel/SurfaceReflector.h"

#include "dsp/IFactory.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace voskar::vkcl::shoeboxmodel {

namespace {

[[noreturn]] void throwUnknownSurface()
{
    throw std::runtime_error("Unknown surface description");
}

} // namespace

Position ReflectionGenerator::reflect(const Position& position) const
{
    Position mirrored = position;
    // Mirroring at a plane c maps p to 2c - p: with the wall at 2 and the source at 0.5, the image
    // lies at 3.5.
    const float twice = 2.0f * surface_.coordinate;
    switch (surface_.type) {
    case 1:
    case 2:
        mirrored.setX(twice - position.x());
        break;
    case 3:
    case 4:
        mirrored.setY(twice - position.y());
        break;
    case 5:
    case 6:
        mirrored.setZ(twice - position.z());
        break;
    default:
        throwUnknownSurface();
    }
    return mirrored;
}

// The parameter is empty once moved from, so the generator is made through factory_, which must
// stay declared before reflectionGenerator_.
SurfaceReflector::SurfaceReflector(const Surface& surface, std::unique_ptr<IFactory> factory)
    : surface_(surface), factory_(std::move(factory)), reflectionGenerator_(factory_->createReflectionGenerator(surface))
{
}

SurfaceReflector::~SurfaceReflector() = default;

void SurfaceReflector::reflect(std::vector<ImageSource>& out, ImageSource source) const
{
    // An image is never mirrored twice at the same wall, anywhere in its history.
    if (std::ranges::find(source.surfaces, surface_.type) != source.surfaces.end()) {
        return;
    }
    // The source is this call's own copy; its history grows at the end and so keeps the order of
    // reflection.
    source.surfaces.push_back(surface_.type);
    source.position = reflectionGenerator_->reflect(source.position);
    out.push_back(std::move(source));
}

SurfaceReflectorGenerator::SurfaceReflectorGenerator(std::unique_ptr<IFactory> factory) : factory_(std::move(factory)) {}

SurfaceReflectorGenerator::~SurfaceReflectorGenerator() = default;

void SurfaceReflectorGenerator::generate(std::vector<std::unique_ptr<ISurfaceReflector>>& out, float dimensionX, float dimensionY,
                                         float dimensionZ) const
{
    for (std::int32_t type = SurfaceType::First; type <= SurfaceType::Last; ++type) {
        float coordinate = 0.0f;
        switch (type) {
        case 1:
            coordinate = dimensionX / 2.0f;
            break;
        case 2:
            coordinate = -dimensionX / 2.0f;
            break;
        case 3:
            // The y pair starts with the negative wall, unlike x and z: a dimensionY of 4 puts
            // type 3 at -2 and type 4 at 2.
            coordinate = -dimensionY / 2.0f;
            break;
        case 4:
            coordinate = dimensionY / 2.0f;
            break;
        case 5:
            coordinate = dimensionZ / 2.0f;
            break;
        case 6:
            coordinate = -dimensionZ / 2.0f;
            break;
        default:
            throwUnknownSurface();
        }
        out.push_back(factory_->createSurfaceReflector(Surface{coordinate, type}));
    }
}

} // namespace voskar::vkcl::shoeboxmodel
