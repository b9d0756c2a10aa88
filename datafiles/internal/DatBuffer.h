#pragma once

#include "datafiles/Exceptions.h"
#include "datafiles/IFactory.h"
#include "datafiles/VersionedDat.h"
#include "datafiles/internal/FiniteSamples.h"
#include "datafiles/schema/Common_generated.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

// What every reader's constructor does first: read the whole file, identify it, verify it and
// unpack it into the schema's plain objects.
namespace voskar::voskserial::internal {

using Bytes = std::vector<std::uint8_t>;

// The file's bytes, read through a stream from the factory. A missing file or a folder raises
// FlatbufferDatFileNotFoundException; a failed length query, a short read or a length outside
// what a FlatBuffers buffer can hold raise FlatbufferDatFileReadableException.
Bytes readWholeFile(const std::filesystem::path& path, const IFactory& factory);

// Raises FlatbufferDatFileReadableException unless bytes 4 to 7 hold the identifier.
void checkIdentifier(const Bytes& bytes, std::string_view identifier);

// Raises FlatbufferDatFileReadableException unless the buffer is a sound FlatBuffers buffer of
// the root table Root (offsets inside the buffer, required fields present).
void verify(const Bytes& bytes, std::string_view identifier, bool (*verifyRoot)(flatbuffers::Verifier&, const char* identifier));

// The whole validation of a file of root table Root: identifier, verifier, and finite response
// samples; anything else raises FlatbufferDatFileReadableException.
template <typename Root>
void validate(const Bytes& bytes, std::string_view identifier)
{
    checkIdentifier(bytes, identifier);
    verify(bytes, identifier, [](flatbuffers::Verifier& verifier, const char* id) { return verifier.VerifyBuffer<Root>(id); });
    if (!samplesAreFinite(*flatbuffers::GetRoot<Root>(bytes.data())))
        throw FlatbufferDatFileReadableException();
}

template <typename Root>
std::unique_ptr<typename Root::NativeTableType> unpack(const Bytes& bytes, std::string_view identifier)
{
    validate<Root>(bytes, identifier);
    return std::unique_ptr<typename Root::NativeTableType>(flatbuffers::GetRoot<Root>(bytes.data())->UnPack());
}

// The required version; a root without one never passes the verifier.
Version toVersion(const schema::FileVersion* version);

} // namespace voskar::voskserial::internal
