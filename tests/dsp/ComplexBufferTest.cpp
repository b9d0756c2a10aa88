#include "dsp/ComplexBuffer.h"
#include "dsp/ProcessorFlags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

namespace vkcl = voskar::vkcl;

namespace {

constexpr auto largest = std::numeric_limits<std::size_t>::max();

bool isAligned(const void* memory)
{
    return reinterpret_cast<std::uintptr_t>(memory) % vkcl::getSpectrumAlignment() == 0;
}

} // namespace

TEST(ComplexBuffer, OwnedBuffersAndArrayRowsAreAlignedAndZeroed)
{
    const vkcl::ComplexBuffer buffer(5);
    EXPECT_TRUE(isAligned(buffer.data()));
    for (std::size_t k = 0; k < buffer.size(); ++k)
        EXPECT_EQ(buffer[k], vkcl::Complex{});

    // A row length that is not a whole number of alignment units still starts every row aligned.
    const vkcl::ComplexBufferArray array(3, 5);
    for (std::size_t row = 0; row < array.getNumRows(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(isAligned(array[row].data()));
        EXPECT_EQ(array[row].size(), 5u);
        for (std::size_t k = 0; k < array[row].size(); ++k)
            EXPECT_EQ(array[row][k], vkcl::Complex{});
    }
}

// Sizes whose byte count, rounding or row product would wrap must fail instead of handing out a
// block far smaller than the counts the caller goes on to use.
TEST(ComplexBuffer, SizesThatWouldWrapAreRefused)
{
    EXPECT_THROW(vkcl::allocateAlignedBytes(largest), std::bad_alloc);
    EXPECT_THROW(vkcl::allocateAligned<float>(largest / sizeof(float) + 2), std::bad_alloc);
    EXPECT_THROW(vkcl::ComplexBuffer(largest / sizeof(vkcl::Complex) + 2), std::bad_alloc);
    EXPECT_THROW(vkcl::ComplexBufferArray(1, largest), std::bad_alloc);
    EXPECT_THROW(vkcl::ComplexBufferArray(16, largest / 8), std::bad_alloc);
}
