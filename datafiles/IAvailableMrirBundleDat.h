/*
 * Declares a read-only view of a bundle list and the small record it is made of. The lists are
 * returned by reference, so copy whatever has to outlive the reader.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voskar::voskserial {

struct AvailableMrirBundle {
    std::string name;
    std::uint16_t value = 0;

    // Compares memberwise: two bundles are equal only if both name and value match.
    friend bool operator==(const AvailableMrirBundle&, const AvailableMrirBundle&) = default;
};

// The list of available three-part response bundles ("MRDR").
class IAvailableMrirBundleDat {
public:
    virtual ~IAvailableMrirBundleDat() = default;
    virtual std::int32_t getValue() const = 0;
    virtual const std::vector<std::int32_t>& getKeys() const = 0;
    virtual const std::vector<std::string>& getNames() const = 0;
    virtual const std::vector<AvailableMrirBundle>& getBundles() const = 0;
};

} // namespace voskar::voskserial
