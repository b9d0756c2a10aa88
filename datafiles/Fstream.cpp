/*
 * Puts a std::ifstream behind integer modes and seek directions. A refused argument sets the fail
 * state instead of throwing, so it shows up in good() just like a real read error. Callers can
 * therefore run open, seekg and read in sequence and test once at the end: the failure sticks
 * until a later successful open clears it.
 */
#include "datafiles/Fstream.h"

#include "datafiles/NarrowPath.h"

#include <optional>
#include <system_error>

namespace voskar::voskserial {
namespace {

// Readers open files for input only: any bit besides input and binary is refused.
std::optional<std::ios_base::openmode> toOpenMode(int mode)
{
    // Mode 33 (1 + 32) passes as binary input and 1 as text input; 32 alone lacks the input bit,
    // and 3 carries a stray bit, so both are refused.
    if ((mode & openModeInput) == 0 || (mode & ~(openModeInput | openModeBinary)) != 0)
        return std::nullopt;
    auto flags = std::ios_base::in;
    if ((mode & openModeBinary) != 0)
        flags |= std::ios_base::binary;
    return flags;
}

// The standard leaves the values of its seek directions to the implementation, hence a mapping by
// case and not a cast.
std::optional<std::ios_base::seekdir> toSeekDirection(int direction)
{
    switch (direction) {
    case seekBegin:
        return std::ios_base::beg;
    case seekCurrent:
        return std::ios_base::cur;
    case seekEnd:
        return std::ios_base::end;
    default:
        return std::nullopt;
    }
}

} // namespace

void fstream::open(const std::filesystem::path& path, int mode)
{
    const auto flags = toOpenMode(mode);
    const auto name = fromNarrowPath(toNarrowPath(path));
    // A folder opens as a stream on Linux; only a regular file is a data file.
    std::error_code error;
    // With the error_code overload a missing or unreachable path gives false instead of a
    // filesystem exception.
    if (!flags || !std::filesystem::is_regular_file(name, error)) {
        stream_.setstate(std::ios_base::failbit);
        return;
    }
    // Close the stream before opening another file: std::ifstream fails an open while one is still
    // active.
    stream_.open(name, *flags);
}

void fstream::close()
{
    stream_.close();
}

bool fstream::good() const
{
    // Also false after a read has hit the end of the file, yet true for a stream that was never
    // opened; is_open tells those apart.
    return stream_.good();
}

bool fstream::is_open() const
{
    return stream_.is_open();
}

void fstream::seekg(std::int64_t offset, int direction)
{
    const auto seekDirection = toSeekDirection(direction);
    if (!seekDirection) {
        stream_.setstate(std::ios_base::failbit);
        return;
    }
    // Offsets may be negative: -4 with seekEnd lands four bytes before the end.
    stream_.seekg(static_cast<std::streamoff>(offset), *seekDirection);
}

void fstream::seekg(std::int64_t position)
{
    stream_.seekg(static_cast<std::streampos>(position));
}

void fstream::read(char* buffer, std::int64_t count)
{
    if (count < 0) {
        stream_.setstate(std::ios_base::failbit);
        return;
    }
    // The buffer must hold count bytes. If the file ends sooner, the bytes that were left are
    // stored and the stream fails.
    stream_.read(buffer, static_cast<std::streamsize>(count));
}

std::int64_t fstream::tellg()
{
    return static_cast<std::int64_t>(stream_.tellg());
}

} // namespace voskar::voskserial
