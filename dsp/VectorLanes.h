#pragma once

#include <cstring>

// Internal: GCC vector types of 4 and 8 floats (plain floats as one lane) and the shuffles the
// convolution kernels need. The kernels are written once as always-inline templates over the lane
// count and instantiated inside functions compiled for the matching instruction set (target
// attributes), so the vector forms share one arithmetic with the plain form and give the same results.
namespace voskar::vkcl::internal {

template <int W>
struct Lanes;

// One lane: the plain form, and the remainders of the vector forms.
template <>
struct Lanes<1> {
    using Float = float;
};

template <>
struct Lanes<4> {
    typedef float Float __attribute__((vector_size(16)));
    typedef int Int __attribute__((vector_size(16)));
    static constexpr Int even{0, 2, 4, 6}, odd{1, 3, 5, 7};
    static constexpr Int interleaveLow{0, 4, 1, 5}, interleaveHigh{2, 6, 3, 7};
    static constexpr Int duplicateEven{0, 0, 2, 2}, duplicateOdd{1, 1, 3, 3}, swapPairs{1, 0, 3, 2};
    static constexpr Float negateEven{-1.0f, 1.0f, -1.0f, 1.0f};
};

template <>
struct Lanes<8> {
    typedef float Float __attribute__((vector_size(32)));
    typedef int Int __attribute__((vector_size(32)));
    static constexpr Int even{0, 2, 4, 6, 8, 10, 12, 14}, odd{1, 3, 5, 7, 9, 11, 13, 15};
    static constexpr Int interleaveLow{0, 8, 1, 9, 2, 10, 3, 11}, interleaveHigh{4, 12, 5, 13, 6, 14, 7, 15};
    static constexpr Int duplicateEven{0, 0, 2, 2, 4, 4, 6, 6}, duplicateOdd{1, 1, 3, 3, 5, 5, 7, 7};
    static constexpr Int swapPairs{1, 0, 3, 2, 5, 4, 7, 6};
    static constexpr Float negateEven{-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f};
};

// W floats, or W complex values split into their real and imaginary parts.
template <int W>
using FloatLanes = typename Lanes<W>::Float;

template <int W>
struct SplitComplex {
    FloatLanes<W> re, im;
};

template <int W>
[[gnu::always_inline]] inline void loadLanes(const float* source, FloatLanes<W>& lanes)
{
    std::memcpy(&lanes, source, sizeof(lanes));
}

template <int W>
[[gnu::always_inline]] inline void storeLanes(float* target, const FloatLanes<W>& lanes)
{
    std::memcpy(target, &lanes, sizeof(lanes));
}

// sum += a * b for W/2 interleaved complex values at af and bf (by reference: vectors of 8 floats
// never cross a call by value). The real part is formed as ar*br + (-1)*(ai*bi), which equals
// ar*br - ai*bi exactly, so the vector forms match a plain loop bit for bit.
template <int W>
[[gnu::always_inline]] inline void addComplexProducts(const FloatLanes<W>& av, const float* bf, FloatLanes<W>& sum)
{
    FloatLanes<W> bv;
    loadLanes<W>(bf, bv);
    const auto realTerms = av * __builtin_shuffle(bv, Lanes<W>::duplicateEven);
    const auto crossTerms = __builtin_shuffle(av, Lanes<W>::swapPairs) * __builtin_shuffle(bv, Lanes<W>::duplicateOdd);
    sum += realTerms + crossTerms * Lanes<W>::negateEven;
}

template <int W>
[[gnu::always_inline]] inline void addComplexProducts(const float* af, const float* bf, FloatLanes<W>& sum)
{
    FloatLanes<W> av;
    loadLanes<W>(af, av);
    addComplexProducts<W>(av, bf, sum);
}

// W interleaved complex values (2W floats) into split form and back.
template <int W>
[[gnu::always_inline]] inline void loadSplit(const float* source, SplitComplex<W>& value)
{
    if constexpr (W == 1) {
        value = {source[0], source[1]};
    } else {
        FloatLanes<W> first, second;
        loadLanes<W>(source, first);
        loadLanes<W>(source + W, second);
        value.re = __builtin_shuffle(first, second, Lanes<W>::even);
        value.im = __builtin_shuffle(first, second, Lanes<W>::odd);
    }
}

template <int W>
[[gnu::always_inline]] inline void storeSplit(float* target, const SplitComplex<W>& value)
{
    if constexpr (W == 1) {
        target[0] = value.re;
        target[1] = value.im;
    } else {
        storeLanes<W>(target, __builtin_shuffle(value.re, value.im, Lanes<W>::interleaveLow));
        storeLanes<W>(target + W, __builtin_shuffle(value.re, value.im, Lanes<W>::interleaveHigh));
    }
}

} // namespace voskar::vkcl::internal
