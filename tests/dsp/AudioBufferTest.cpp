/*
 * Pins down the contract of AudioBuffer and multiply: how a sample range becomes a span, who owns
 * the channel memory, and what is left unchanged when a call throws. Buffers are built either over
 * a caller's pointer table, so writes can be checked in the caller's own arrays, or with a size,
 * so that they allocate their own zeroed block. The error tests look at the state after the
 * exception as well as at its type, since callers may go on using the buffer.
 */
#include "dsp/AudioBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

using Buffer = vktl::AudioBuffer<float>;

vktl::SampleCount samples(std::uint64_t count)
{
    return {count, 0};
}

vktl::SampleRange range(std::uint64_t start, std::uint64_t end)
{
    // An end of 0 means up to the end of the channel, so range(5, 0) is a valid range and not a
    // reversed one.
    return {samples(start), samples(end)};
}

// Two caller-owned channels of 8 samples: channel c holds 10 c + n.
struct ExternalChannels {
    // Channel 0 becomes 0 to 7 and channel 1 becomes 10 to 17, so a value tells which channel and
    // sample it came from.
    ExternalChannels()
    {
        for (std::size_t c = 0; c < 2; ++c)
            std::iota(data[c].begin(), data[c].end(), 10.0f * float(c));
    }
    std::array<std::array<float, 8>, 2> data{};
    // The table points into data, so data must be declared before it, and a copy of this struct
    // would still point at the original's samples.
    std::array<float*, 2> table{data[0].data(), data[1].data()};
};

} // namespace

// Checked at compile time: a change that makes the buffer copyable, or lets its move constructor
// throw, stops the build.
static_assert(!std::is_copy_constructible_v<Buffer> && !std::is_copy_assignable_v<Buffer>);
static_assert(std::is_nothrow_move_constructible_v<Buffer>);

TEST(AudioBuffer, SpansFollowTheRangeRule)
{
    struct Case {
        std::uint64_t channel, start, end;
        std::size_t expectedOffset, expectedSize; // size 0: the empty span
    };
    // An end past the channel is clipped: {5, 20} on 8 samples gives samples 5 to 7, size 3. A
    // start at or beyond the end, or a channel that does not exist, gives the empty span and no
    // exception.
    const Case cases[] = {
        {0, 0, 0, 0, 8}, // the default range is the whole channel
        {1, 5, 0, 5, 3},  {1, 5, 20, 5, 3}, {0, 2, 6, 2, 4},  {0, 0, 1, 0, 1}, {0, 8, 0, 0, 0},
        {0, 6, 6, 0, 0},  {0, 7, 3, 0, 0},  {0, 9, 20, 0, 0}, {2, 0, 0, 0, 0}, // a channel index equal to the number of channels
        {99, 1, 2, 0, 0},
    };
    ExternalChannels channels;
    // The buffer is const and still hands out write spans: constness covers the buffer itself, not
    // the samples it refers to.
    const Buffer buffer(channels.table.data(), 2, samples(8));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " range {" << c.start << ", " << c.end << "}");
        const auto write = buffer.getWriteSpan(c.channel, range(c.start, c.end));
        const auto read = buffer.getReadSpan(c.channel, range(c.start, c.end));
        ASSERT_EQ(write.size(), c.expectedSize);
        ASSERT_EQ(read.size(), c.expectedSize);
        if (c.expectedSize == 0) {
            // Empty spans carry a null pointer, also for {8, 0}, where a pointer just past the
            // channel would have been possible.
            EXPECT_EQ(write.data(), nullptr);
            EXPECT_EQ(read.data(), nullptr);
        } else {
            EXPECT_EQ(write.data(), channels.table[c.channel] + c.expectedOffset);
            EXPECT_EQ(read.data(), write.data());
        }
    }
}

