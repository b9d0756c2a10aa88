/*
 * Checks a block convolver that splits a response into partitions, mainly by comparing its output
 * with direct convolution over the same input. Every test builds its convolver for a fixed
 * capacity, and most then set a response and feed blocks of N samples in order, since the input
 * history carries over from call to call. Comparisons with direct convolution allow a tolerance
 * because the transforms round. Where two routes should do the same arithmetic, as with the
 * hand-written overlap-save reference, a shared transformer or in-place processing, the samples
 * must be exactly equal.
 */
#include "dsp/convolution/UniformConvolver.h"

#include "dsp/convolution/MultiplyAccumulate.h"
#include "tests/dsp/convolution/ConvolutionTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>

namespace convolution = voskar::vkcl::convolution;
using namespace convolution_test;

namespace {

// The response length fixes the capacity here, before any response is set. Each call makes its own
// transformer, so two convolvers built this way share no working state.
std::unique_ptr<convolution::UniformConvolver> makeConvolver(std::size_t blockSize, int responseLength,
                                                             std::optional<int> maxPartitions = std::nullopt)
{
    return std::make_unique<convolution::UniformConvolver>(
        responseLength, std::make_shared<convolution::UniformTransformer>(blockSize, 1), maxPartitions);
}

// Because the convolver is taken by reference, it keeps its input history afterwards: a second
// call would continue the signal, not start from silence.
std::vector<float> convolve(convolution::UniformConvolver& convolver, std::span<const float> input, std::size_t blockSize)
{
    return runBlocks(input, blockSize, [&](auto in, auto out) { convolver.process(in, out); });
}

// Overlap-save spelled out with the convolver's own building blocks: the partitions' spectra, one
// multiply-accumulate per partition from the newest input spectrum on, the inverse transform and
// the second half scaled by 1 / (2N). The convolver must give the same samples to the bit.
class ReferenceOverlapSave {
public:
    // Cuts the response into parts of n samples, pads each with zeros to 2n and keeps its
    // spectrum. With n = 6 and 13 samples the parts hold 6, 6 and 1 samples, so there are three
    // partitions.
    ReferenceOverlapSave(std::size_t n, std::span<const float> response)
        : n_(n), fft_(2 * n), window_(voskar::vkcl::allocateAligned<float>(2 * n)), accumulator_(n + 1),
          inverse_(voskar::vkcl::allocateAligned<float>(2 * n))
    {
        for (std::size_t start = 0; start < response.size(); start += n) {
            const auto part = response.subspan(start, std::min(n, response.size() - start));
            // The last part can be shorter than n, so without this its transform would still
            // contain samples of the part before.
            std::fill_n(window_.get(), 2 * n, 0.0f);
            std::copy(part.begin(), part.end(), window_.get());
            partitions_.emplace_back(n + 1);
            fft_.forward(window_.get(), partitions_.back().data());
        }
        // The window only served as scratch space for the response. From here on it holds input,
        // and the signal before the first block has to be silence.
        std::fill_n(window_.get(), 2 * n, 0.0f);
    }

    // Takes exactly n samples per call. The window covers the previous block and the new one, so
    // the circular wrap of a 2n transform spoils only the first half of the result, and the second
    // half is the output.
    void process(std::span<const float> input, std::span<float> output)
    {
        std::copy_n(window_.get() + n_, n_, window_.get());
        std::copy(input.begin(), input.end(), window_.get() + n_);
        // The newest spectrum goes to the front, so index e is the input of e blocks ago, which is
        // what partition e of the response has to meet.
        history_.emplace_front(n_ + 1);
        fft_.forward(window_.get(), history_.front().data());
        // Drops the spectrum that has moved past the last partition. During the first blocks there
        // are fewer spectra than partitions, and the missing ones count as silence.
        history_.resize(std::min(history_.size(), partitions_.size()));
        accumulator_.clear();
        // Sums from the newest spectrum to the oldest. Floating-point addition depends on its
        // order, so another order could change the last bits and break the exact comparison.
        for (std::size_t e = 0; e < history_.size(); ++e)
            convolution::multiplyAccumulate(history_[e].data(), partitions_[e].data(), accumulator_.data(), n_ + 1, 0);
        fft_.backward(accumulator_.data(), inverse_.get());
        const float scale = 1.0f / static_cast<float>(2 * n_);
        for (std::size_t i = 0; i < n_; ++i)
            output[i] = inverse_[n_ + i] * scale;
    }

private:
    // Samples per block and per partition, half the transform length.
    std::size_t n_;
    voskar::vkcl::fft::RealFft fft_;
    // Previous block in the first half, current block in the second.
    voskar::vkcl::AlignedArray<float> window_;
    std::vector<voskar::vkcl::ComplexBuffer> partitions_;
    // Input spectra, newest first, never more than there are partitions once a block is done.
    std::deque<voskar::vkcl::ComplexBuffer> history_;
    voskar::vkcl::ComplexBuffer accumulator_;
    voskar::vkcl::AlignedArray<float> inverse_;
};

} // namespace

