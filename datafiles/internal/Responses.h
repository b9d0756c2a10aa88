#pragma once

#include "datafiles/Exceptions.h"
#include "datafiles/schema/Common_generated.h"
#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Lookups shared by the readers: responses and values by sample rate, entries by name or key.
namespace voskar::voskserial::internal {

using RateChannelsList = std::vector<std::unique_ptr<schema::RateChannelsT>>;
using RateValueList = std::vector<std::unique_ptr<schema::RateValueT>>;

// The first response with that sample rate, or null.
const schema::RateChannelsT* findRate(const RateChannelsList& rates, std::int32_t sampleRate);
const schema::RateValueT* findRate(const RateValueList& values, std::int32_t sampleRate);

// A new owning buffer with one channel per Channel, as long as the first Channel; a shorter
// channel is copied up to its own length and the rest stays zero. Samples are scaled by gain.
std::unique_ptr<vktl::AudioBuffer<float>> copyResponse(const schema::RateChannelsT& response, float gain = 1.0f);

// The copied response at that rate; a missing rate raises FlatbufferDatSampleRateNotFoundException.
std::unique_ptr<vktl::AudioBuffer<float>> copyResponseAtRate(const RateChannelsList& rates, std::int32_t sampleRate,
                                                             float gain = 1.0f);

// The first entry whose name has the same bytes (or with that key); none raises NotFound, the
// family's not-found exception.
template <typename NotFound, typename Entry>
const Entry& entryByName(const std::vector<std::unique_ptr<Entry>>& entries, const std::string& name)
{
    for (const auto& entry : entries)
        if (entry->name == name)
            return *entry;
    throw NotFound();
}

template <typename NotFound, typename Entry>
const Entry& entryByKey(const std::vector<std::unique_ptr<Entry>>& entries, std::int32_t key)
{
    for (const auto& entry : entries)
        if (entry->key == key)
            return *entry;
    throw NotFound();
}

// Every entry's key and name in file order.
template <typename Entry>
std::vector<std::int32_t> collectKeys(const std::vector<std::unique_ptr<Entry>>& entries)
{
    std::vector<std::int32_t> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries)
        keys.push_back(entry->key);
    return keys;
}

template <typename Entry>
std::vector<std::string> collectNames(const std::vector<std::unique_ptr<Entry>>& entries)
{
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& entry : entries)
        names.push_back(entry->name);
    return names;
}

} // namespace voskar::voskserial::internal