TEST(AudioBuffer, ExternalMemoryIsTheCallersAndCannotBeResized)
{
    ExternalChannels channels;
    {
        Buffer buffer(channels.table.data(), 2, samples(8));
        // The buffer uses the caller's table itself and not a copy, so the table must outlive the
        // buffer.
        EXPECT_EQ(buffer.getArrayOfWritePointers(), channels.table.data());
        buffer.getWriteSpan(1, range(3, 4))[0] = -1.0f;
        EXPECT_EQ(channels.data[1][3], -1.0f);

        // A try block instead of EXPECT_THROW, because the message is part of what is checked.
        try {
            buffer.setSize(1, samples(4));
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "setSize can be used only for internally allocated memory");
        }
        // The refused setSize must not have touched the counts or the table.
        EXPECT_EQ(buffer.getNumChannels(), 2u);
        EXPECT_EQ(buffer.getNumSamples(), samples(8));
        EXPECT_EQ(buffer.getArrayOfWritePointers(), channels.table.data());
    }
    // Destroying the buffer leaves the caller's table and samples alone.
    EXPECT_EQ(channels.table[0], channels.data[0].data());
    EXPECT_EQ(channels.data[0][7], 7.0f);
    EXPECT_EQ(channels.data[1][7], 17.0f);
}

TEST(AudioBuffer, InternalMemoryIsZeroedAndContiguous)
{
    Buffer buffer(3, samples(5));
    float** table = buffer.getArrayOfWritePointers();
    ASSERT_NE(table, nullptr);
    for (std::uint64_t c = 0; c < 3; ++c) {
        // Channels lie back to back in one block without padding: with 5 samples each, channel 2
        // starts 10 floats after channel 0.
        EXPECT_EQ(table[c], table[0] + 5 * c);
        for (const float sample : buffer.getReadSpan(c, {}))
            EXPECT_EQ(sample, 0.0f);
    }

    buffer.getWriteSpan(2, {})[4] = 3.0f;
    buffer.setSize(2, samples(7));
    EXPECT_EQ(buffer.getNumChannels(), 2u);
    EXPECT_EQ(buffer.getNumSamples(), samples(7));
    // The table is fetched again, since the pointer taken before setSize need not still be valid.
    table = buffer.getArrayOfWritePointers();
    EXPECT_EQ(table[1], table[0] + 7);
    // The old samples are not kept: the whole block is zero again.
    for (std::uint64_t c = 0; c < 2; ++c)
        for (const float sample : buffer.getReadSpan(c, {}))
            EXPECT_EQ(sample, 0.0f);
}

TEST(AudioBuffer, EmptyInternalBuffersGiveEmptySpans)
{
    struct Case {
        std::uint64_t channels, samples;
        bool nullTable;
    };
    // Channels without samples still get a table, filled with null pointers; without channels
    // there is no table at all, even when 16 samples are asked for.
    const Case cases[] = {{2, 0, false}, {0, 0, true}, {0, 16, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.samples << " samples");
        Buffer buffer(c.channels, samples(c.samples));
        float** table = buffer.getArrayOfWritePointers();
        EXPECT_EQ(table == nullptr, c.nullTable);
        for (std::uint64_t channel = 0; channel < c.channels; ++channel) {
            EXPECT_EQ(table[channel], nullptr);
            EXPECT_TRUE(buffer.getWriteSpan(channel, {}).empty());
        }
        // With no channels, index 0 is itself out of range and must give an empty span without
        // reading the null table.
        EXPECT_TRUE(buffer.getReadSpan(0, range(0, 4)).empty());
        // Nothing to compare afterwards: these two calls have to return without following the null
        // pointers.
        buffer.clear();
        buffer.applyGain(2.0f);
    }
}

TEST(AudioBuffer, RejectsSizesWhoseProductWouldWrap)
{
    // 4 * 2^62 is 2^64, which wraps to 0 in 64 bits. Unchecked, the buffer would claim a huge size
    // over an empty allocation.
    EXPECT_THROW(Buffer(4, samples(std::uint64_t{1} << 62)), std::length_error);
    Buffer buffer(1, samples(4));
    // 2^33 * 2^33 = 2^66 wraps to 0 as well. The check has to come before any member changes, as
    // the old size must survive.
    EXPECT_THROW(buffer.setSize(std::uint64_t{1} << 33, samples(std::uint64_t{1} << 33)), std::length_error);
    EXPECT_EQ(buffer.getNumChannels(), 1u);
    EXPECT_EQ(buffer.getNumSamples(), samples(4));
}

