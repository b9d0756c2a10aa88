#pragma once

#include "dsp/shoeboxmodel/ImageSource.h"

#include <vector>

namespace voskar::vkcl::shoeboxmodel {

class IPostProcessor {
public:
    virtual ~IPostProcessor() = default;
    // out becomes the input without duplicates (approximately the same point through the same walls
    // in the same order), sorted by distance, then by the sum of the surface types, then by the first
    // surface type (a source without surfaces counts as 0 there).
    virtual void process(std::vector<ImageSource>& out, const std::vector<ImageSource>& in) const = 0;
};

class PostProcessor final : public IPostProcessor {
public:
    void process(std::vector<ImageSource>& out, const std::vector<ImageSource>& in) const override;
};

} // namespace voskar::vkcl::shoeboxmodel
