#pragma once

#include "dsp/ChannelProcessor.h"
#include "dsp/convolution/IConvolutionFactory.h"
#include "dsp/convolution/ResponseSpectra.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace voskar::vkcl::convolution {

class IModeEvaluator;
class UniformConvolver;
class NonUniformConvolver;

class IManager {
public:
    virtual ~IManager() = default;
    // Real-time safe (allocates nothing), but transforms every partition: meant for response changes.
    virtual void setImpulseResponse(std::span<const float> response) = 0;
    // Real-time safe. Input and output of exactly B samples; the output is written.
    virtual void process(std::span<const float> input, std::span<float> output) = 0;
};

// Zero-latency convolution of one long response: a uniformly partitioned head answers within the
// block, and for long responses a non-uniformly partitioned tail, cheaper per sample but two tail
// partitions late, takes over exactly where the head ends. It starts silent.
// For a crossfade the head also keeps the response before the current one. The tail takes a new
// response at the start of its next partition period, so that every frame it builds carries one
// response (a frame built from two would mix their spectra); its frames in flight keep the one they
// were built with.
class Manager final : public IOutOfPlaceChannelProcessor, public IManager {
public:
    // The spectra of one response for the head and, in modes 2 and 3, the tail.
    struct PreparedResponse {
        ResponseSpectra head;
        std::optional<ResponseSpectra> tail;
    };

    // The mode comes from the factory's evaluator for the requested one (1, 2, 3 or 4); throws
    // std::invalid_argument for another request, and "FIRSize must be greater than 0" for a maximum
    // response length of 0 or less.
    Manager(std::int32_t blockSize, std::int32_t maxResponseLength, std::int32_t requestedMode,
            std::shared_ptr<IConvolutionFactory> factory);
    ~Manager() override;

    // Responses longer than the head and tail hold (at least the maximum length) are cut. The head's
    // partitions are transformed here, the tail's too before the first block, else in process() of
    // the block that starts the tail's next period.
    void setImpulseResponse(std::span<const float> response) override;
    // What setImpulseResponse computes for the response, kept apart so that it can be prepared
    // ahead of the audio thread (allocates).
    PreparedResponse prepare(std::span<const float> response) const;
    // Real-time safe: no transform, only references. The spectra must come from prepare() of a
    // Manager of the same block size, maximum length and mode, and outlive their use here.
    void setImpulseResponse(const PreparedResponse& response);
    // For a Manager given only prepared responses from now on: frees what responses given as samples
    // need, the head's and the tail's spectra and the copy of a waiting tail (not for the audio
    // thread). A response given as samples is heard as silence afterwards.
    void dropSamplePath();
    // The input and output spans must not overlap.
    void process(std::span<const float> input, std::span<float> output) override;
    // Real-time safe. As process(), and the block's head convolved with the response before the
    // current one into previousOutput, with the same tail output added to both: the two sides of a
    // crossfade. No output span may overlap the input.
    void processFade(std::span<const float> input, std::span<float> previousOutput, std::span<float> currentOutput);

    std::int32_t getMode() const { return mode_; }

private:
    // Runs the tail on the block, first giving it the waiting response when its period starts.
    void processTail(std::span<const float> input, std::span<float> output);
    // Gives the tail the waiting response.
    void takePendingTail();

    std::shared_ptr<IConvolutionFactory> factory_;
    std::unique_ptr<IModeEvaluator> evaluator_;
    std::int32_t mode_;
    std::size_t headLength_ = 0;
    std::unique_ptr<NonUniformConvolver> tail_;
    std::unique_ptr<UniformConvolver> head_;
    // The tail's output during a fade (B samples; empty without a tail).
    std::vector<float> tailOutput_;
    // The tail's partition period c in blocks, and the step of the block processed last. The tail's
    // input transformer advances its step before each block, so block n has step (n + 1) mod c.
    std::size_t tailPeriodBlocks_ = 1;
    std::size_t tailStep_ = 0;
    // The response waiting for the tail: prepared spectra, or else the samples from the head's end on.
    bool tailPending_ = false;
    // Before the first block no frame is under way, so a response goes to the tail at once: its
    // transforms then run where the Manager is set up rather than in a later block.
    bool tailStarted_ = false;
    const ResponseSpectra* pendingTailSpectra_ = nullptr;
    std::vector<float> pendingTailSamples_;
    std::size_t pendingTailLength_ = 0;
};

} // namespace voskar::vkcl::convolution
