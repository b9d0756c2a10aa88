/*
 * Runs juce::dsp::Convolution on one mono block at a time behind the benchmark's common interface.
 * The response and head lengths decide between a uniform and a non-uniform convolver. The
 * constructor prepares it, hands over the response and feeds it silence, so the waiting is done
 * before the caller's first block. Each later call copies the input into an internal buffer,
 * convolves it in place and copies the result out.
 */
#include "bench/convolution/BlockConvolver.h"

#include <juce_dsp/juce_dsp.h>

#include <chrono>
#include <thread>

namespace bench {

namespace {

// Used for both preparing and loading, so the response is not resampled and keeps the length that
// the constructor waits for.
constexpr double sampleRate = 48000.0;

juce::dsp::Convolution makeConvolution(std::size_t responseLength, std::size_t headSamples)
{
    // For a response of 3455 samples, a head of 4096 covers it all and gives the uniform
    // convolver, while 1024 leaves a tail.
    if (headSamples >= responseLength)
        return juce::dsp::Convolution();
    return juce::dsp::Convolution(juce::dsp::Convolution::NonUniform{static_cast<int>(headSamples)});
}

class JuceConvolver final : public IBlockConvolver {
public:
    JuceConvolver(std::size_t blockSize, std::span<const float> response, std::size_t headSamples)
        : blockSize_(blockSize), convolution_(makeConvolution(response.size(), headSamples)),
          block_(1, static_cast<int>(blockSize))
    {
        convolution_.prepare({sampleRate, static_cast<juce::uint32>(blockSize), 1});
        juce::AudioBuffer<float> ir(1, static_cast<int>(response.size()));
        ir.copyFrom(0, 0, response.data(), static_cast<int>(response.size()));
        convolution_.loadImpulseResponse(std::move(ir), sampleRate, juce::dsp::Convolution::Stereo::no,
                                         juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
        // The response is installed by a background thread and faded in during processing: run
        // silence until it is in place and the fade is over.
        std::vector<float> silence(blockSize, 0.0f), scratch(blockSize);
        for (int attempt = 0; attempt < 2000 && convolution_.getCurrentIRSize() != static_cast<int>(response.size()); ++attempt) {
            process(silence.data(), scratch.data());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // At blocks of 32 samples this is 6400 samples, about 133 ms at 48 kHz.
        for (int block = 0; block < 200; ++block)
            process(silence.data(), scratch.data());
    }

    void process(const float* input, float* output) override
    {
        block_.copyFrom(0, 0, input, static_cast<int>(blockSize_));
        juce::dsp::AudioBlock<float> audio(block_);
        convolution_.process(juce::dsp::ProcessContextReplacing<float>(audio));
        std::copy_n(block_.getReadPointer(0), blockSize_, output);
    }

private:
    std::size_t blockSize_;
    juce::dsp::Convolution convolution_;
    juce::AudioBuffer<float> block_;
};

} // namespace

std::unique_ptr<IBlockConvolver> makeJuceConvolver(std::size_t blockSize, std::span<const float> response,
                                                   std::size_t headSamples)
{
    return std::make_unique<JuceConvolver>(blockSize, response, headSamples);
}

} // namespace bench
