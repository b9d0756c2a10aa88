/*
 * Finds a stored response by exact sample rate and copies it into a new buffer, multiplying each
 * sample by a gain. The searches report a missing rate as null, and copyResponseAtRate turns that
 * null into an exception.
 */
#include "datafiles/internal/Responses.h"

#include <algorithm>

namespace voskar::voskserial::internal {
namespace {

// If a rate occurs twice, the first item wins. The pointer stays owned by the list.
template <typename List>
auto findFirstRate(const List& list, std::int32_t sampleRate) -> decltype(list.front().get())
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item->sampleRate == sampleRate; });
    return found == list.end() ? nullptr : found->get();
}

} // namespace

const schema::RateChannelsT* findRate(const RateChannelsList& rates, std::int32_t sampleRate)
{
    return findFirstRate(rates, sampleRate);
}

const schema::RateValueT* findRate(const RateValueList& values, std::int32_t sampleRate)
{
    return findFirstRate(values, sampleRate);
}

std::unique_ptr<vktl::AudioBuffer<float>> copyResponse(const schema::RateChannelsT& response, float gain)
{
    const auto& channels = response.channels;
    // The first channel sets the length for the whole buffer; without channels both count and
    // length are 0.
    const std::uint64_t length = channels.empty() ? 0 : channels.front()->samples.size();
    auto buffer = std::make_unique<vktl::AudioBuffer<float>>(channels.size(), vktl::SampleCount(length, 0));
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const auto& samples = channels[c]->samples;
        const auto target = buffer->getWriteSpan(c, {});
        // Limits the copy to what source and target both hold: 60 samples and a span of 100 give
        // 60 writes, 140 samples give 100.
        const auto common = std::min(samples.size(), target.size());
        std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(common), target.begin(),
                       [gain](float sample) { return sample * gain; });
    }
    return buffer;
}

std::unique_ptr<vktl::AudioBuffer<float>> copyResponseAtRate(const RateChannelsList& rates, std::int32_t sampleRate, float gain)
{
    const auto* response = findRate(rates, sampleRate);
    if (response == nullptr)
        throw FlatbufferDatSampleRateNotFoundException();
    return copyResponse(*response, gain);
}

} // namespace voskar::voskserial::internal
