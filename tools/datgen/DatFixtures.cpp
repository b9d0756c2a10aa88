/*
 * Turns schema objects into finished FlatBuffers files in memory, and damages such files on
 * purpose. The make functions build object-form parts, the serialize overloads pack a whole file
 * through one shared template, and writeFile puts the result on disk. The damaging functions take
 * bytes by value and return the changed copy, so one good file can feed several broken ones. Two
 * further files are built field by field, because the object form would be rejected without its
 * required fields. The functions share no state.
 */
#include "tools/datgen/DatFixtures.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace voskar::datgen {
namespace {

// Root picks the generated table type, and its NativeTableType is the object form that Pack walks
// recursively.
template <typename Root>
Bytes serializeRoot(const typename Root::NativeTableType& file, const char* identifier, Defaults defaults)
{
    // The version is a required field, so a missing one is refused here with an ordinary exception
    // before the builder is involved.
    if (!file.version)
        throw std::invalid_argument("a data file needs a version");
    flatbuffers::FlatBufferBuilder builder;
    // Must be set before packing, since the builder decides about each scalar as it is added.
    builder.ForceDefaults(defaults == Defaults::written);
    builder.Finish(Root::Pack(builder, &file), identifier);
    // The builder owns the finished buffer and frees it on return, so the bytes are copied out.
    const auto* data = builder.GetBufferPointer();
    return Bytes(data, data + builder.GetSize());
}

} // namespace

Bytes serialize(const schema::AvailableMrirBundleFileT& file, Defaults defaults)
{
    return serializeRoot<schema::AvailableMrirBundleFile>(file, schema::AvailableMrirBundleFileIdentifier(), defaults);
}

Bytes serialize(const schema::HpcFileT& file, Defaults defaults)
{
    return serializeRoot<schema::HpcFile>(file, schema::HpcFileIdentifier(), defaults);
}

Bytes serialize(const schema::HrirFileT& file, Defaults defaults)
{
    return serializeRoot<schema::HrirFile>(file, schema::HrirFileIdentifier(), defaults);
}

Bytes serialize(const schema::MrirFileT& file, Defaults defaults)
{
    return serializeRoot<schema::MrirFile>(file, schema::MrirFileIdentifier(), defaults);
}

Bytes serialize(const schema::MtFileT& file, Defaults defaults)
{
    return serializeRoot<schema::MtFile>(file, schema::MtFileIdentifier(), defaults);
}

Bytes serialize(const schema::PbrirFileT& file, Defaults defaults)
{
    return serializeRoot<schema::PbrirFile>(file, schema::PbrirFileIdentifier(), defaults);
}

Bytes serialize(const schema::RirFileT& file, Defaults defaults)
{
    return serializeRoot<schema::RirFile>(file, schema::RirFileIdentifier(), defaults);
}