TEST(UniformConvolver, GivesTheSamplesOfPlainOverlapSaveBitForBit)
{
    // Block sizes whose transform length is a power of two and ones whose is not, a response that
    // fills the capacity and one that leaves partitions idle, and a follower on the leader's history;
    // the ring of input spectra wraps many times. Both sides of a fade must match too.
    struct Case {
        std::size_t n;
        std::size_t capacityLength, firstLength, secondLength;
    };
    // With N = 64 the first response fills all 16 partitions, while the second has 323 samples and
    // needs 6. With N = 6 it goes the other way: 13 samples take 3 of the 7 partitions, then 40
    // samples take all 7. The transform lengths are 128, 96 and 12.
    const Case cases[] = {{64, 16 * 64, 16 * 64, 5 * 64 + 3}, {48, 7 * 48, 7 * 48 - 20, 2 * 48}, {6, 40, 13, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "N " << c.n);
        const auto first = randomSignal(c.firstLength, 30);
        const auto second = randomSignal(c.secondLength, 31);
        const auto x = randomSignal(c.n * 60, 32);
        const auto length = static_cast<int>(c.capacityLength);
        auto leader = makeConvolver(c.n, length), follower = makeConvolver(c.n, length);
        // The follower reads the input spectra of the leader, so in every block below the leader
        // runs first.
        follower->followInputOf(*leader);
        leader->setImpulseResponse(first, 0);
        // The follower gets the first response as prepared spectra and the leader gets it as
        // samples, so this also checks that both ways give identical bits.
        const auto prepared = follower->prepareSpectra(first, 0);
        follower->setImpulseResponse(prepared);
        // Both references run from block 0. When the second response takes over at block 30, its
        // reference already has the whole input history behind it.
        ReferenceOverlapSave firstReference(c.n, first), secondReference(c.n, second);
        std::vector<float> previous(c.n), current(c.n), followed(c.n), expectedFirst(c.n), expectedSecond(c.n);
        for (std::size_t block = 0; block < x.size() / c.n; ++block) {
            SCOPED_TRACE(testing::Message() << "block " << block);
            const auto in = std::span<const float>(x).subspan(block * c.n, c.n);
            firstReference.process(in, expectedFirst);
            secondReference.process(in, expectedSecond);
            // The exchange comes before the block is processed, so block 30 is the first one heard
            // with the second response.
            if (block == 30) {
                leader->setImpulseResponse(second, 0);
                follower->setImpulseResponse(second, 0);
            }
            if (block < 30) {
                leader->process(in, current);
                follower->process(in, followed);
                ASSERT_EQ(current, expectedFirst);
                ASSERT_EQ(followed, expectedFirst);
            } else {
                // From the exchange on, the leader returns both sides: the first response
                // continues in previous while the second sounds in current. The follower uses the
                // plain call and must give just the current side.
                leader->processFade(in, previous, current);
                follower->process(in, followed);
                ASSERT_EQ(previous, expectedFirst);
                ASSERT_EQ(current, expectedSecond);
                ASSERT_EQ(followed, expectedSecond);
            }
        }
    }
}

