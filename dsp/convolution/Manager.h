#pragma once

#include "dsp/ChannelProcessor.h"
#include "dsp/convolution/IConvolutionFactory.h"
#include "dsp/convolution/ResponseSpectra.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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
// block, and for long responses non-uniformly partitioned tails, cheaper per sample but two of their
// partitions late, take over exactly where the part before them ends: in mode 2 one tail of 8-block
// partitions from 16 blocks on; in mode 3 the same tail bridges the 16 to 64 blocks before a tail of
// 32-block partitions, so that the head multiplies 16 partitions per block, not 64. It starts silent.
// For a crossfade the head also keeps the response before the current one. Each tail takes a new
// response at the start of its next partition period, so that every frame it builds carries one
// response (a frame built from two would mix their spectra); its frames in flight keep the one they
// were built with.
class Manager final : public IOutOfPlaceChannelProcessor, public IManager {
public:
    // The spectra of one response for the head and, in modes 2 and 3, each tail.
    struct PreparedResponse {
        ResponseSpectra head;
        std::vector<ResponseSpectra> tails;
    };

    // The mode comes from the factory's evaluator for the requested one (1, 2, 3 or 4); throws
    // std::invalid_argument for another request, and "FIRSize must be greater than 0" for a maximum
    // response length of 0 or less.
    Manager(std::int32_t blockSize, std::int32_t maxResponseLength, std::int32_t requestedMode,
            std::shared_ptr<IConvolutionFactory> factory);
    ~Manager() override;

    // Responses longer than the head and tails hold (at least the maximum length) are cut. The head's
    // partitions are transformed here, the tails' too before the first block, else each in process()
    // of the block that starts its next period.
    void setImpulseResponse(std::span<const float> response) override;
    // What setImpulseResponse computes for the response, kept apart so that it can be prepared
    // ahead of the audio thread (allocates).
    PreparedResponse prepare(std::span<const float> response) const;
    // Real-time safe: no transform, only references. The spectra must come from prepare() of a
    // Manager of the same block size, maximum length and mode, and outlive their use here.
    void setImpulseResponse(const PreparedResponse& response);
    // For a Manager given only prepared responses from now on: frees what responses given as samples
    // need, the head's and the tails' spectra and the copies of waiting tail parts (not for the audio
    // thread). A response given as samples is heard as silence afterwards.
    void dropSamplePath();
    // For a Manager that always hears the same input as leader, a Manager of the same block size,
    // maximum length and mode: its head and tails convolve the leader's input history from now on
    // and keep none of their own, and the input it is given is ignored (not for the audio thread;
    // throws std::invalid_argument for another shape). In every block it must process after the
    // leader. For the two ears of one input this halves the history the caches hold and has the
    // follower read rows the leader has just read. The follower's transformers are released, so its
    // factory must not be one that shares them with other Managers.
    void followInputOf(const Manager& leader);
    // The input and output spans must not overlap.
    void process(std::span<const float> input, std::span<float> output) override;
    // Real-time safe. As process(), and the block's head convolved with the response before the
    // current one into previousOutput, with the same tail output added to both: the two sides of a
    // crossfade. No output span may overlap the input.
    void processFade(std::span<const float> input, std::span<float> previousOutput, std::span<float> currentOutput);

    std::int32_t getMode() const { return mode_; }

private:
    // One tail, from offset samples into the response on, and the response waiting for it.
    struct Tail {
        std::unique_ptr<NonUniformConvolver> convolver;
        std::size_t offset = 0;
        // The partition period c in blocks, and the step of the block processed last. The tail's input
        // transformer advances its step before each block, so block n has step (n + 1) mod c.
        std::size_t periodBlocks = 1;
        std::size_t step = 0;
        // The waiting response: prepared spectra, or else the samples from the offset on.
        bool pending = false;
        const ResponseSpectra* pendingSpectra = nullptr;
        std::vector<float> pendingSamples;
        std::size_t pendingLength = 0;

        // Gives the convolver the waiting response.
        void takePending();
    };

    void addTail(std::unique_ptr<NonUniformConvolver> convolver, std::size_t offset, std::size_t blockSize);
    // Runs the tails on the block, first giving each the waiting response when its period starts.
    void processTails(std::span<const float> input, std::span<float> output);

    std::shared_ptr<IConvolutionFactory> factory_;
    std::unique_ptr<IModeEvaluator> evaluator_;
    std::int32_t mode_;
    std::size_t headLength_ = 0;
    std::vector<Tail> tails_;
    std::unique_ptr<UniformConvolver> head_;
    // The tails' output during a fade (B samples; empty without a tail).
    std::vector<float> tailOutput_;
    // Before the first block no frame is under way, so a response goes to the tails at once: their
    // transforms then run where the Manager is set up rather than in a later block.
    bool tailsStarted_ = false;
};

} // namespace voskar::vkcl::convolution