Bytes serialize(const schema::VndFileT& file, Defaults defaults)
{
    return serializeRoot<schema::VndFile>(file, schema::VndFileIdentifier(), defaults);
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    // A bare file name has an empty parent path, which names no folder to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this one test covers both the open and the
    // write call.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::unique_ptr<schema::FileVersion> makeVersion(std::int32_t major, std::int32_t minor, std::int32_t patch)
{
    return std::make_unique<schema::FileVersion>(major, minor, patch);
}

std::unique_ptr<schema::RateChannelsT> makeRateChannels(std::int32_t sampleRate, std::vector<std::vector<float>> channels)
{
    auto rate = std::make_unique<schema::RateChannelsT>();
    rate->sampleRate = sampleRate;
    for (auto& samples : channels) {
        auto channel = std::make_unique<schema::ChannelT>();
        // channels is this function's own copy, so its sample vectors can be moved out instead of
        // copied again.
        channel->samples = std::move(samples);
        rate->channels.push_back(std::move(channel));
    }
    return rate;
}

std::unique_ptr<schema::RateValueT> makeRateValue(std::int32_t sampleRate, std::int32_t value)
{
    auto rate = std::make_unique<schema::RateValueT>();
    rate->sampleRate = sampleRate;
    rate->value = value;
    return rate;
}

std::unique_ptr<schema::PbrirEntryT> makePbrirEntry(std::int32_t id, std::int16_t azimuth, std::int16_t elevation, bool lfe)
{
    auto entry = std::make_unique<schema::PbrirEntryT>();
    entry->id = id;
    // The position is a separate table held by pointer and must exist before its fields are set.
    entry->position = std::make_unique<schema::PbrirEntryPositionT>();
    entry->position->azimuth = azimuth;
    entry->position->elevation = elevation;
    entry->lfe = lfe;
    return entry;
}

std::unique_ptr<schema::OrientationResponsesT> makeOrientationResponses(std::int16_t orientation,
                                                                        std::vector<std::unique_ptr<schema::RateChannelsT>> rates)
{
    auto responses = std::make_unique<schema::OrientationResponsesT>();
    responses->orientation = orientation;
    responses->rates = std::move(rates);
    return responses;
}

// Pairs keep their order and duplicates, so a rate listed twice is also written twice.
std::unique_ptr<schema::OrientationValuesT> makeOrientationValues(std::int16_t orientation,
                                                                  std::vector<std::pair<std::int32_t, std::int32_t>> values)
{
    auto list = std::make_unique<schema::OrientationValuesT>();
    list->orientation = orientation;
    for (const auto& [sampleRate, value] : values)
        list->values.push_back(makeRateValue(sampleRate, value));
    return list;
}

Bytes truncated(Bytes bytes, std::size_t length)
{
    // The minimum lets this only shorten: a length of 100 leaves a 60-byte file at 60 bytes.
    bytes.resize(std::min(length, bytes.size()));
    return bytes;
}

Bytes withIdentifier(Bytes bytes, std::string_view identifier)
{
    // The identifier follows the 4-byte root offset. Pass four characters: a shorter text leaves
    // some old ones in place, and a longer one runs on into the bytes after position 7.
    for (std::size_t i = 0; i < identifier.size() && 4 + i < bytes.size(); ++i)
        bytes[4 + i] = static_cast<std::uint8_t>(identifier[i]);
    return bytes;
}

Bytes withRootOffset(Bytes bytes, std::uint32_t offset)
{
    // FlatBuffers stores the offset in little-endian order, so 0x01020304 is written as 04 03 02
    // 01 on any host.
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(offset >> (8 * i));
    return bytes;
}

Bytes withFlippedBytes(Bytes bytes, std::uint32_t seed, std::size_t flips)
{
    // Without this return, size() - 1 below would wrap around to a huge upper bound.
    if (bytes.empty())
        return bytes;
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
    std::uniform_int_distribution<int> mask(1, 255);
    // Positions may repeat, so at most flips bytes end up changed. The right side of the
    // assignment is evaluated first, so the mask is drawn before the position; swapping them
    // changes the outcome of every seed.
    for (std::size_t i = 0; i < flips; ++i)
        bytes[position(random)] ^= static_cast<std::uint8_t>(mask(random));
    return bytes;
}

Bytes rootWithoutFields(std::string_view identifier)
{
    flatbuffers::FlatBufferBuilder builder;
    // A table started and ended at once holds no fields. Using the untyped builder calls avoids
    // the required-field checks of the generated code and fits every root type.
    const auto root = builder.EndTable(builder.StartTable());
    // A string_view need not end in a null character, but Finish takes a C string.
    const std::string id(identifier);
    builder.Finish(flatbuffers::Offset<flatbuffers::Table>(root), id.c_str());
    const auto* data = builder.GetBufferPointer();
    return Bytes(data, data + builder.GetSize());
}

Bytes pbrirFileWithEntryLackingPosition()
{
    flatbuffers::FlatBufferBuilder builder;
    const auto start = builder.StartTable();
    // The last argument is the default: 7 differs from 0, so the id is stored even though defaults
    // are not forced.
    builder.AddElement<std::int32_t>(schema::PbrirEntry::VT_ID, 7, 0);
    const flatbuffers::Offset<schema::PbrirEntry> entry(builder.EndTable(start));
    // FlatBuffers cannot nest objects under construction, so the entry is finished before the
    // vector, and the vector before the root table.
    const auto entries = builder.CreateVector(&entry, 1);
    const schema::FileVersion version(1, 0, 0);
    builder.Finish(schema::CreatePbrirFile(builder, &version, entries), schema::PbrirFileIdentifier());
    const auto* data = builder.GetBufferPointer();
    return Bytes(data, data + builder.GetSize());
}

} // namespace voskar::datgen
