/*
 * Finds the loudspeaker pair or triplet that best encloses a direction and returns its raw gains.
 * The constructor checks the shape of the matrices once, so that the search can index them
 * unchecked. The second algorithm wraps one made by the factory and drops its result when a gain
 * is too negative.
 */
#include "dsp/vbap/Algorithm.h"

#include "dsp/IFactory.h"

#include <algorithm>
#include <stdexcept>

namespace voskar::vkcl::vbap {

namespace {

// A gain down to this value still counts as non-negative.
constexpr float negativeGainLimit = -0.01f;

// Runs in the initialiser list, so malformed matrices fail at construction.
std::size_t checkedLoudspeakerCount(const std::vector<LoudspeakerMatrix>& matrices)
{
    if (matrices.empty()) {
        throw std::runtime_error("loudspeaker matrices are empty");
    }
    const std::size_t count = matrices.front().loudspeakers.size();
    const auto wellFormed = [count](const LoudspeakerMatrix& m) {
        // A triplet needs 3 * 3 = 9 weights, a pair 4.
        return m.loudspeakers.size() == count && m.inverse.size() == count * count;
    };
    if ((count != 2 && count != 3) || !std::ranges::all_of(matrices, wellFormed)) {
        throw std::out_of_range("the number of loudspeakers in one LoudspeakerMatrix should be 2 or 3");
    }
    return count;
}

} // namespace

Algorithm::Algorithm(const std::vector<LoudspeakerMatrix>& matrices)
    : matrices_(matrices), numLoudspeakers_(checkedLoudspeakerCount(matrices))
{
}

std::vector<LoudspeakerGain> Algorithm::computeGains(const SphericalVector& direction) const
{
    const float cartesian[3] = {direction.x(), direction.y(), direction.z()};
    std::vector<LoudspeakerGain> best(numLoudspeakers_);
    float bestMinimum = -100000.0f;
    std::size_t bestNegatives = 3;
    float gains[3] = {};
    for (const auto& matrix : matrices_) {
        float minimum = 10000000.0f;
        std::size_t nonNegative = 0;
        for (std::size_t i = 0; i < numLoudspeakers_; ++i) {
            float g = 0.0f;
            for (std::size_t k = 0; k < numLoudspeakers_; ++k) {
                g += matrix.inverse[i * numLoudspeakers_ + k] * cartesian[k];
            }
            gains[i] = g;
            minimum = std::min(minimum, g);
            nonNegative += g >= negativeGainLimit ? 1 : 0;
        }
        // Counted out of three even for pairs, where two good gains leave 1. The offset is the
        // same for all entries, so comparisons still hold.
        const std::size_t negatives = 3 - nonNegative;
        // A triplet with gains 0.5, 0.2, 0.1 replaces one with 0.9, 0.3, -0.2, as 0.1 exceeds -0.2
        // and it has fewer negatives. On a tie the earlier entry stays.
        if (minimum > bestMinimum && negatives <= bestNegatives) {
            for (std::size_t i = 0; i < numLoudspeakers_; ++i) {
                best[i] = LoudspeakerGain{matrix.loudspeakers[i], gains[i]};
            }
            bestMinimum = minimum;
            bestNegatives = negatives;
        }
    }
    return best;
}

AvoidNegativeAlgorithm::AvoidNegativeAlgorithm(const std::vector<LoudspeakerMatrix>& matrices, const IFactory& factory)
    : algorithm_(factory.createAlgorithm(matrices))
{
}

std::vector<LoudspeakerGain> AvoidNegativeAlgorithm::computeGains(const SphericalVector& direction) const
{
    auto gains = algorithm_->computeGains(direction);
    if (std::ranges::any_of(gains, [](const LoudspeakerGain& g) { return g.gain < negativeGainLimit; })) {
        // An empty list has no power, so GainAccumulator adds nothing for it.
        gains.clear();
    }
    return gains;
}

} // namespace voskar::vkcl::vbap
