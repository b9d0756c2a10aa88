/*
 * Gives each failure of the data files and of the setup document its own type, so that callers can
 * tell them apart by catch clause. All derive directly from std::runtime_error, so one handler for
 * that type covers them, and what() returns a constant text without path or value.
 */
#pragma once

#include <stdexcept>

// The engine's failures, each with its fixed text.
namespace voskar::halvix::engine {

class FlatbufferDatFileNotFoundException final : public std::runtime_error {
public:
    FlatbufferDatFileNotFoundException() : std::runtime_error("Flatbuffer .dat file not found") {}
};

// Raised by throwOnDatStatus for datInvalidRequest as well as for an unreadable file.
class FlatbufferDatFileNotReadableException final : public std::runtime_error {
public:
    FlatbufferDatFileNotReadableException() : std::runtime_error("Flatbuffer .dat file not readable") {}
};

class FlatbufferDatFileIrNotFoundException final : public std::runtime_error {
public:
    FlatbufferDatFileIrNotFoundException()
        : std::runtime_error("Impulse Response doesn't exist in the loaded Flatbuffer .dat file")
    {
    }
};

class FlatbufferDatFileSampleRateNotFoundException final : public std::runtime_error {
public:
    FlatbufferDatFileSampleRateNotFoundException()
        : std::runtime_error("sample rate doesn't exist in the loaded Flatbuffer .dat file")
    {
    }
};

class YamlContentMalformedException final : public std::runtime_error {
public:
    YamlContentMalformedException() : std::runtime_error("Loudspeaker Setups Yaml content is malformed") {}
};

class YamlMissingNodeException final : public std::runtime_error {
public:
    YamlMissingNodeException() : std::runtime_error("Loudspeaker Setups Yaml has a missing node") {}
};

// Raised for parser status 4, and also by wholeDegrees when an angle is a number but has no int32
// value, such as NaN or 3e9.
class YamlInvalidNodeAccessException final : public std::runtime_error {
public:
    YamlInvalidNodeAccessException() : std::runtime_error("Loudspeaker Setups Yaml has an invalid node data type") {}
};

class YamlInvalidVersionStringException final : public std::runtime_error {
public:
    YamlInvalidVersionStringException() : std::runtime_error("Loudspeaker Setups Yaml has an invalid version string") {}
};

} // namespace voskar::halvix::engine
