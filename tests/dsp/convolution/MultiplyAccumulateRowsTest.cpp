#include "dsp/convolution/MultiplyAccumulate.h"

#include "dsp/ComplexBuffer.h"
#include "dsp/ProcessorFlags.h"

#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vkcl = voskar::vkcl;
namespace convolution = voskar::vkcl::convolution;

namespace {

struct Range {
    std::size_t rows, start, count;
};

// Remainders after the whole cache lines and the vector steps of each form, fewer values than a
// line, starts off the line and vector grids, rows within reach of the prefetch distance, one row and none.
constexpr Range ranges[] = {{5, 0, 65}, {1, 0, 128}, {7, 3, 17}, {3, 64, 64}, {0, 0, 65}, {4, 1, 126},
                            {2, 5, 0},  {2, 0, 7},   {6, 9, 8},  {7, 0, 129}, {2, 4, 13}, {3, 121, 9}};
constexpr std::size_t size = 130;
constexpr std::size_t maxRows = 7;

// maxRows rows of random values, each a buffer of its own.
struct Rows {
    explicit Rows(unsigned seed)
    {
        for (unsigned row = 0; row < maxRows; ++row) {
            const auto samples = convolution_test::randomSignal(2 * size, 10 * row + seed);
            buffers.emplace_back(size);
            for (std::size_t k = 0; k < size; ++k)
                buffers.back()[k] = {samples[2 * k], samples[2 * k + 1]};
            pointers.push_back(buffers.back().data());
        }
    }

    std::vector<vkcl::ComplexBuffer> buffers;
    std::vector<const vkcl::Complex*> pointers;
};

// An accumulator's starting values.
vkcl::ComplexBuffer initialAccumulator(unsigned seed)
{
    const auto samples = convolution_test::randomSignal(2 * size, seed);
    vkcl::ComplexBuffer accumulator(size);
    for (std::size_t k = 0; k < size; ++k)
        accumulator[k] = {samples[2 * k], samples[2 * k + 1]};
    return accumulator;
}

// What one plain pass per row gives.
vkcl::ComplexBuffer plainPasses(const Rows& a, const Rows& b, const Range& range, unsigned seed)
{
    auto expected = initialAccumulator(seed);
    for (std::size_t row = 0; row < range.rows; ++row)
        convolution::multiplyAccumulatePlain(a.pointers[row], b.pointers[row], expected.data(), range.count, range.start);
    return expected;
}

} // namespace

// Summing many rows in one pass must give exactly what one plain pass per row gives, row after
// row: the convolvers' output may not change by a bit when they switch to it.
TEST(MultiplyAccumulateRows, EveryVariantMatchesOnePlainPassPerRowBitForBit)
{
    const Rows a(1), b(2);
    for (const auto& variant :
         convolution_test::availableForms(convolution::multiplyAccumulateRowsPlain, convolution::multiplyAccumulateRowsSse,
                                          convolution::multiplyAccumulateRowsAvx, convolution::multiplyAccumulateRows)) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(testing::Message() << variant.name << " rows " << range.rows << " start " << range.start << " count "
                                            << range.count);
            const auto expected = plainPasses(a, b, range, 3);
            auto actual = initialAccumulator(3);
            variant.function(a.pointers.data(), b.pointers.data(), range.rows, actual.data(), range.count, range.start);
            for (std::size_t k = 0; k < size; ++k)
                ASSERT_EQ(actual[k], expected[k]) << "bin " << k;
        }
    }
}

// The two sides of a crossfade summed in one pass over the input rows must each be exactly what
// their own passes give.
TEST(MultiplyAccumulateRowPairs, EveryVariantMatchesOnePlainPassPerRowAndResponseBitForBit)
{
    const Rows a(1), b0(2), b1(4);
    for (const auto& variant :
         convolution_test::availableForms(convolution::multiplyAccumulateRowPairsPlain, convolution::multiplyAccumulateRowPairsSse,
                                          convolution::multiplyAccumulateRowPairsAvx, convolution::multiplyAccumulateRowPairs)) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(testing::Message() << variant.name << " rows " << range.rows << " start " << range.start << " count "
                                            << range.count);
            const auto expected0 = plainPasses(a, b0, range, 3), expected1 = plainPasses(a, b1, range, 5);
            auto actual0 = initialAccumulator(3), actual1 = initialAccumulator(5);
            variant.function(a.pointers.data(), b0.pointers.data(), b1.pointers.data(), range.rows, actual0.data(),
                             actual1.data(), range.count, range.start);
            for (std::size_t k = 0; k < size; ++k) {
                ASSERT_EQ(actual0[k], expected0[k]) << "bin " << k;
                ASSERT_EQ(actual1[k], expected1[k]) << "bin " << k;
            }
        }
    }
}

// Rows laid one after another must sum exactly as the same rows as separate buffers; replacing the
// accumulator's values must give exactly what a zero-filled accumulator gives, zeros for no rows.
TEST(MultiplyAccumulateRuns, EveryVariantMatchesOnePlainPassPerRowBitForBit)
{
    const Rows a(1), b(2);
    // The rows of a and b copied one after another, stride values apart, from the range's start on.
    const auto runOf = [](const Rows& rows, const Range& range, std::size_t stride) {
        vkcl::ComplexBuffer run(maxRows * stride + 1);
        for (std::size_t row = 0; row < range.rows; ++row)
            std::copy_n(rows.pointers[row] + range.start, range.count, run.data() + 1 + row * stride);
        return run;
    };
    for (const auto& variant :
         convolution_test::availableForms(convolution::multiplyAccumulateRunsPlain, convolution::multiplyAccumulateRunsSse,
                                          convolution::multiplyAccumulateRunsAvx, convolution::multiplyAccumulateRuns)) {
        for (const auto& range : ranges) {
            // Rows of whole lines and rows off the line grid.
            for (const std::size_t stride : {(range.count + 7) / 8 * 8, range.count + 3}) {
                for (const bool add : {true, false}) {
                    SCOPED_TRACE(testing::Message() << variant.name << " rows " << range.rows << " start " << range.start
                                                    << " count " << range.count << " stride " << stride << " add " << add);
                    const auto runA = runOf(a, range, stride), runB = runOf(b, range, stride);
                    auto expected = plainPasses(a, b, range, 3);
                    if (!add) {
                        vkcl::ComplexBuffer zeros(size);
                        for (std::size_t row = 0; row < range.rows; ++row)
                            convolution::multiplyAccumulatePlain(a.pointers[row], b.pointers[row], zeros.data(), range.count,
                                                                 range.start);
                        std::copy_n(zeros.data() + range.start, range.count, expected.data() + range.start);
                    }
                    auto actual = initialAccumulator(3);
                    variant.function({runA.data() + 1, stride}, {runB.data() + 1, stride}, range.rows,
                                     actual.data() + range.start, range.count, add);
                    for (std::size_t k = 0; k < size; ++k)
                        ASSERT_EQ(actual[k], expected[k]) << "bin " << k;
                }
            }
        }
    }
}
