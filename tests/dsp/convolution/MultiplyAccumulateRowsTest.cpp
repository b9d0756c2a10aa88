#include "dsp/convolution/MultiplyAccumulate.h"

#include "dsp/ComplexBuffer.h"
#include "dsp/ProcessorFlags.h"

#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace vkcl = voskar::vkcl;
namespace convolution = voskar::vkcl::convolution;

// Summing many rows in one pass must give exactly what one plain pass per row gives, row after
// row: the convolvers' output may not change by a bit when they switch to it.
TEST(MultiplyAccumulateRows, EveryVariantMatchesOnePlainPassPerRowBitForBit)
{
    using Function =
        void (*)(const vkcl::Complex* const*, const vkcl::Complex* const*, std::size_t, vkcl::Complex*, std::size_t, std::size_t);
    struct Variant {
        const char* name;
        Function function;
        bool available;
    };
    const Variant variants[] = {{"plain", convolution::multiplyAccumulateRowsPlain, true},
                                {"sse", convolution::multiplyAccumulateRowsSse, true},
                                {"avx", convolution::multiplyAccumulateRowsAvx, vkcl::getProcessorFlags().avx},
                                {"chosen", convolution::multiplyAccumulateRows, true}};
    struct Range {
        std::size_t rows, start, count;
    };
    // Remainders after the whole cache lines and the vector steps of each form, fewer values than a
    // line, starts off the line and vector grids, rows within reach of the prefetch distance, one row and none.
    const Range ranges[] = {{5, 0, 65}, {1, 0, 128}, {7, 3, 17}, {3, 64, 64}, {0, 0, 65}, {4, 1, 126},
                            {2, 5, 0},  {2, 0, 7},   {6, 9, 8},  {7, 0, 129}, {2, 4, 13}, {3, 121, 9}};
    constexpr std::size_t size = 130;
    constexpr std::size_t maxRows = 7;
    std::vector<vkcl::ComplexBuffer> a, b;
    std::vector<const vkcl::Complex*> aRows, bRows;
    for (unsigned row = 0; row < maxRows; ++row) {
        for (auto* rows : {&a, &b}) {
            const auto samples = convolution_test::randomSignal(2 * size, 10 * row + (rows == &a ? 1 : 2));
            rows->emplace_back(size);
            for (std::size_t k = 0; k < size; ++k)
                rows->back()[k] = {samples[2 * k], samples[2 * k + 1]};
        }
        aRows.push_back(a.back().data());
        bRows.push_back(b.back().data());
    }
    const auto initialSamples = convolution_test::randomSignal(2 * size, 3);
    for (const auto& variant : variants) {
        if (!variant.available)
            continue;
        for (const auto& range : ranges) {
            SCOPED_TRACE(testing::Message() << variant.name << " rows " << range.rows << " start " << range.start << " count "
                                            << range.count);
            vkcl::ComplexBuffer expected(size), actual(size);
            for (std::size_t k = 0; k < size; ++k)
                expected[k] = actual[k] = {initialSamples[2 * k], initialSamples[2 * k + 1]};
            for (std::size_t row = 0; row < range.rows; ++row)
                convolution::multiplyAccumulatePlain(aRows[row], bRows[row], expected.data(), range.count, range.start);
            variant.function(aRows.data(), bRows.data(), range.rows, actual.data(), range.count, range.start);
            for (std::size_t k = 0; k < size; ++k)
                ASSERT_EQ(actual[k], expected[k]) << "bin " << k;
        }
    }
}
