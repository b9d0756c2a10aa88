#pragma once

#include "dsp/ChannelProcessor.h"
#include "dsp/convolution/Manager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace voskar::vkcl::convolution {

// Exchanges impulse responses without a transient: the head of its Manager convolves one input
// history with the new response and, during a fade, also with the one before, and the new one fades
// in linearly while the other fades out. The tail runs once per block and continues with the new
// response from the start of its next partition period; its frames in flight carry the response
// heard so far. The first response is taken without a fade. Responses are set on the thread that
// processes (the engine's), between blocks.
class CrossfadedManager final : public IOutOfPlaceChannelProcessor {
public:
    // The fade runs over fadeSamples (at least 1), rounded up to whole blocks. Throws as Manager does.
    CrossfadedManager(std::int32_t blockSize, std::int32_t maxResponseLength, std::int32_t requestedMode,
                      std::int32_t fadeSamples);
    ~CrossfadedManager() override;

    // Real-time safe. Keeps a copy of the first maxResponseLength samples, taken at the start of the
    // next block in which no fade runs; a later call before that replaces it.
    void setImpulseResponse(std::span<const float> response);
    // The spectra of the first maxResponseLength samples, for setImpulseResponse below (allocates;
    // not for the audio thread).
    Manager::PreparedResponse prepare(std::span<const float> response) const;
    // Real-time safe. As the response itself, but taken without any transform: the spectra must come
    // from prepare() of a CrossfadedManager of the same block size, maximum length and mode, and
    // outlive their use here.
    void setImpulseResponse(const Manager::PreparedResponse& response);
    // For a convolution given only prepared responses from now on: frees what responses given as
    // samples need (not for the audio thread). A response given as samples is heard as silence
    // afterwards.
    void dropSamplePath();
    // As Manager::followInputOf, for a leader of the same block size, maximum length and mode. The
    // follower's fades stay its own.
    void followInputOf(const CrossfadedManager& leader);
    // Real-time safe. Input and output of exactly B samples; the output is written. The spans may be
    // the same.
    void process(std::span<const float> input, std::span<float> output) override;

private:
    std::size_t blockSize_;
    std::size_t maxResponseLength_;
    std::vector<float> previousOutput_;
    std::vector<float> currentOutput_;
    std::vector<float> pending_;
    std::size_t pendingLength_ = 0;
    const Manager::PreparedResponse* pendingPrepared_ = nullptr;
    std::unique_ptr<Manager> manager_;
    bool loaded_ = false;
    bool pendingResponse_ = false;
    bool fading_ = false;
    std::size_t fadeLength_;
    // The old response's weight per sample of the fade; the new one's is 1 minus it.
    std::vector<float> fadeOut_;
    std::size_t fadePosition_ = 0;
};

} // namespace voskar::vkcl::convolution
