#pragma once

#include "dsp/ComplexBuffer.h"

#include <cstddef>

namespace voskar::vkcl::convolution {

// The partition spectra of one response in the form a convolver multiplies them with its input
// spectra. A convolver can compute them ahead of the audio thread, so that exchanging responses
// there only redirects a pointer.
struct ResponseSpectra {
    ResponseSpectra(std::size_t partitions, std::size_t bins) : partitions(partitions, bins) {}

    // Partitions that hold response samples; the rows beyond stay zero and are skipped.
    std::size_t activePartitions = 0;
    ComplexBufferArray partitions;
};

} // namespace voskar::vkcl::convolution
