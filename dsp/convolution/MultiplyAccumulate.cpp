#include "dsp/convolution/MultiplyAccumulate.h"

#include "dsp/ProcessorFlags.h"
#include "dsp/VectorLanes.h"

#include <algorithm>
#include <array>

namespace voskar::vkcl::convolution {

namespace {

// The best of the three forms of a function for this processor.
template <typename Function> Function bestForm(Function plain, Function sse, Function avx)
{
    const auto& flags = getProcessorFlags();
    if (flags.avx)
        return avx;
    if (flags.sse)
        return sse;
    return plain;
}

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

// accumulator[n][k] += a[k] * b[n][k] for the lineValues values from k on, for each of N responses:
// each vector of a is loaded once for all of them. With overwrite, the accumulators' old values are
// not read: the products are added to zero, as to a zero-filled accumulator.
template <int W, std::size_t N, bool overwrite = false>
[[gnu::always_inline]] inline void addLine(const Complex* a, const std::array<const Complex*, N>& b,
                                           const std::array<Complex*, N>& accumulator, std::size_t k)
{
    if constexpr (W == 1) {
        for (std::size_t n = 0; n < N; ++n) {
            if constexpr (overwrite)
                std::fill_n(accumulator[n] + k, lineValues, Complex{});
            rangeLoop<1>(a, b[n], accumulator[n], lineValues, k);
        }
    } else {
        const auto* af = reinterpret_cast<const float*>(a + k);
#pragma GCC unroll 4
        for (std::size_t v = 0; v < 2 * lineValues; v += W) {
            internal::FloatLanes<W> av;
            internal::loadLanes<W>(af + v, av);
            for (std::size_t n = 0; n < N; ++n) {
                auto* cf = reinterpret_cast<float*>(accumulator[n] + k) + v;
                internal::FloatLanes<W> cv{};
                if constexpr (!overwrite)
                    internal::loadLanes<W>(cf, cv);
                internal::addComplexProducts<W>(av, reinterpret_cast<const float*>(b[n] + k) + v, cv);
                internal::storeLanes<W>(cf, cv);
            }
        }
    }
}

// One row's products over [start, end), for each of N responses, with the lines of the row `ahead`
// prefetched. With overwrite, they replace the accumulators' values: they are added to zero.
template <int W, std::size_t N, bool overwrite, typename Rows>
[[gnu::always_inline]] inline void addRow(const Rows& a, const std::array<Rows, N>& b, std::size_t row, std::size_t ahead,
                                          const std::array<Complex*, N>& accumulator, std::size_t start, std::size_t end)
{
    const Complex* input = a(row);
    std::array<const Complex*, N> responses;
    for (std::size_t n = 0; n < N; ++n)
        responses[n] = b[n](row);
    auto k = start;
    for (; k + lineValues <= end; k += lineValues) {
        __builtin_prefetch(a(ahead) + k);
        for (std::size_t n = 0; n < N; ++n)
            __builtin_prefetch(b[n](ahead) + k);
        addLine<W, N, overwrite>(input, responses, accumulator, k);
    }
    for (std::size_t n = 0; n < N; ++n) {
        if constexpr (overwrite)
            std::fill(accumulator[n] + k, accumulator[n] + end, Complex{});
        rangeLoop<W>(input, responses[n], accumulator[n], end - k, k);
    }
}

// One pass over the accumulators (which stay in L1) per row, in the order of the rows, for each of
// N responses over the same input rows. The rows are usually in L3 or memory: read one after the
// other, each is a few sequential streams that the hardware prefetchers follow, and the prefetch of
// the rows ahead hides the start of each one. Summing all rows bin by bin instead, with the
// accumulator in registers, reads 2 x rows streams at once, one line each; that is more than the
// prefetchers track, and it measured 1.5 to 3 times slower on the convolvers' working sets of 12 to
// 25 MB (bench/mac).
//
// Rows is a callable giving the row of an index: an array of pointers to separate buffers, or a run
// of rows laid one after another. With overwrite, the first row's products replace the
// accumulators' values (and no rows leave zeros), as a pass over zero-filled accumulators gives.
template <int W, std::size_t N, bool overwrite = false, typename Rows>
[[gnu::always_inline]] inline void rowsLoop(const Rows& a, const std::array<Rows, N>& b, std::size_t rows,
                                            const std::array<Complex*, N>& accumulator, std::size_t count, std::size_t start)
{
    const auto end = start + count;
    std::size_t row = 0;
    if constexpr (overwrite) {
        if (rows == 0) {
            for (std::size_t n = 0; n < N; ++n)
                std::fill(accumulator[n] + start, accumulator[n] + end, Complex{});
            return;
        }
        addRow<W, N, true>(a, b, row, std::min(row + prefetchRows, rows - 1), accumulator, start, end);
        ++row;
    }
    for (; row < rows; ++row)
        addRow<W, N, false>(a, b, row, std::min(row + prefetchRows, rows - 1), accumulator, start, end);
}

// The rows of an array of pointers.
struct PointedRows {
    const Complex* const* rows;

    const Complex* operator()(std::size_t row) const { return rows[row]; }
};

struct RunRows {
    RowRun run;

