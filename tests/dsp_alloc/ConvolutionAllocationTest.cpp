/*
 * Replaces the global operator new and delete and counts allocations to show that transforms and
 * block processing make none once set up. An AllocationCounter switches counting on for its scope,
 * and its total joins the shared atomic counter with the growth of the arena's own count. Tests
 * therefore build plans, buffers and signals first and create the counter last. The first tests
 * check that the counting sees each kind of allocation, since a blind counter would make the zero
 * results meaningless.
 */
#include "dsp/ComplexBuffer.h"
#include "dsp/HugePageArena.h"
#include "dsp/convolution/ConvolutionFactory.h"
#include "dsp/convolution/CrossfadedManager.h"
#include "dsp/convolution/Manager.h"
#include "dsp/fft/FftPlan.h"
#include "tests/support/CountedCAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

// Every allocation in this executable counts while counting is on: through operator new, and
// through the C functions that libraries such as FFTW call (only operator new under the sanitizers).
namespace {

// Shared by the whole executable, because the allocation functions have no object to reach. They
// are atomic since any thread may allocate, and constant initialisation makes them usable by
// allocations made before main.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Relaxed order is enough: the counter only needs each increment to be whole, and orders no other
// data.
void count()
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}

// Common path of the operator new forms. The size is rounded up to a multiple of the alignment, as
// aligned_alloc requires: 10 bytes at alignment 64 become 64, and 100 become 128. A size of 0 is
// treated as 1, since operator new must return a non-null pointer even then.
void* countedAllocation(std::size_t size, std::size_t alignment)
{
    // When C allocations are counted, the malloc or aligned_alloc below already counts itself, and
    // counting here too would give two for one.
    if (!OVRA_COUNTS_C_ALLOCATIONS)
        count();
    const auto rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    void* memory = alignment <= alignof(std::max_align_t) ? std::malloc(rounded) : std::aligned_alloc(alignment, rounded);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

// Counts the allocations made while it lives, the aligned buffers the huge-page arena hands out
// among them (they are cut from mappings made earlier, so no C allocation shows them).
class AllocationCounter final {
public:
    // Notes the arena's count before counting starts, and resets the shared total. Counters must
    // not be nested: an inner one would clear the outer one's total and stop its counting.
    AllocationCounter() : arenaBefore_(voskar::vkcl::getHugePageArenaAllocationCount())
    {
        allocations = 0;
        counting = true;
    }
    ~AllocationCounter() { counting = false; }
    // Can be read while counting goes on. The arena's count only ever grows in total, so the
    // difference from the start is what this scope added.
    long count() const
    {
        return allocations.load() + static_cast<long>(voskar::vkcl::getHugePageArenaAllocationCount() - arenaBefore_);
    }

private:
    std::size_t arenaBefore_;
};

} // namespace

// Outside the unnamed namespace so that code in other translation units can link to it and report
// a C allocation.
void countCAllocation()
{
    count();
}

void* operator new(std::size_t size)
{
    return countedAllocation(size, alignof(std::max_align_t));
}

void* operator new[](std::size_t size)
{
    return countedAllocation(size, alignof(std::max_align_t));
}

// The compiler picks this form for types aligned more strictly than the default, so without it
// such objects would escape the count.
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return countedAllocation(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return countedAllocation(size, static_cast<std::size_t>(alignment));
}

// Memory from malloc and from aligned_alloc is released by free alike, so the delete forms need
// neither size nor alignment. Each form is still replaced, so that no library version is paired
// with memory from here.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

namespace convolution = voskar::vkcl::convolution;

namespace {

std::vector<float> randomSignal(std::size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    std::vector<float> signal(length);
    for (auto& sample : signal)
        sample = distribution(generator);
    return signal;
}

} // namespace

TEST(AllocationCounter, SeesAllocations)
{
    const AllocationCounter counter;
    auto* probe = new std::vector<float>(10);
    delete probe;
    // One allocation for the vector object and one for its ten floats; releasing memory is not
    // counted.
    EXPECT_EQ(counter.count(), 2);
}

