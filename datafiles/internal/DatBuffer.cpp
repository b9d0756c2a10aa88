#include "datafiles/internal/DatBuffer.h"

#include "datafiles/Fstream.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace voskar::voskserial::internal {
namespace {

// The root offset and the identifier.
constexpr std::int64_t minimumFileLength = 8;

// A table takes at least four bytes, so a large file may hold more tables than the verifier's
// default bound; allow one per four bytes. The bound still keeps a corrupt buffer whose offsets
// point at the same tables again and again from being verified without end.
flatbuffers::uoffset_t maximumTables(std::size_t length)
{
    return static_cast<flatbuffers::uoffset_t>(std::max<std::size_t>(length / 4, 1));
}

} // namespace

Bytes readWholeFile(const std::filesystem::path& path, const IFactory& factory)
{
    const auto stream = factory.createFstream();
    stream->open(path, openModeInput | openModeBinary);
    if (!stream->good())
        throw FlatbufferDatFileNotFoundException();
    if (!stream->is_open())
        throw FlatbufferDatFileReadableException();

    stream->seekg(0, seekEnd);
    const auto length = stream->tellg();
    stream->seekg(0, seekBegin);
    if (!stream->good() || length < minimumFileLength || static_cast<std::uint64_t>(length) >= FLATBUFFERS_MAX_BUFFER_SIZE)
        throw FlatbufferDatFileReadableException();

    Bytes bytes(static_cast<std::size_t>(length));
    stream->read(reinterpret_cast<char*>(bytes.data()), length);
    if (!stream->good())
        throw FlatbufferDatFileReadableException();
    stream->close();
    return bytes;
}

void checkIdentifier(const Bytes& bytes, std::string_view identifier)
{
    if (bytes.size() < static_cast<std::size_t>(minimumFileLength) || identifier.size() != flatbuffers::kFileIdentifierLength ||
        std::memcmp(bytes.data() + sizeof(flatbuffers::uoffset_t), identifier.data(), identifier.size()) != 0)
        throw FlatbufferDatFileReadableException();
}

void verify(const Bytes& bytes, std::string_view identifier, bool (*verifyRoot)(flatbuffers::Verifier&, const char* identifier))
{
    if (bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE)
        throw FlatbufferDatFileReadableException();
    flatbuffers::Verifier::Options options;
    options.max_tables = std::max(options.max_tables, maximumTables(bytes.size()));
    flatbuffers::Verifier verifier(bytes.data(), bytes.size(), options);
    const std::string id(identifier);
    if (!verifyRoot(verifier, id.c_str()))
        throw FlatbufferDatFileReadableException();
}

Version toVersion(const schema::FileVersion* version)
{
    if (version == nullptr)
        throw FlatbufferDatFileReadableException();
    return {version->majorVersion(), version->minorVersion(), version->patchVersion()};
}

} // namespace voskar::voskserial::internal
