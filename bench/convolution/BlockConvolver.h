#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

// One convolution engine under test, driven block by block with the same response and input.
namespace bench {

class IBlockConvolver {
public:
    virtual ~IBlockConvolver() = default;
    // One block of the engine's block size; the output is written.
    virtual void process(const float* input, float* output) = 0;
};

// zita-convolver with the same block size and no latency beyond the block (its first partition is
// one block); its larger partitions run in its own threads, and each call waits for those due by
// then. Null where it cannot run (blocks below its minimum partition of 64).
std::unique_ptr<IBlockConvolver> makeZitaConvolver(std::size_t blockSize, std::span<const float> response);

// juce::dsp::Convolution without latency: uniform for short responses, else a non-uniform one with
// a head of headSamples. Null when the benchmark is built without JUCE.
std::unique_ptr<IBlockConvolver> makeJuceConvolver(std::size_t blockSize, std::span<const float> response,
                                                   std::size_t headSamples);

} // namespace bench
