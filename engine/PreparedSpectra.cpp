/*
 * Transforms the responses of a yaw table into spectra ahead of rendering and lets engines with
 * equal inputs share one set. obtain hashes the responses into a key and looks it up in a
 * process-wide map; only when no live set is found does the constructor transform them. Hashing
 * and transforming walk the table through the same forEachResponse, so the key covers exactly what
 * gets transformed. find then serves single responses by part, orientation and loudspeaker.
 */
#include "engine/PreparedSpectra.h"

#include "engine/YawResponseTable.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace voskar::halvix::engine {

namespace {

// Calls visit(response, part, orientation, loudspeaker, leftOnly) once for every response a yaw
// change can hand out.
template <typename Visit>
void forEachResponse(const YawResponseTable& table, const std::vector<Loudspeaker>& loudspeakers, Visit&& visit)
{
    // Many rows share an orientation of a part; each is visited once.
    std::set<std::tuple<int, std::int32_t, std::size_t>> seen;
    for (std::size_t row = 0; row < YawResponseTable::numRows; ++row) {
        if (!table.isComplete(row))
            continue;
        const auto orientations = table.orientationsAt(row);
        const auto responses = table.responsesAt(row);
        for (std::size_t i = 0; i < responses.size(); ++i) {
            if (!responses[i].queried)
                continue;
            // Direct and late parts are tracked apart by the leading 0 or 1, because two rows may
            // share a late orientation and still differ in the direct one. Only the direct part of
            // an LFE loudspeaker is marked left-only.
            if (seen.insert({0, orientations.direct, i}).second)
                visit(responses[i].direct, 0, orientations.direct, i, loudspeakers[i].type == Loudspeaker::lfeType);
            if (seen.insert({1, orientations.late, i}).second)
                visit(responses[i].late, 1, orientations.late, i, false);
        }
    }
}

// What makes two sets equal: rate, block size, loudspeakers and a hash of every sample the set
// transforms (a data file rewritten in place is another file, whatever its name, size or time).
std::string sharingKey(std::size_t samplesHash, const std::vector<Loudspeaker>& loudspeakers, std::int32_t sampleRate,
                       std::uint64_t blockSize)
{
    // The separators keep neighbouring numbers from running together: azimuth 1 with elevation 23
    // must not read like 12 with 3. Labels are left out, so setups that differ only in labels
    // share a set.
    auto key = std::to_string(samplesHash) + '\n' + std::to_string(sampleRate) + '\n' + std::to_string(blockSize);
    for (const auto& loudspeaker : loudspeakers)
        key += '\n' + std::to_string(loudspeaker.type) + ' ' + std::to_string(loudspeaker.azimuth) + ' ' +
               std::to_string(loudspeaker.elevation);
    return key;
}

std::size_t hashOf(std::span<const float> samples)
{
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(samples.data()), samples.size_bytes()});
}

} // namespace

PreparedSpectra::PreparedSpectra(const YawResponseTable& table, const std::vector<Loudspeaker>& loudspeakers,
                                 std::int32_t sampleRate, std::uint64_t blockSize)
{
    const ResponsePreparer direct(ResponsePreparer::Part::direct, sampleRate, blockSize);
    const ResponsePreparer late(ResponsePreparer::Part::late, sampleRate, blockSize);
    // index_ keeps the returned addresses, so responses_ must not move its earlier elements as it
    // grows. An empty response is stored as a null pointer.
    const auto prepare = [this](const ResponsePreparer& preparer, std::span<const float> samples) -> const PreparedResponse* {
        if (samples.empty())
            return nullptr;
        return &responses_.emplace_back(preparer.prepare(samples));
    };
    forEachResponse(
        table, loudspeakers,
        [&](const StereoResponse& response, int part, std::int32_t orientation, std::size_t loudspeaker, bool leftOnly) {
            const auto& preparer = part == 0 ? direct : late;
            index_[{part, orientation, loudspeaker}] = {prepare(preparer, response.left),
                                                        leftOnly ? nullptr : prepare(preparer, response.right)};
        });
}

std::shared_ptr<const PreparedSpectra> PreparedSpectra::obtain(const YawResponseTable& table,
                                                               const std::vector<Loudspeaker>& loudspeakers,
                                                               std::int32_t sampleRate, std::uint64_t blockSize)
{
    // Hashing the samples costs a small part of transforming them.
    std::size_t samplesHash = 0;
    forEachResponse(
        table, loudspeakers,
        [&](const StereoResponse& response, int part, std::int32_t orientation, std::size_t loudspeaker, bool leftOnly) {
            // The right ear of a left-only response counts as 0 because the constructor does not
            // transform it. Multiplying before the xor makes order matter: from 0, the values 1
            // then 2 give 1000001, but 2 then 1 give 2000007.
            for (const auto value : {hashOf(response.left), leftOnly ? 0 : hashOf(response.right), static_cast<std::size_t>(part),
                                     static_cast<std::size_t>(orientation), loudspeaker})
                samplesHash = samplesHash * 1000003u ^ value;
        });
    const auto key = sharingKey(samplesHash, loudspeakers, sampleRate, blockSize);

    static std::mutex mutex;
    // Weak pointers let a set die with its last user; the map itself keeps none alive.
    static std::map<std::string, std::weak_ptr<const PreparedSpectra>> sets;
    // Held while a new set is transformed, so that two engines built at once do not both do it.
    const std::lock_guard lock(mutex);
    // Drops the keys of dead sets so that the map does not grow with each new configuration.
    std::erase_if(sets, [](const auto& entry) { return entry.second.expired(); });
    auto& slot = sets[key];
    // lock checks and takes a share in one step, so a set cannot vanish between the two when its
    // last user lets go on another thread. A new key has an empty slot and falls through.
    if (auto shared = slot.lock())
        return shared;
    // If this throws, the slot stays empty and the next call erases it.
    auto created = std::make_shared<const PreparedSpectra>(table, loudspeakers, sampleRate, blockSize);
    slot = created;
    return created;
}

// The pointers belong to this set, so the caller must keep its shared_ptr while using them. A key
// that was not prepared gives a default Pair instead of an error.
PreparedSpectra::Pair PreparedSpectra::find(int part, std::int32_t orientation, std::size_t loudspeaker) const
{
    const auto entry = index_.find({part, orientation, loudspeaker});
    return entry == index_.end() ? Pair{} : entry->second;
}

std::size_t PreparedSpectra::getBytes() const
{
    const auto bytesOf = [](const vkcl::convolution::ResponseSpectra& spectra) {
        // Counts spectrum values only, without index or container overhead: 8 rows of 256 values
        // at 8 bytes each come to 16384.
        return spectra.partitions.getNumRows() * spectra.partitions.getLength() * sizeof(vkcl::Complex);
    };
    std::size_t bytes = 0;
    for (const auto& response : responses_) {
        bytes += bytesOf(response.head);
        for (const auto& tail : response.tails)
            bytes += bytesOf(tail);
    }
    return bytes;
}

} // namespace voskar::halvix::engine
