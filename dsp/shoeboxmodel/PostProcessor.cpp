/*
 * Drops repeated image sources and puts the rest in a repeatable order, nearest first.
 */
#include "dsp/shoeboxmodel/PostProcessor.h"

#include "dsp/Units.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace voskar::vkcl::shoeboxmodel {

namespace {

bool isDuplicate(const ImageSource& a, const ImageSource& b)
{
    // The wall order counts too: {1, 3} and {3, 1} at one position are both kept.
    return approximatelyEqual(a.position.x(), b.position.x()) && approximatelyEqual(a.position.y(), b.position.y()) &&
           approximatelyEqual(a.position.z(), b.position.z()) && a.surfaces == b.surfaces;
}

auto sortKey(const ImageSource& source)
{
    // Breaks ties in distance: {1, 3} and {3, 1} both sum to 4, so the first wall puts {1, 3}
    // ahead.
    const auto sum = std::accumulate(source.surfaces.begin(), source.surfaces.end(), std::int64_t{0});
    const std::int32_t first = source.surfaces.empty() ? 0 : source.surfaces.front();
    return std::make_tuple(source.position.distance(), sum, first);
}

} // namespace

void PostProcessor::process(std::vector<ImageSource>& out, const std::vector<ImageSource>& in) const
{
    std::vector<ImageSource> kept;
    kept.reserve(in.size());
    for (const auto& source : in) {
        // The first of several duplicates survives, at a cost that grows with the square of the
        // count.
        if (std::ranges::none_of(kept, [&](const ImageSource& k) { return isDuplicate(k, source); })) {
            kept.push_back(source);
        }
    }
    std::ranges::stable_sort(kept, [](const ImageSource& a, const ImageSource& b) { return sortKey(a) < sortKey(b); });
    // Written only at the end, so out and in may be the same vector.
    out = std::move(kept);
}

} // namespace voskar::vkcl::shoeboxmodel