    const Complex* operator()(std::size_t row) const { return run.first + row * run.stride; }
};

template <int W, std::size_t N>
[[gnu::always_inline]] inline void pointedRowsLoop(const Complex* const* a, const std::array<const Complex* const*, N>& b,
                                                   std::size_t rows, const std::array<Complex*, N>& accumulator,
                                                   std::size_t count, std::size_t start)
{
    std::array<PointedRows, N> responses;
    for (std::size_t n = 0; n < N; ++n)
        responses[n] = {b[n]};
    rowsLoop<W, N>(PointedRows{a}, responses, rows, accumulator, count, start);
}

template <int W>
[[gnu::always_inline]] inline void runsLoop(RowRun a, RowRun b, std::size_t rows, Complex* accumulator, std::size_t count,
                                            bool add)
{
    if (add)
        rowsLoop<W, 1, false>(RunRows{a}, {RunRows{b}}, rows, {accumulator}, count, 0);
    else
        rowsLoop<W, 1, true>(RunRows{a}, {RunRows{b}}, rows, {accumulator}, count, 0);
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
    static const auto variant = bestForm(multiplyAccumulatePlain, multiplyAccumulateSse, multiplyAccumulateAvx);
    variant(a, b, accumulator, count, start);
}

void multiplyAccumulateRowsPlain(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                                 std::size_t count, std::size_t start)
{
    pointedRowsLoop<1, 1>(a, {b}, rows, {accumulator}, count, start);
}

void multiplyAccumulateRowsSse(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                               std::size_t count, std::size_t start)
{
    pointedRowsLoop<4, 1>(a, {b}, rows, {accumulator}, count, start);
}

__attribute__((target("avx"))) void multiplyAccumulateRowsAvx(const Complex* const* a, const Complex* const* b, std::size_t rows,
                                                              Complex* accumulator, std::size_t count, std::size_t start)
{
    pointedRowsLoop<8, 1>(a, {b}, rows, {accumulator}, count, start);
}

void multiplyAccumulateRows(const Complex* const* a, const Complex* const* b, std::size_t rows, Complex* accumulator,
                            std::size_t count, std::size_t start)
{
    static const auto variant = bestForm(multiplyAccumulateRowsPlain, multiplyAccumulateRowsSse, multiplyAccumulateRowsAvx);
    variant(a, b, rows, accumulator, count, start);
}

void multiplyAccumulateRowPairsPlain(const Complex* const* a, const Complex* const* b0, const Complex* const* b1,
                                     std::size_t rows, Complex* accumulator0, Complex* accumulator1, std::size_t count,
                                     std::size_t start)
{
    pointedRowsLoop<1, 2>(a, {b0, b1}, rows, {accumulator0, accumulator1}, count, start);
}

void multiplyAccumulateRowPairsSse(const Complex* const* a, const Complex* const* b0, const Complex* const* b1,
                                   std::size_t rows, Complex* accumulator0, Complex* accumulator1, std::size_t count,
                                   std::size_t start)
{
    pointedRowsLoop<4, 2>(a, {b0, b1}, rows, {accumulator0, accumulator1}, count, start);
}

__attribute__((target("avx"))) void multiplyAccumulateRowPairsAvx(const Complex* const* a, const Complex* const* b0,
                                                                  const Complex* const* b1, std::size_t rows,
                                                                  Complex* accumulator0, Complex* accumulator1,
                                                                  std::size_t count, std::size_t start)
{
    pointedRowsLoop<8, 2>(a, {b0, b1}, rows, {accumulator0, accumulator1}, count, start);
}

void multiplyAccumulateRowPairs(const Complex* const* a, const Complex* const* b0, const Complex* const* b1, std::size_t rows,
                                Complex* accumulator0, Complex* accumulator1, std::size_t count, std::size_t start)
{
    static const auto variant =
        bestForm(multiplyAccumulateRowPairsPlain, multiplyAccumulateRowPairsSse, multiplyAccumulateRowPairsAvx);
    variant(a, b0, b1, rows, accumulator0, accumulator1, count, start);
}

void multiplyAccumulateRunsPlain(RowRun a, RowRun b, std::size_t rows, Complex* accumulator, std::size_t count, bool add)
{
    runsLoop<1>(a, b, rows, accumulator, count, add);
}

void multiplyAccumulateRunsSse(RowRun a, RowRun b, std::size_t rows, Complex* accumulator, std::size_t count, bool add)
{
    runsLoop<4>(a, b, rows, accumulator, count, add);
}

__attribute__((target("avx"))) void multiplyAccumulateRunsAvx(RowRun a, RowRun b, std::size_t rows, Complex* accumulator,
                                                              std::size_t count, bool add)
{
    runsLoop<8>(a, b, rows, accumulator, count, add);
}

void multiplyAccumulateRuns(RowRun a, RowRun b, std::size_t rows, Complex* accumulator, std::size_t count, bool add)
{
    static const auto variant = bestForm(multiplyAccumulateRunsPlain, multiplyAccumulateRunsSse, multiplyAccumulateRunsAvx);
    variant(a, b, rows, accumulator, count, add);
}

} // namespace voskar::vkcl::convolution
