#pragma once

#include <cstddef>

// Instruction-set features that choose the vector forms of the convolution code.
namespace voskar::vkcl {

struct ProcessorFlags {
    bool avx = false; // AVX instructions, and the OS saves XMM and YMM state
    bool sse = false;
};

// Evaluated once, on first use (thread-safe); real-time safe afterwards.
const ProcessorFlags& getProcessorFlags();

// Byte alignment of spectra and FFT buffers: 64 when the AVX flag is set, else 32.
std::size_t getSpectrumAlignment();

} // namespace voskar::vkcl