TEST(UniformConvolver, MatchesDirectConvolutionForResponsesAroundThePartitionSize)
{
    for (const std::size_t n : {2u, 16u, 64u, 512u}) {
        // One sample, one less than a partition, exactly one, one more, and a few samples into the
        // fourth. For N = 16 that is 1, 15, 16, 17 and 53 samples.
        for (const std::size_t length : {std::size_t{1}, n - 1, n, n + 1, 3 * n + 5}) {
            SCOPED_TRACE(testing::Message() << "N " << n << " length " << length);
            const auto h = randomSignal(length, 1);
            const auto x = randomSignal(n * 12 + 4 * length, 2);
            auto convolver = makeConvolver(n, static_cast<int>(length));
            convolver->setImpulseResponse(h, 0);
            const auto y = convolve(*convolver, x, n);
            const auto reference = directConvolution(x, h);
            // Only whole blocks are compared. With N = 16 and one response sample the input has
            // 196 samples, which makes 12 blocks and an end of 192.
            const auto end = x.size() / n * n;
            EXPECT_LT(relativeError(y, reference, 0, end), tolerance);
        }
    }
}

TEST(UniformConvolver, UnitImpulsePassesBlocksUnchangedAndDelaysCrossBlockBorders)
{
    const std::size_t n = 64;
    const auto x = randomSignal(n * 4, 3);
    struct Case {
        std::vector<float> response;
        std::size_t delay;
    };
    // The delay is the index of the last response sample. In the third case that is 69, which lies
    // in the second partition at position 5, so the output has to reach back across a block
    // border.
    const Case cases[] = {{{1.0f}, 0}, {{0.0f, 0.0f, 1.0f}, 2}, {std::vector<float>(70, 0.0f), 69}};
    // Taken by copy, because the loop writes the unit sample into the response; for the third case
    // this is what turns 70 zeros into an impulse.
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        c.response.back() = 1.0f;
        auto convolver = makeConvolver(n, static_cast<int>(c.response.size()));
        convolver->setImpulseResponse(c.response, 0);
        const auto y = convolve(*convolver, x, n);
        for (std::size_t t = 0; t < x.size(); ++t)
            ASSERT_NEAR(y[t], t >= c.delay ? x[t - c.delay] : 0.0f, 1e-6) << "sample " << t;
    }
}

// Capacity is the capacity length divided by N and rounded up, then limited by the maximum if
// there is one. The active count follows the response actually set and cannot exceed that
// capacity.
TEST(UniformConvolver, UsesOnlyThePartitionsTheResponseNeeds)
{
    const std::size_t n = 32;
    struct Case {
        int capacityLength;
        std::optional<int> maxPartitions;
        std::size_t responseLength;
        std::size_t capacity, active;
    };
    const Case cases[] = {
        {32, {}, 32, 1, 1},    // exactly N samples: one partition
        {33, {}, 33, 2, 2},    // N + 1: two
        {320, {}, 96, 10, 3},  // a short response in a long convolver
        {320, 4, 320, 4, 4},   // the maximum cuts the capacity
        {320, 20, 320, 10, 10} // a maximum above the need changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity length " << c.capacityLength << " response " << c.responseLength);
        auto convolver = makeConvolver(n, c.capacityLength, c.maxPartitions);
        const auto h = randomSignal(c.responseLength, 4);
        convolver->setImpulseResponse(h, 0);
        EXPECT_EQ(convolver->getPartitionCapacity(), c.capacity);
        EXPECT_EQ(convolver->getActivePartitions(), c.active);

        // 512 samples, more than the longest response of 320, so every active partition gets to
        // contribute to the output.
        const auto x = randomSignal(n * 16, 5);
        const auto y = convolve(*convolver, x, n);
        // What the convolver holds: the response cut to its capacity.
        const auto heard = std::span<const float>(h).first(std::min(h.size(), c.capacity * n));
        EXPECT_LT(relativeError(y, directConvolution(x, heard), 0, x.size()), tolerance);
    }
}

