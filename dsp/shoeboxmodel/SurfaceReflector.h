#pragma once

#include "dsp/shoeboxmodel/ImageSource.h"

#include <memory>
#include <vector>

// Mirroring at the walls. The caller drives the orders of reflection by feeding the reflectors'
// output back in.
namespace voskar::vkcl {
class IFactory;
}

namespace voskar::vkcl::shoeboxmodel {

class IReflectionGenerator {
public:
    virtual ~IReflectionGenerator() = default;
    // The position mirrored at the wall; std::runtime_error "Unknown surface description" for a
    // surface type outside 1 to 6.
    virtual Position reflect(const Position& position) const = 0;
};

class ReflectionGenerator final : public IReflectionGenerator {
public:
    explicit ReflectionGenerator(const Surface& surface) : surface_(surface) {}

    Position reflect(const Position& position) const override;

private:
    Surface surface_;
};

class ISurfaceReflector {
public:
    virtual ~ISurfaceReflector() = default;
    // Appends the source mirrored at this wall, unless the wall is already in its history.
    virtual void reflect(std::vector<ImageSource>& out, ImageSource source) const = 0;
};

class SurfaceReflector final : public ISurfaceReflector {
public:
    // Takes the factory over and makes its reflection generator through it.
    SurfaceReflector(const Surface& surface, std::unique_ptr<IFactory> factory);
    ~SurfaceReflector() override;

    void reflect(std::vector<ImageSource>& out, ImageSource source) const override;

private:
    Surface surface_;
    std::unique_ptr<IFactory> factory_;
    std::unique_ptr<IReflectionGenerator> reflectionGenerator_;
};

class ISurfaceReflectorGenerator {
public:
    virtual ~ISurfaceReflectorGenerator() = default;
    // Appends the six wall reflectors, types 1 to 6, of a room of these dimensions centred on the origin.
    virtual void generate(std::vector<std::unique_ptr<ISurfaceReflector>>& out, float dimensionX, float dimensionY,
                          float dimensionZ) const = 0;
};

class SurfaceReflectorGenerator final : public ISurfaceReflectorGenerator {
public:
    // Takes the factory over and makes the reflectors through it.
    explicit SurfaceReflectorGenerator(std::unique_ptr<IFactory> factory);
    ~SurfaceReflectorGenerator() override;

    void generate(std::vector<std::unique_ptr<ISurfaceReflector>>& out, float dimensionX, float dimensionY,
                  float dimensionZ) const override;

private:
    std::unique_ptr<IFactory> factory_;
};

} // namespace voskar::vkcl::shoeboxmodel
