#pragma once

#include <cstdint>

namespace voskar::voskserial {

// A data file's version, widened from the file's three int32.
struct Version {
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;

    friend bool operator==(const Version&, const Version&) = default;
};

// The first base of every reader.
class IVersionedDat {
public:
    virtual ~IVersionedDat() = default;
    virtual Version getVersion() const = 0;
};

} // namespace voskar::voskserial