TEST(UniformConvolver, TakesTheResponseFromTheOffsetOn)
{
    const std::size_t n = 16;
    const auto h = randomSignal(100, 6);
    const auto x = randomSignal(n * 16, 7);
    struct Case {
        int offset;
        std::size_t skipped;
    };
    // A negative offset counts as 0, so -5 skips nothing. An offset of 99 leaves just the last of
    // the 100 samples.
    const Case cases[] = {{0, 0}, {20, 20}, {-5, 0}, {99, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        auto convolver = makeConvolver(n, 100);
        convolver->setImpulseResponse(h, c.offset);
        const auto y = convolve(*convolver, x, n);
        EXPECT_LT(relativeError(y, directConvolution(x, std::span<const float>(h).subspan(c.skipped)), 0, x.size()), tolerance);
    }
}

TEST(UniformConvolver, OffsetAtOrBeyondTheResponseLeavesItSilent)
{
    const std::size_t n = 16;
    const auto h = randomSignal(40, 8);
    const auto x = randomSignal(n * 8, 9);
    for (const int offset : {40, 41, 1000}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset);
        auto convolver = makeConvolver(n, 40);
        // A response is set first so that the silence has to come from the second call replacing
        // it, not from a convolver that never had one.
        convolver->setImpulseResponse(h, 0);
        convolver->setImpulseResponse(h, offset);
        EXPECT_EQ(convolver->getActivePartitions(), 0u);
        for (const float sample : convolve(*convolver, x, n))
            ASSERT_EQ(sample, 0.0f);
    }
}

// The history holds input spectra and not finished output, so a new response can answer on blocks
// that arrived before it. From sample 320, the start of block 10, the output must equal the second
// response convolved with the entire input, with no gap while its tail builds up.
TEST(UniformConvolver, NewResponseActsOnTheInputHistoryAtOnce)
{
    const std::size_t n = 32;
    const auto first = randomSignal(5 * n, 10);
    const auto second = randomSignal(5 * n, 11);
    const auto x = randomSignal(n * 20, 12);
    auto convolver = makeConvolver(n, 5 * n);
    convolver->setImpulseResponse(first, 0);
    std::vector<float> y(x.size());
    const std::size_t switchBlock = 10;
    for (std::size_t block = 0; block < x.size() / n; ++block) {
        if (block == switchBlock)
            convolver->setImpulseResponse(second, 0);
        convolver->process(std::span<const float>(x).subspan(block * n, n), std::span<float>(y).subspan(block * n, n));
    }
    EXPECT_LT(relativeError(y, directConvolution(x, first), 0, switchBlock * n), tolerance);
    EXPECT_LT(relativeError(y, directConvolution(x, second), switchBlock * n, x.size()), tolerance);
}

TEST(UniformConvolver, FadeHearsTheResponseBeforeTheCurrentOneOnTheSameHistory)
{
    // Responses as samples and as prepared spectra in turn, and two as samples in a row, whose
    // spectra must not overwrite the previous ones. Before the first the previous response is silence.
    const std::size_t n = 16;
    const std::vector<std::vector<float>> responses{randomSignal(5 * n, 18), randomSignal(5 * n, 19), randomSignal(3 * n, 20)};
    std::vector<std::vector<double>> convolved;
    const auto x = randomSignal(n * 24, 21);
    for (const auto& h : responses)
        convolved.push_back(directConvolution(x, h));
    auto convolver = makeConvolver(n, 5 * n);
    const auto prepared = convolver->prepareSpectra(responses[1], 0);
    struct Exchange {
        std::size_t block, response;
        bool fromSpectra;
    };
    // Previous and current are silence and 0 from block 4, 0 and 1 from block 8, 1 and 2 from
    // block 12, and 2 and 0 from block 16.
    const Exchange exchanges[] = {{4, 0, false}, {8, 1, true}, {12, 2, false}, {16, 0, false}};

    std::vector<float> previous(x.size()), current(x.size());
    std::vector<double> expectedPrevious(x.size()), expectedCurrent(x.size());
    // Empty stands for silence, the expected output while no response has been set on that side.
    std::optional<std::size_t> before, now;
    for (std::size_t block = 0; block < x.size() / n; ++block) {
        for (const auto& exchange : exchanges)
            if (exchange.block == block) {
                if (exchange.fromSpectra)
                    convolver->setImpulseResponse(prepared);
                else
                    convolver->setImpulseResponse(responses[exchange.response], 0);
                // The old current response has to be saved before it is replaced, otherwise both
                // sides would expect the new one.
                before = now;
                now = exchange.response;
            }
        const auto part = [&](auto& signal) { return std::span(signal).subspan(block * n, n); };
        // Called for every block, also those without an exchange: the previous response must stay
        // available until the next exchange, not just for one block.
        convolver->processFade(part(x), part(previous), part(current));
        for (std::size_t t = block * n; t < (block + 1) * n; ++t) {
            expectedPrevious[t] = before ? convolved[*before][t] : 0.0;
            expectedCurrent[t] = now ? convolved[*now][t] : 0.0;
        }
    }
    EXPECT_LT(relativeError(previous, expectedPrevious, 0, x.size()), tolerance);
    EXPECT_LT(relativeError(current, expectedCurrent, 0, x.size()), tolerance);
}