TEST(AllocationCounter, SeesAllocationsOfCLibraries)
{
    if (!OVRA_COUNTS_C_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer's allocator is not counted";
    const AllocationCounter counter;
    std::free(std::malloc(16));
    void* aligned = nullptr;
    EXPECT_EQ(posix_memalign(&aligned, 64, 16), 0);
    std::free(aligned);
    // malloc and posix_memalign count once each, and the two frees add nothing.
    EXPECT_EQ(counter.count(), 2);
}

TEST(AllocationCounter, SeesAlignedBuffers)
{
    // Skips only if neither route is counted: without the arena, aligned buffers come from C
    // allocations, which the sanitizers hide.
    if (!OVRA_COUNTS_C_ALLOCATIONS && !voskar::vkcl::usesHugePageArena())
        GTEST_SKIP() << "the sanitizer's allocator is not counted";
    const AllocationCounter counter;
    const voskar::vkcl::ComplexBuffer small(4), other(4);
    EXPECT_EQ(counter.count(), 2);
}

TEST(FftAllocation, TransformsOfEveryLengthTheConvolversUseAllocateNothing)
{
    namespace fft = voskar::vkcl::fft;
    for (std::size_t length = 2; length <= 8192; length *= 2) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        const fft::RealFft real(length);
        const fft::ComplexFft complex(length);
        // More room than the length / 2 + 1 bins of the real transform need.
        voskar::vkcl::ComplexBuffer spectrum(length + 1);
        voskar::vkcl::ComplexBuffer values(length), transformed(length);
        const auto samples = voskar::vkcl::allocateAligned<float>(length);
        std::fill_n(samples.get(), length, 0.5f);

        // Created after the plans and buffers, so their setup is not counted and only the four
        // transforms are.
        const AllocationCounter counter;
        real.forward(samples.get(), spectrum.data());
        real.backward(spectrum.data(), samples.get());
        complex.forward(values.data(), transformed.data());
        complex.backward(transformed.data(), values.data());
        EXPECT_EQ(counter.count(), 0);
    }
}

TEST(ConvolutionAllocation, BlockProcessingAndResponseExchangesAllocateNothing)
{
    // The engine's shapes: direct part (3455), late part (16992) and headphone filter (4944) at 48 kHz,
    // at block sizes that give modes 1, 2 and 3.
    struct Case {
        int blockSize, maxLength;
    };
    const Case cases[] = {{512, 3455}, {64, 16992}, {32, 16992}, {128, 4944}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B " << c.blockSize << " M " << c.maxLength);
        const auto b = static_cast<std::size_t>(c.blockSize);
        const auto m = static_cast<std::size_t>(c.maxLength);
        convolution::CrossfadedManager crossfaded(c.blockSize, c.maxLength, 4, 48);
        convolution::Manager manager(c.blockSize, c.maxLength, 4, std::make_shared<convolution::ConvolutionFactory>());
        const auto first = randomSignal(m, 1), second = randomSignal(m, 2), input = randomSignal(b, 3);
        // Preparing a response is done before counting starts; only handing over the result has to
        // be free of allocations.
        const auto prepared = crossfaded.prepare(second);
        std::vector<float> output(b);

        // Counting begins before the first block, so anything a manager put off until its first
        // exchange or process call would show up.
        const AllocationCounter counter;
        // Several tail periods of the large variant (32 blocks), with exchanges during and between
        // fades, as samples and as prepared spectra.
        for (std::size_t block = 0; block < 200; ++block) {
            // Blocks 0 and 100 set the first response, 50 and 150 the second. The crossfaded
            // manager gets another at the very next block, while the fade may still run, and the
            // prepared one at blocks 25, 75, 125 and 175.
            if (block % 50 == 0) {
                crossfaded.setImpulseResponse(block % 100 == 0 ? first : second);
                manager.setImpulseResponse(block % 100 == 0 ? first : second);
            }
            if (block % 50 == 1)
                crossfaded.setImpulseResponse(second);
            if (block % 50 == 25)
                crossfaded.setImpulseResponse(prepared);
            crossfaded.process(input, output);
            manager.process(input, output);
        }
        EXPECT_EQ(counter.count(), 0);
    }
}