TEST(AudioBuffer, ClearAndApplyGainCoverEveryChannel)
{
    ExternalChannels channels;
    Buffer buffer(channels.table.data(), 2, samples(8));
    buffer.applyGain(-2.0f);
    // Sample 3 of channel 0 was 3 and the last sample of channel 1 was 17, so the gain of -2 gives
    // -6 and -34.
    EXPECT_EQ(channels.data[0][3], -6.0f);
    EXPECT_EQ(channels.data[1][7], -34.0f);
    buffer.clear();
    for (const auto& channel : channels.data)
        for (const float sample : channel)
            EXPECT_EQ(sample, 0.0f);
}

TEST(AudioBuffer, MovingKeepsTheSamples)
{
    Buffer source(2, samples(4));
    source.getWriteSpan(1, {})[2] = 5.0f;
    Buffer moved(std::move(source));
    EXPECT_EQ(moved.getReadSpan(1, {})[2], 5.0f);
    // The target already owns a block of another size, so the assignment has to replace both its
    // memory and its counts.
    Buffer assigned(1, samples(1));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.getNumChannels(), 2u);
    EXPECT_EQ(assigned.getReadSpan(1, {})[2], 5.0f);
}

TEST(Multiply, MultipliesSampleBySampleAlsoInPlace)
{
    Buffer a(2, samples(3));
    Buffer b(2, samples(3));
    for (std::uint64_t c = 0; c < 2; ++c) {
        for (std::size_t n = 0; n < 3; ++n) {
            // Channel c of a is constant at c + 1 and b runs -1, 0, 1, so channel 1 of the product
            // is -2, 0, 2.
            a.getWriteSpan(c, {})[n] = float(c + 1);
            b.getWriteSpan(c, {})[n] = float(n) - 1.0f;
        }
    }
    Buffer out(2, samples(3));
    vktl::multiply(a, b, out);
    EXPECT_EQ(std::vector<float>(out.getReadSpan(1, {}).begin(), out.getReadSpan(1, {}).end()),
              (std::vector<float>{-2.0f, 0.0f, 2.0f}));

    // The output may be one of the inputs. Channel 0 of a was constant at 1, so it now equals b.
    vktl::multiply(a, b, a);
    EXPECT_EQ(std::vector<float>(a.getReadSpan(0, {}).begin(), a.getReadSpan(0, {}).end()),
              (std::vector<float>{-1.0f, 0.0f, 1.0f}));
}

TEST(Multiply, ReportsMismatchesChannelsFirstAndLeavesTheOutputAlone)
{
    struct Case {
        const char* name;
        std::uint64_t aChannels, aSamples, bChannels, bSamples, outChannels, outSamples;
        const char* expected;
    };
    // Rows that differ in both respects expect the channel message, which fixes the order of the
    // checks.
    const Case cases[] = {
        {"inputs differ in channels and samples", 2, 4, 3, 5, 2, 4, "Buffers must have the same number of channels"},
        {"output differs in channels", 2, 4, 2, 4, 1, 4, "Buffers must have the same number of channels"},
        {"inputs differ in samples", 2, 4, 2, 5, 2, 4, "Buffers must have the same number of samples"},
        {"output differs in samples and channels", 2, 4, 2, 4, 3, 2, "Buffers must have the same number of channels"},
        {"output differs in samples", 2, 4, 2, 4, 2, 2, "Buffers must have the same number of samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Buffer a(c.aChannels, samples(c.aSamples));
        Buffer b(c.bChannels, samples(c.bSamples));
        Buffer out(c.outChannels, samples(c.outSamples));
        // A marker in the output: a and b are zeroed, so even a partial multiplication before the
        // checks would overwrite the 9 with 0.
        out.getWriteSpan(0, {})[0] = 9.0f;
        try {
            vktl::multiply(a, b, out);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.expected);
        }
        EXPECT_EQ(out.getReadSpan(0, {})[0], 9.0f);
    }
}
