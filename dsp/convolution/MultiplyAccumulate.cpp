#include "dsp/convolution/MultiplyAccumulate.h"

#include "dsp/ProcessorFlags.h"
#include "dsp/VectorLanes.h"

#include <algorithm>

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

// W = 1 is the plain loop; the vector forms finish a remainder with it.
template <int W>
[[gnu::always_inline]] inline void rangeLoop(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count,
                                             std::size_t start)
{
    const auto* af = reinterpret_cast<const float*>(a);
    const auto* bf = reinterpret_cast<const float*>(b);
    auto* cf = reinterpret_cast<float*>(accumulator);
    const auto end = start + count;
    auto k = start;
    if constexpr (W > 1) {
        constexpr std::size_t step = W / 2;
        for (; k + step <= end; k += step) {
            internal::FloatLanes<W> cv;
            internal::loadLanes<W>(cf + 2 * k, cv);
            internal::addComplexProducts<W>(af + 2 * k, bf + 2 * k, cv);
            internal::storeLanes<W>(cf + 2 * k, cv);
        }
    }
    plainLoop(af, bf, cf, k, end);
}

// The values of one 64-byte cache line, the unit the rows are read and prefetched in.
constexpr std::size_t lineValues = 64 / sizeof(Complex);

// While a row is summed, the same lines of the row this many rows further on are prefetched.
constexpr std::size_t prefetchRows = 2;

// accumulator[k] += a[k] * b[k] for the lineValues values from k on.
template <int W>
[[gnu::always_inline]] inline void addLine(const Complex* a, const Complex* b, Complex* accumulator, std::size_t k)
{
    if constexpr (W == 1) {
        rangeLoop<1>(a, b, accumulator, lineValues, k);
    } else {
        const auto* af = reinterpret_cast<const float*>(a + k);
        const auto* bf = reinterpret_cast<const float*>(b + k);
        auto* cf = reinterpret_cast<float*>(accumulator + k);
#pragma GCC unroll 4
        for (std::size_t v = 0; v < 2 * lineValues; v += W) {
            internal::FloatLanes<W> cv;
            internal::loadLanes<W>(cf + v, cv);
            internal::addComplexProducts<W>(af + v, bf + v, cv);
            internal::storeLanes<W>(cf + v, cv);
        }
    }
}

// One pass over the accumulator (which stays in L1) per row, in the order of the rows. The rows are
// separate buffers, usually in L3 or memory: read one after the other, each is two sequential
// streams that the hardware prefetchers follow, and the prefetch of the rows ahead hides the start
// of each one. Summing all rows bin by bin instead, with the accumulator in registers, reads
// 2 x rows streams at once, one line each; that is more than the prefetchers track, and it measured
// 1.5 to 3 times slower on the convolvers' working sets of 12 to 25 MB (bench/mac).
template <int W>
[[gnu::always_inline]] inline void rowsLoop(const Complex* const* a, const Complex* const* b, std::size_t rows,
                                            Complex* accumulator, std::size_t count, std::size_t start)
{
    const auto end = start + count;
    for (std::size_t row = 0; row < rows; ++row) {
        const auto ahead = std::min(row + prefetchRows, rows - 1);
        auto k = start;
        for (; k + lineValues <= end; k += lineValues) {
            __builtin_prefetch(a[ahead] + k);
            __builtin_prefetch(b[ahead] + k);
            addLine<W>(a[row], b[row], accumulator, k);
        }
        rangeLoop<W>(a[row], b[row], accumulator, end - k, k);
    }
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
    rangeLoop<1>(a, b, accumulator, count, start);
}

void multiplyAccumulateSse(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start)
{
    rangeLoop<4>(a, b, accumulator, count, start);
}

__attribute__((target("avx"))) void multiplyAccumulateAvx(const Complex* a, const Complex* b, Complex* accumulator,
                                                          std::size_t count, std::size_t start)
{
    rangeLoop<8>(a, b, accumulator, count, start);
}

void multiplyAccumulate(const Complex* a, const Complex* b, Complex* accumulator, std::size_t count, std::size_t start)
{
    static const MultiplyAccumulateFunction variant = chooseVariant();
    variant(a, b, accumulator, count, start);
}

void multiplyAccumulateRowsPlain(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                                 std::size_t count, std::size_t start)
{
    rowsLoop<1>(a, b, rows, accumulator, count, start);
}

void multiplyAccumulateRowsSse(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                               std::size_t count, std::size_t start)
{
    rowsLoop<4>(a, b, rows, accumulator, count, start);
}

__attribute__((target("avx"))) void multiplyAccumulateRowsAvx(const Complex* const* a, const Complex* const* b, std::size_t rows,
                                                              Complex* accumulator, std::size_t count, std::size_t start)
{
    rowsLoop<8>(a, b, rows, accumulator, count, start);
}

void multiplyAccumulateRows(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                            std::size_t count, std::size_t start)
{
    static const MultiplyAccumulateRowsFunction variant = chooseRowsVariant();
    variant(a, b, rows, accumulator, count, start);
}

} // namespace voskar::vkcl::convolution