// The two convolvers take turns on one transformer within every block and hold different
// responses. Anything one of them left behind in the transformer that affected the other would
// show up as a difference from the private pair.
TEST(UniformConvolver, SharedTransformerGivesTheSameResultsAsPrivateOnes)
{
    const std::size_t n = 64;
    const auto h1 = randomSignal(200, 13);
    const auto h2 = randomSignal(150, 14);
    const auto x = randomSignal(n * 10, 15);
    auto shared = std::make_shared<convolution::UniformTransformer>(n, 2);
    convolution::UniformConvolver sharedFirst(200, shared), sharedSecond(200, shared);
    auto privateFirst = makeConvolver(n, 200), privateSecond = makeConvolver(n, 200);
    sharedFirst.setImpulseResponse(h1, 0);
    privateFirst->setImpulseResponse(h1, 0);
    sharedSecond.setImpulseResponse(h2, 0);
    privateSecond->setImpulseResponse(h2, 0);
    std::vector<float> a(n), b(n), c(n), d(n);
    for (std::size_t block = 0; block < x.size() / n; ++block) {
        const auto in = std::span<const float>(x).subspan(block * n, n);
        sharedFirst.process(in, a);
        sharedSecond.process(in, b);
        privateFirst->process(in, c);
        privateSecond->process(in, d);
        ASSERT_EQ(a, c) << "block " << block;
        ASSERT_EQ(b, d) << "block " << block;
    }
}

TEST(UniformConvolver, InPlaceProcessingEqualsOutOfPlace)
{
    const std::size_t n = 32;
    const auto h = randomSignal(90, 16);
    auto x = randomSignal(n * 6, 17);
    auto outOfPlace = makeConvolver(n, 90), inPlace = makeConvolver(n, 90);
    outOfPlace->setImpulseResponse(h, 0);
    inPlace->setImpulseResponse(h, 0);
    // Has to run before the in-place loop, which overwrites x with the output.
    const auto expected = convolve(*outOfPlace, x, n);
    for (std::size_t start = 0; start < x.size(); start += n)
        inPlace->process(std::span<float>(x).subspan(start, n));
    EXPECT_EQ(x, expected);
}

TEST(UniformConvolver, ResponsesGivenAsSamplesFallSilentWhenTheSamplePathIsDropped)
{
    // Both sides of a fade were given as samples: their storage goes, and so must every row of it.
    const std::size_t n = 16;
    const auto x = randomSignal(n * 8, 22);
    auto convolver = makeConvolver(n, 4 * n);
    convolver->setImpulseResponse(randomSignal(4 * n, 23), 0);
    convolver->setImpulseResponse(randomSignal(3 * n, 24), 0);
    std::vector<float> previous(n), current(n);
    // Puts a block of sound into the history while both responses are still there. The zeros
    // expected later then cannot be explained by an empty history.
    convolver->processFade(std::span<const float>(x).first(n), previous, current);
    convolver->dropSamplePath();
    for (std::size_t block = 1; block < x.size() / n; ++block) {
        convolver->processFade(std::span<const float>(x).subspan(block * n, n), previous, current);
        // Compared exactly with n zeros: a dropped response must contribute nothing at all, not
        // merely something small.
        ASSERT_EQ(previous, std::vector<float>(n)) << "block " << block;
        ASSERT_EQ(current, std::vector<float>(n)) << "block " << block;
    }
}

// Zero is the largest length refused and -3 stands for the negative ones. The block size of 16 is
// valid, so the length alone causes the exception, which must come from construction, before any
// response is set.
TEST(UniformConvolver, RejectsAnEmptyResponseLength)
{
    for (const int length : {0, -3}) {
        SCOPED_TRACE(length);
        try {
            makeConvolver(16, length);
            FAIL() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "FIRSize must be greater than 0");
        }
    }
}
