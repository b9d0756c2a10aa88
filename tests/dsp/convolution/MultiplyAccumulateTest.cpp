/*
 * Holds each available form of the one-row spectral multiply-accumulate to a scalar calculation of
 * the same complex products, then checks the alignment, layout and ownership of the buffers that
 * such spectra live in. The arithmetic is compared exactly, with no tolerance, so a form that
 * rounds in another order fails.
 */
#include "dsp/convolution/MultiplyAccumulate.h"

#include "dsp/ComplexBuffer.h"
#include "dsp/ProcessorFlags.h"

#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vkcl = voskar::vkcl;
namespace convolution = voskar::vkcl::convolution;

namespace {

// Takes two samples per bin, so bin 3 gets samples 6 and 7 as its real and imaginary parts.
vkcl::ComplexBuffer randomSpectrum(std::size_t size, unsigned seed)
{
    const auto samples = convolution_test::randomSignal(2 * size, seed);
    vkcl::ComplexBuffer buffer(size);
    for (std::size_t k = 0; k < size; ++k)
        buffer[k] = {samples[2 * k], samples[2 * k + 1]};
    return buffer;
}

} // namespace

TEST(MultiplyAccumulate, EveryVariantMatchesTheDefinitionBitForBit)
{
    const auto variants = convolution_test::availableForms(convolution::multiplyAccumulatePlain, convolution::multiplyAccumulateSse,
                                                           convolution::multiplyAccumulateAvx, convolution::multiplyAccumulate);
    struct Range {
        std::size_t start, count;
    };
    // Counts that leave remainders after two and four values per step, and starts off the vector grid.
    const Range ranges[] = {{0, 33}, {0, 1}, {3, 17}, {64, 64}, {5, 0}, {1, 126}};
    constexpr std::size_t size = 128;
    const auto a = randomSpectrum(size, 1), b = randomSpectrum(size, 2), initial = randomSpectrum(size, 3);
    for (const auto& variant : variants) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(testing::Message() << variant.name << " start " << range.start << " count " << range.count);
            vkcl::ComplexBuffer accumulator(size);
            // The call adds in place, so each run starts from a new copy and initial stays intact
            // for working out the expected values.
            std::copy_n(initial.data(), size, accumulator.data());
            variant.function(a.data(), b.data(), accumulator.data(), range.count, range.start);
            // Bins outside the range are checked too: for start 3 and count 17, bins 3 to 19
            // change and the rest must keep their initial values. A count of 0 must change
            // nothing.
            for (std::size_t k = 0; k < size; ++k) {
                auto expected = initial[k];
                if (k >= range.start && k < range.start + range.count) {
                    // Both products are combined before the accumulator is added; adding them to
                    // it one by one could round differently.
                    const float re = a[k].real() * b[k].real() - a[k].imag() * b[k].imag();
                    const float im = a[k].real() * b[k].imag() + a[k].imag() * b[k].real();
                    expected = {initial[k].real() + re, initial[k].imag() + im};
                }
                ASSERT_EQ(accumulator[k], expected) << "bin " << k;
            }
        }
    }
}

TEST(ComplexBuffer, RowsAreAlignedZeroedViewsOfOneBlock)
{
    // With 17 values to a row, an aligned start for the next row generally needs padding between
    // them.
    vkcl::ComplexBufferArray array(3, 17);
    ASSERT_EQ(array.getNumRows(), 3u);
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array[row].data()) % vkcl::getSpectrumAlignment(), 0u);
        EXPECT_EQ(array[row].size(), 17u);
        EXPECT_FALSE(array[row].ownsMemory());
        for (std::size_t k = 0; k < 17; ++k)
            ASSERT_EQ(array[row][k], vkcl::Complex{});
    }
    // Rows must not overlap.
    EXPECT_GE(array[1].data(), array[0].data() + 17);
}

TEST(ComplexBuffer, SwapAndMoveCarryOwnership)
{
    vkcl::ComplexBuffer owning(5);
    owning[4] = {1.0f, 2.0f};
    vkcl::ComplexBuffer view = vkcl::ComplexBuffer::view(owning.data(), 3);
    // The names now mislead: owning is the three-value view, and view holds the five-value block
    // and must release it.
    owning.swap(view);
    EXPECT_EQ(owning.size(), 3u);
    EXPECT_FALSE(owning.ownsMemory());
    EXPECT_TRUE(view.ownsMemory());
    vkcl::ComplexBuffer moved(std::move(view));
    EXPECT_TRUE(moved.ownsMemory());
    EXPECT_EQ(moved.size(), 5u);
    // Index 4 lies beyond the view's three values, so finding it here shows that the whole block
    // moved.
    EXPECT_EQ(moved[4], (vkcl::Complex{1.0f, 2.0f}));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(moved.data()) % vkcl::getSpectrumAlignment(), 0u);
}
