#pragma once

#include "datafiles/schema/AvailableMrirBundle_generated.h"
#include "datafiles/schema/Hpc_generated.h"
#include "datafiles/schema/Hrir_generated.h"
#include "datafiles/schema/Mrir_generated.h"
#include "datafiles/schema/Mt_generated.h"
#include "datafiles/schema/Pbrir_generated.h"
#include "datafiles/schema/Rir_generated.h"
#include "datafiles/schema/Vnd_generated.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// Writes data files of every family with exactly the content a test asks for, in the schema's
// object form: entries in any order, duplicates, absent fields (empty vectors and strings are
// left out of the buffer), and deliberately broken files.
namespace voskar::datgen {

namespace schema = voskserial::schema;
using Bytes = std::vector<std::uint8_t>;

// Whether scalars equal to their schema default (0, false) are written into the buffer or left
// out; the readers must read both alike.
enum class Defaults { omitted, written };

// Whole files with their identifiers. The root must hold a version; files without one come
// from rootWithoutFields.
Bytes serialize(const schema::AvailableMrirBundleFileT& file, Defaults defaults = Defaults::omitted);
Bytes serialize(const schema::HpcFileT& file, Defaults defaults = Defaults::omitted);
Bytes serialize(const schema::HrirFileT& file, Defaults defaults = Defaults::omitted);
Bytes serialize(const schema::MrirFileT& file, Defaults defaults = Defaults::omitted);
Bytes serialize(const schema::MtFileT& file, Defaults defaults = Defaults::omitted);
Bytes serialize(const schema::PbrirFileT& file, Defaults defaults = Defaults::omitted);
Bytes serialize(const schema::RirFileT& file, Defaults defaults = Defaults::omitted);
Bytes serialize(const schema::VndFileT& file, Defaults defaults = Defaults::omitted);

// Creates the parent folders as needed.
void writeFile(const std::filesystem::path& path, const Bytes& bytes);

std::unique_ptr<schema::FileVersion> makeVersion(std::int32_t major, std::int32_t minor, std::int32_t patch);
std::unique_ptr<schema::RateChannelsT> makeRateChannels(std::int32_t sampleRate, std::vector<std::vector<float>> channels);
std::unique_ptr<schema::RateValueT> makeRateValue(std::int32_t sampleRate, std::int32_t value);

// A vector of owning pointers from the given ones, in order (an initializer list cannot hold them).
template <typename T, typename... More>
std::vector<std::unique_ptr<T>> makeList(std::unique_ptr<T> first, std::unique_ptr<More>... more)
{
    std::vector<std::unique_ptr<T>> list;
    list.push_back(std::move(first));
    (list.push_back(std::move(more)), ...);
    return list;
}

// Parts of an impulse-response file.
std::unique_ptr<schema::PbrirEntryT> makePbrirEntry(std::int32_t id, std::int16_t azimuth, std::int16_t elevation,
                                                    bool lfe = false);
std::unique_ptr<schema::OrientationResponsesT>
makeOrientationResponses(std::int16_t orientation, std::vector<std::unique_ptr<schema::RateChannelsT>> rates);
// values as {sampleRate, value} pairs
std::unique_ptr<schema::OrientationValuesT> makeOrientationValues(std::int16_t orientation,
                                                                  std::vector<std::pair<std::int32_t, std::int32_t>> values);

// Broken files.
Bytes truncated(Bytes bytes, std::size_t length);
Bytes withIdentifier(Bytes bytes, std::string_view identifier);
Bytes withRootOffset(Bytes bytes, std::uint32_t offset);
// flips bytes at positions drawn from the seed (each XORed with a non-zero value)
Bytes withFlippedBytes(Bytes bytes, std::uint32_t seed, std::size_t flips);
// A root table without any field (so without the required version) under that identifier.
Bytes rootWithoutFields(std::string_view identifier);
// An impulse-response file whose only entry lacks its required position.
Bytes pbrirFileWithEntryLackingPosition();

} // namespace voskar::datgen
