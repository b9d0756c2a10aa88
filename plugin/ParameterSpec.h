#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineInterfaces.h"

// The rows of the parameter table. Values reach the engine tagged with the 64-bit hash of the
// parameter id, never with the id text.
namespace voskar::halvix::core {

// 64-bit FNV-1a over the bytes of text.
constexpr std::uint64_t fnv1a64(std::string_view text) noexcept
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

struct ParameterSpec {
    enum class Kind : std::int32_t { Int = 0, Float = 1, Choice = 2, Bool = 3 };

    // Hands one value to the engine; called on the audio thread, real-time safe.
    using Apply = std::function<void(engine::IManipulator&, float)>;

    virtual ~ParameterSpec() = default;

    std::string_view id;
    std::string_view name;
    std::uint64_t idHash;
    Kind kind;
    // Unit label shown by the host; empty when there is none.
    std::string_view label;
    // True: the row gets no host parameter.
    bool excludedFromHost;
    Apply apply;

protected:
    ParameterSpec(std::string_view id, std::string_view name, Kind kind, std::string_view label, bool excludedFromHost,
                  Apply apply);
};

struct ParameterSpecInt final : ParameterSpec {
    ParameterSpecInt(std::string_view id, std::string_view name, std::string_view label, bool excludedFromHost, int minimum,
                     int maximum, int defaultValue, Apply apply);

    int minimum;
    int maximum;
    int defaultValue;
};

struct ParameterSpecFloat final : ParameterSpec {
    ParameterSpecFloat(std::string_view id, std::string_view name, std::string_view label, float minimum, float maximum,
                       float defaultValue, float skew, Apply apply);

    float minimum;
    float maximum;
    float defaultValue;
    float skew;
};

struct ParameterSpecChoice final : ParameterSpec {
    ParameterSpecChoice(std::string_view id, std::string_view name, std::vector<std::string> choices, int defaultIndex,
                        Apply apply);

    std::vector<std::string> choices;
    int defaultIndex;
};

struct ParameterSpecBool final : ParameterSpec {
    ParameterSpecBool(std::string_view id, std::string_view name, bool defaultValue, Apply apply);

    bool defaultValue;
};

// The ordered, immutable parameter table. Any thread may read it, the audio thread included.
class IParameterSpecSet {
public:
    virtual ~IParameterSpecSet() = default;

    // The row with this id hash; real-time safe (a linear search over the hashes). Throws
    // std::out_of_range "no such parameter spec" for a hash of no row.
    virtual const ParameterSpec& getSpec(std::uint64_t idHash) const = 0;
    // Calls function for every row in table order.
    virtual void forEach(const std::function<void(const ParameterSpec&)>& function) const = 0;
};

} // namespace voskar::halvix::core
