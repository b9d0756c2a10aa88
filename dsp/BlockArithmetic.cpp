/*
 * Applies a multiplication or an addition across a block through one shared loop, which asks its
 * second operand for either four lanes or a single value at index k.
 */
#include "dsp/BlockArithmetic.h"

#include "dsp/VectorLanes.h"

#include <cstddef>

namespace voskar::vkcl {

namespace {

using Float4 = internal::FloatLanes<4>;

// target[k] = op(target[k], second(k)), where second gives the k-th value of the other operand as a
// float or, for four samples from k on, as lanes.
template <typename Second, typename Op>
void combine(std::span<float> target, Second second, Op op)
{
    // k carries over between the loops: for 10 samples the first handles 0 to 7 and the second 8
    // and 9.
    std::size_t k = 0;
    for (; k + 4 <= target.size(); k += 4) {
        Float4 lanes;
        internal::loadLanes<4>(target.data() + k, lanes);
        internal::storeLanes<4>(target.data() + k, op(lanes, second.lanes(k)));
    }
    for (; k < target.size(); ++k)
        target[k] = op(target[k], second.value(k));
}

// The target's size drives both loops, so values must hold at least as many samples.
struct Samples {
    std::span<const float> values;
    Float4 lanes(std::size_t k) const
    {
        Float4 result;
        internal::loadLanes<4>(values.data() + k, result);
        return result;
    }
    float value(std::size_t k) const { return values[k]; }
};

struct Constant {
    float constant;
    Float4 lanes(std::size_t) const { return Float4{constant, constant, constant, constant}; }
    float value(std::size_t) const { return constant; }
};

// The generic parameters let one lambda serve both Float4 and float.
constexpr auto multiply = [](auto a, auto b) { return a * b; };

} // namespace

void multiplyInPlace(std::span<float> samples, std::span<const float> gains)
{
    combine(samples, Samples{gains}, multiply);
}

void scaleInPlace(std::span<float> samples, float gain)
{
    combine(samples, Constant{gain}, multiply);
}

void addInPlace(std::span<float> target, std::span<const float> source)
{
    combine(target, Samples{source}, [](auto a, auto b) { return a + b; });
}

} // namespace voskar::vkcl
