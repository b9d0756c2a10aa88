#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

// Multichannel float buffers: either a view over channel pointers the caller owns,
// or zero-filled memory of its own. Processors see one channel at a time as a span.
namespace vktl {

struct SampleCount {
    SampleCount() = default;
    SampleCount(std::uint64_t count_, std::int32_t tag_) : count(count_), tag(tag_) {}

    std::uint64_t count = 0;
    std::int32_t tag = 0; // always 0 in this system; takes part in equality only

    friend bool operator==(const SampleCount&, const SampleCount&) = default;
};

// An end of 0 means "up to the buffer's end"; the default range is the whole buffer.
struct SampleRange {
    SampleCount start;
    SampleCount end;
};

template <typename T>
class IAudioBufferMemory {
public:
    virtual ~IAudioBufferMemory() = default;
    virtual T** getChannelPointers() = 0;
    virtual void setSize(std::uint64_t numChannels, SampleCount numSamples) = 0;
};

// Wraps the caller's channel-pointer table; owns neither the table nor the samples.
template <typename T>
class ExternalAudioBufferMemory final : public IAudioBufferMemory<T> {
public:
    ExternalAudioBufferMemory(T* const* channels, std::uint64_t numChannels, SampleCount numSamples)
        : channels_(const_cast<T**>(channels)), numChannels_(numChannels), numSamples_(numSamples)
    {
    }

    T** getChannelPointers() override { return channels_; }

    void setSize(std::uint64_t, SampleCount) override
    {
        throw std::runtime_error("setSize can be used only for internally allocated memory");
    }

private:
    T** channels_;
    std::uint64_t numChannels_;
    SampleCount numSamples_;
};

// Owns one contiguous zeroed block; channel c starts at c * (block length / channels).
template <typename T>
class InternalAudioBufferMemory final : public IAudioBufferMemory<T> {
public:
    InternalAudioBufferMemory(std::uint64_t numChannels, SampleCount numSamples) { setSize(numChannels, numSamples); }

    T** getChannelPointers() override { return table_.empty() ? nullptr : table_.data(); }

    void setSize(std::uint64_t numChannels, SampleCount numSamples) override
    {
        // A wrapped product would leave a block shorter than the counts the buffer reports.
        if (numChannels != 0 && numSamples.count > block_.max_size() / numChannels)
            throw std::length_error("InternalAudioBufferMemory: size too large");
        block_.assign(numChannels * numSamples.count, T{});
        table_.assign(numChannels, nullptr);
        if (numChannels == 0 || block_.empty())
            return;
        const auto stride = block_.size() / numChannels;
        for (std::uint64_t c = 0; c < numChannels; ++c)
            table_[c] = block_.data() + c * stride;
    }

private:
    std::vector<T> block_;
    std::vector<T*> table_;
};

template <typename T>
class AudioBuffer final {
public:
    // A view over the caller's table: the table in use is the caller's table itself.
    AudioBuffer(T* const* channels, std::size_t numChannels, SampleCount numSamples)
        : numChannels_(numChannels), numSamples_(numSamples), channels_(const_cast<T**>(channels)),
          memory_(std::make_unique<ExternalAudioBufferMemory<T>>(channels, numChannels, numSamples))
    {
    }

    AudioBuffer(std::size_t numChannels, SampleCount numSamples)
        : numChannels_(numChannels), numSamples_(numSamples),
          memory_(std::make_unique<InternalAudioBufferMemory<T>>(numChannels, numSamples))
    {
        channels_ = memory_->getChannelPointers();
    }

    // Move-only: the channel table belongs to (or is described by) the memory object.
    AudioBuffer(AudioBuffer&&) noexcept = default;
    AudioBuffer& operator=(AudioBuffer&&) noexcept = default;
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Real-time safe. Out-of-range channels or ranges give the empty span.
    std::span<T> getWriteSpan(std::uint64_t channel, SampleRange range) const
    {
        if (channel >= numChannels_)
            return {};
        const auto total = numSamples_.count;
        const auto start = range.start.count;
        const auto end = range.end.count == 0 ? total : std::min(range.end.count, total);
        if (start < end && start < total)
            return {channels_[channel] + start, static_cast<std::size_t>(end - start)};
        return {};
    }

    std::span<const T> getReadSpan(std::uint64_t channel, SampleRange range) const { return getWriteSpan(channel, range); }

    SampleCount getNumSamples() const { return numSamples_; }
    std::uint64_t getNumChannels() const { return numChannels_; }
    T** getArrayOfWritePointers() const { return channels_; }

    void clear()
    {
        for (std::uint64_t c = 0; c < numChannels_; ++c)
            if (auto span = getWriteSpan(c, {}); !span.empty())
                std::fill(span.begin(), span.end(), T{});
    }

    // Resizes through the memory object; throws for external memory and keeps the old counts.
    void setSize(std::uint64_t numChannels, SampleCount numSamples)
    {
        memory_->setSize(numChannels, numSamples);
        numChannels_ = numChannels;
        numSamples_ = numSamples;
        channels_ = memory_->getChannelPointers();
    }

    void applyGain(T factor)
    {
        for (std::uint64_t c = 0; c < numChannels_; ++c)
            for (auto& sample : getWriteSpan(c, {}))
                sample *= factor;
    }

private:
    std::uint64_t numChannels_;
    SampleCount numSamples_;
    T** channels_ = nullptr;
    std::unique_ptr<IAudioBufferMemory<T>> memory_;
};

// out[c][n] = a[c][n] * b[c][n] over the whole buffers; out may be a or b.
template <typename T>
void multiply(const AudioBuffer<T>& a, const AudioBuffer<T>& b, AudioBuffer<T>& out)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumChannels() != out.getNumChannels())
        throw std::invalid_argument("Buffers must have the same number of channels");
    if (a.getNumSamples() != b.getNumSamples() || a.getNumSamples() != out.getNumSamples())
        throw std::invalid_argument("Buffers must have the same number of samples");
    for (std::uint64_t c = 0; c < a.getNumChannels(); ++c) {
        const auto x = a.getReadSpan(c, {});
        const auto y = b.getReadSpan(c, {});
        const auto z = out.getWriteSpan(c, {});
        for (std::size_t n = 0; n < z.size(); ++n)
            z[n] = x[n] * y[n];
    }
}

} // namespace vktl
