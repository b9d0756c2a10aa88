#pragma once

#include <complex>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <vector>

// Aligned, zero-filled storage for spectra and FFT buffers, and the complex buffers over it.
namespace voskar::vkcl {

using Complex = std::complex<float>;

// Gives back memory from allocateAlignedBytes (null is ignored). Not for the audio thread.
void freeAlignedBytes(void* memory) noexcept;

struct AlignedFree {
    void operator()(void* memory) const noexcept { freeAlignedBytes(memory); }
};

template <typename T>
using AlignedArray = std::unique_ptr<T[], AlignedFree>;

// Zero-filled memory of the given size rounded up to whole alignment units, aligned at
// getSpectrumAlignment(); released with freeAlignedBytes (AlignedFree). Comes from the huge-page
// arena where it is in use (see HugePageArena.h), else from the heap. Throws std::bad_alloc on
// failure. Not for the audio thread.
void* allocateAlignedBytes(std::size_t bytes);

// count zero-initialised values of a trivially constructible type, aligned for the vector forms.
// A count whose size in bytes does not fit a size_t throws std::bad_alloc instead of wrapping.
template <typename T>
AlignedArray<T> allocateAligned(std::size_t count)
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, sizeof(T), &bytes))
        throw std::bad_alloc();
    return AlignedArray<T>(static_cast<T*>(allocateAlignedBytes(bytes)));
}

// count interleaved complex values: either owned (aligned, zero-filled) or a view into a larger block.
class ComplexBuffer final {
public:
    ComplexBuffer() = default;
    explicit ComplexBuffer(std::size_t count);
    // A non-owning view of count values at data.
    static ComplexBuffer view(Complex* data, std::size_t count);

    ~ComplexBuffer();
    ComplexBuffer(ComplexBuffer&& other) noexcept;
    ComplexBuffer& operator=(ComplexBuffer&& other) noexcept;
    ComplexBuffer(const ComplexBuffer&) = delete;
    ComplexBuffer& operator=(const ComplexBuffer&) = delete;

    // Exchanges all three fields; real-time safe.
    void swap(ComplexBuffer& other) noexcept;

    Complex* data() { return data_; }
    const Complex* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool ownsMemory() const { return owns_; }
    Complex& operator[](std::size_t index) { return data_[index]; }
    const Complex& operator[](std::size_t index) const { return data_[index]; }

    // Real-time safe.
    void clear();

private:
    std::size_t size_ = 0;
    Complex* data_ = nullptr;
    bool owns_ = false;
};

// rows buffers of length values in one aligned, zero-filled block. Each row starts on the alignment
// boundary (the stride is padded), so every row can be handed to the FFT and the vector forms.
class ComplexBufferArray final {
public:
    ComplexBufferArray(std::size_t rows, std::size_t length);

    ComplexBuffer& operator[](std::size_t row) { return rows_[row]; }
    const ComplexBuffer& operator[](std::size_t row) const { return rows_[row]; }
    std::size_t getNumRows() const { return rows_.size(); }
    std::size_t getLength() const { return length_; }

    // Real-time safe.
    void clear();

private:
    std::size_t length_;
    std::size_t stride_;
    AlignedArray<Complex> block_;
    std::vector<ComplexBuffer> rows_;
};

} // namespace voskar::vkcl
