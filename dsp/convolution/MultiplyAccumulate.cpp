#include "dsp/convolution/MultiplyAccumulate.h"

#include "dsp/ProcessorFlags.h"
#include "dsp/VectorLanes.h"

namespace voskar::vkcl::convolution {

namespace {

using MultiplyAccumulateFunction = void (*)(const Complex*, const Complex*, Complex*, std::size_t, std::size_t);
using MultiplyAccumulateRowsFunction = void (*)(const Complex* const*, const Complex* const*, std::size_t, Complex*, std::size_t,
                                                std::size_t);

[[gnu::always_inline]] inline void plainLoop(const float* a, const float* b, float* accumulator, std::size_t begin,
                                             std::size_t end)
{
    for (auto k = begin; k < end; ++k) {
        const float ar = a[2 * k], ai = a[2 * k + 1], br = b[2 * k], bi = b[2 * k + 1];
        accumulator[2 * k] += ar * br - ai * bi;
        accumulator[2 * k + 1] += ar * bi + ai * br;
    }
}

// The products of the rows, summed bin by bin in the order of the rows.
[[gnu::always_inline]] inline void plainRowsLoop(const Complex* const* a, const Complex* const* b, std::size_t rows,
                                                 float* accumulator, std::size_t begin, std::size_t end)
{
    for (auto k = begin; k < end; ++k)
        for (std::size_t row = 0; row < rows; ++row)
            plainLoop(reinterpret_cast<const float*>(a[row]), reinterpret_cast<const float*>(b[row]), accumulator, k, k + 1);
}

// W floats hold W/2 interleaved complex values. The real part is formed as ar*br + (-1)*(ai*bi),
// which equals ar*br - ai*bi exactly, so the vector forms match the plain loop bit for bit.
// Adds W/2 complex products to sum (by reference: vectors of 8 floats never cross a call by value).
template <int W>
[[gnu::always_inline]] inline void addProducts(const float* af, const float* bf, internal::FloatLanes<W>& sum)
{
    using L = internal::Lanes<W>;
    internal::FloatLanes<W> av, bv;
    internal::loadLanes<W>(af, av);
    internal::loadLanes<W>(bf, bv);
    const auto realTerms = av * __builtin_shuffle(bv, L::duplicateEven);
    const auto crossTerms = __builtin_shuffle(av, L::swapPairs) * __builtin_shuffle(bv, L::duplicateOdd);
    sum += realTerms + crossTerms * L::negateEven;
}

template <int W>
[[gnu::always_inline]] inline void vectorLoop(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count,
                                              std::size_t start)
{
    constexpr std::size_t step = W / 2;
    const auto* af = reinterpret_cast<const float*>(a);
    const auto* bf = reinterpret_cast<const float*>(b);
    auto* cf = reinterpret_cast<float*>(accumulator);
    const auto end = start + count;
    auto k = start;
    for (; k + step <= end; k += step) {
        internal::FloatLanes<W> cv;
        internal::loadLanes<W>(cf + 2 * k, cv);
        addProducts<W>(af + 2 * k, bf + 2 * k, cv);
        internal::storeLanes<W>(cf + 2 * k, cv);
    }
    plainLoop(af, bf, cf, k, end);
}

// vectorLoop's arithmetic with the accumulator kept in registers over all rows; two vectors per
// step, for two independent chains of additions.
template <int W>
[[gnu::always_inline]] inline void vectorRowsLoop(const Complex* const* a, const Complex* const* b, std::size_t rows,
                                                  Complex* accumulator, std::size_t count, std::size_t start)
{
    constexpr std::size_t step = W / 2;
    auto* cf = reinterpret_cast<float*>(accumulator);
    const auto end = start + count;
    auto k = start;
    for (; k + 2 * step <= end; k += 2 * step) {
        internal::FloatLanes<W> first, second;
        internal::loadLanes<W>(cf + 2 * k, first);
        internal::loadLanes<W>(cf + 2 * (k + step), second);
        for (std::size_t row = 0; row < rows; ++row) {
            const auto* af = reinterpret_cast<const float*>(a[row]) + 2 * k;
            const auto* bf = reinterpret_cast<const float*>(b[row]) + 2 * k;
            addProducts<W>(af, bf, first);
            addProducts<W>(af + 2 * step, bf + 2 * step, second);
        }
        internal::storeLanes<W>(cf + 2 * k, first);
        internal::storeLanes<W>(cf + 2 * (k + step), second);
    }
    plainRowsLoop(a, b, rows, cf, k, end);
}

MultiplyAccumulateRowsFunction chooseRowsVariant()
{
    const auto& flags = getProcessorFlags();
    if (flags.avx)
        return multiplyAccumulateRowsAvx;
    if (flags.sse)
        return multiplyAccumulateRowsSse;
    return multiplyAccumulateRowsPlain;
}

MultiplyAccumulateFunction chooseVariant()
{
    const auto& flags = getProcessorFlags();
    if (flags.avx)
        return multiplyAccumulateAvx;
    if (flags.sse)
        return multiplyAccumulateSse;
    return multiplyAccumulatePlain;
}

} // namespace

void multiplyAccumulatePlain(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start)
{
    plainLoop(reinterpret_cast<const float*>(a), reinterpret_cast<const float*>(b), reinterpret_cast<float*>(accumulator), start,
              start + count);
}

void multiplyAccumulateSse(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start)
{
    vectorLoop<4>(a, b, accumulator, count, start);
}

__attribute__((target("avx"))) void multiplyAccumulateAvx(const Complex* a, const Complex* b, Complex* accumulator,
                                                          std::size_t count, std::size_t start)
{
    vectorLoop<8>(a, b, accumulator, count, start);
}

void multiplyAccumulate(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start)
{
    static const MultiplyAccumulateFunction variant = chooseVariant();
    variant(a, b, accumulator, count, start);
}

void multiplyAccumulateRowsPlain(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                                 std::size_t count, std::size_t start)
{
    plainRowsLoop(a, b, rows, reinterpret_cast<float*>(accumulator), start, start + count);
}

void multiplyAccumulateRowsSse(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                               std::size_t count, std::size_t start)
{
    vectorRowsLoop<4>(a, b, rows, accumulator, count, start);
}

__attribute__((target("avx"))) void multiplyAccumulateRowsAvx(const Complex* const* a, const Complex* const* b, std::size_t rows,
                                                              Complex* accumulator, std::size_t count, std::size_t start)
{
    vectorRowsLoop<8>(a, b, rows, accumulator, count, start);
}

void multiplyAccumulateRows(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                            std::size_t count, std::size_t start)
{
    static const MultiplyAccumulateRowsFunction variant = chooseRowsVariant();
    variant(a, b, rows, accumulator, count, start);
}

} // namespace voskar::vkcl::convolution
