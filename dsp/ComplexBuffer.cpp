/*
 * Hands out aligned blocks from the shared huge-page arena or the heap, and builds two kinds of
 * complex storage on them. A ComplexBuffer either owns its block or points into someone else's,
 * and its owns_ flag decides whether the destructor frees it. ComplexBufferArray makes one block
 * and fills its rows with non-owning views, so the block must live as long as the rows are used.
 */
#include "dsp/ComplexBuffer.h"

#include "dsp/HugePageArena.h"
#include "dsp/ProcessorFlags.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace voskar::vkcl {

namespace {

// n rounded up to a multiple of unit; a size so large that rounding would wrap round to a small
// block throws std::bad_alloc instead.
std::size_t roundedUp(std::size_t n, std::size_t unit)
{
    // Compared this way round because n + unit - 1 could itself wrap.
    if (n > std::numeric_limits<std::size_t>::max() - (unit - 1))
        throw std::bad_alloc();
    return (n + unit - 1) / unit * unit;
}

} // namespace

void* allocateAlignedBytes(std::size_t bytes)
{
    // freeAlignedBytes asks this same question again, so the answer must not change while a block
    // is live.
    if (usesHugePageArena())
        return HugePageArena::getShared().allocate(bytes);
    const auto alignment = getSpectrumAlignment();
    // std::aligned_alloc wants a whole number of alignment units, and at least one.
    const auto rounded = std::max(roundedUp(bytes, alignment), alignment);
    void* memory = std::aligned_alloc(alignment, rounded);
    if (memory == nullptr)
        throw std::bad_alloc();
    std::memset(memory, 0, rounded);
    return memory;
}

void freeAlignedBytes(void* memory) noexcept
{
    if (usesHugePageArena())
        HugePageArena::getShared().free(memory);
    else
        std::free(memory);
}

ComplexBuffer::ComplexBuffer(std::size_t count) : size_(count), data_(allocateAligned<Complex>(count).release()), owns_(true) {}

ComplexBuffer ComplexBuffer::view(Complex* data, std::size_t count)
{
    ComplexBuffer buffer;
    buffer.size_ = count;
    buffer.data_ = data;
    return buffer;
}

ComplexBuffer::~ComplexBuffer()
{
    if (owns_)
        freeAlignedBytes(data_);
}

ComplexBuffer::ComplexBuffer(ComplexBuffer&& other) noexcept
{
    swap(other);
}

ComplexBuffer& ComplexBuffer::operator=(ComplexBuffer&& other) noexcept
{
    // Going through a local makes self-assignment keep the contents, and frees the old block when
    // moved goes out of scope.
    ComplexBuffer moved(std::move(other));
    swap(moved);
    return *this;
}

void ComplexBuffer::swap(ComplexBuffer& other) noexcept
{
    std::swap(size_, other.size_);
    std::swap(data_, other.data_);
    std::swap(owns_, other.owns_);
}

void ComplexBuffer::clear()
{
    std::fill_n(data_, size_, Complex{});
}

ComplexBufferArray::ComplexBufferArray(std::size_t rows, std::size_t length) : length_(length)
{
    // With 64-byte alignment and 8-byte values the unit is 8, so a length of 13 gives a stride of
    // 16.
    stride_ = roundedUp(length, getSpectrumAlignment() / sizeof(Complex));
    std::size_t values = 0;
    if (__builtin_mul_overflow(rows, stride_, &values))
        throw std::bad_alloc();
    block_ = allocateAligned<Complex>(values);
    rows_.reserve(rows);
    for (std::size_t row = 0; row < rows; ++row)
        rows_.push_back(ComplexBuffer::view(block_.get() + row * stride_, length));
}

void ComplexBufferArray::clear()
{
    std::fill_n(block_.get(), rows_.size() * stride_, Complex{});
}

} // namespace voskar::vkcl
