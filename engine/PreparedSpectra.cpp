#include "engine/PreparedSpectra.h"

#include "engine/YawResponseTable.h"

#include <mutex>
#include <string>
#include <system_error>

namespace voskar::halvix::engine {

namespace {

// What makes two sets equal; an empty key (a file whose identity cannot be read) is never shared.
std::string sharingKey(const std::filesystem::path& file, const std::vector<Loudspeaker>& loudspeakers, std::int32_t sampleRate,
                       std::uint64_t blockSize)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return {};
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return {};
    auto key = std::filesystem::absolute(file, error).string();
    if (error)
        return {};
    key += '\n' + std::to_string(size) + '\n' + std::to_string(modified.time_since_epoch().count()) + '\n' +
           std::to_string(sampleRate) + '\n' + std::to_string(blockSize);
    for (const auto& loudspeaker : loudspeakers)
        key += '\n' + std::to_string(loudspeaker.type) + ' ' + std::to_string(loudspeaker.azimuth) + ' ' +
               std::to_string(loudspeaker.elevation);
    return key;
}

} // namespace

PreparedSpectra::PreparedSpectra(const YawResponseTable& table, const std::vector<Loudspeaker>& loudspeakers,
                                 std::int32_t sampleRate, std::uint64_t blockSize)
{
    const ResponsePreparer direct(ResponsePreparer::Part::direct, sampleRate, blockSize);
    const ResponsePreparer late(ResponsePreparer::Part::late, sampleRate, blockSize);
    const auto prepare = [this](const ResponsePreparer& preparer, std::span<const float> samples) -> const PreparedResponse* {
        if (samples.empty())
            return nullptr;
        return &responses_.emplace_back(preparer.prepare(samples));
    };
    // Many rows share an orientation of a part; each is transformed once.
    const auto prepareOnce = [&](const StereoResponse& response, int part, std::int32_t orientation, std::size_t loudspeaker,
                                 bool leftOnly) {
        const auto [entry, inserted] = index_.try_emplace({part, orientation, loudspeaker});
        if (inserted) {
            const auto& preparer = part == 0 ? direct : late;
            entry->second = {prepare(preparer, response.left), leftOnly ? nullptr : prepare(preparer, response.right)};
        }
    };
    for (std::size_t row = 0; row < YawResponseTable::numRows; ++row) {
        if (!table.isComplete(row))
            continue;
        const auto orientations = table.orientationsAt(row);
        const auto responses = table.responsesAt(row);
        for (std::size_t i = 0; i < responses.size(); ++i) {
            if (!responses[i].queried)
                continue;
            prepareOnce(responses[i].direct, 0, orientations.direct, i, loudspeakers[i].type == Loudspeaker::lfeType);
            prepareOnce(responses[i].late, 1, orientations.late, i, false);
        }
    }
}

std::shared_ptr<const PreparedSpectra> PreparedSpectra::obtain(const std::filesystem::path& file, const YawResponseTable& table,
                                                               const std::vector<Loudspeaker>& loudspeakers,
                                                               std::int32_t sampleRate, std::uint64_t blockSize)
{
    const auto key = sharingKey(file, loudspeakers, sampleRate, blockSize);
    if (key.empty())
        return std::make_shared<const PreparedSpectra>(table, loudspeakers, sampleRate, blockSize);

    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const PreparedSpectra>> sets;
    // Held while a new set is transformed, so that two engines built at once do not both do it.
    const std::lock_guard lock(mutex);
    std::erase_if(sets, [](const auto& entry) { return entry.second.expired(); });
    auto& slot = sets[key];
    if (auto shared = slot.lock())
        return shared;
    auto created = std::make_shared<const PreparedSpectra>(table, loudspeakers, sampleRate, blockSize);
    slot = created;
    return created;
}

PreparedSpectra::Pair PreparedSpectra::find(int part, std::int32_t orientation, std::size_t loudspeaker) const
{
    const auto entry = index_.find({part, orientation, loudspeaker});
    return entry == index_.end() ? Pair{} : entry->second;
}

std::size_t PreparedSpectra::getBytes() const
{
    const auto bytesOf = [](const vkcl::convolution::ResponseSpectra& spectra) {
        return spectra.partitions.getNumRows() * spectra.partitions.getLength() * sizeof(vkcl::Complex);
    };
    std::size_t bytes = 0;
    for (const auto& response : responses_)
        bytes += bytesOf(response.head) + (response.tail ? bytesOf(*response.tail) : 0);
    return bytes;
}

} // namespace voskar::halvix::engine
