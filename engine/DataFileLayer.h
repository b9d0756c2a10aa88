#pragma once

#include "engine/DatStatus.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace voskar::voskserial {
class IPbrirDat;
}

// The engine's inner layer over the data-file readers: every function opens or queries a file
// and answers with a DatStatus instead of an exception. Paths arrive as narrow strings in the
// system's active code page and are widened again before a file is opened.
namespace voskar::halvix::engine {

struct HpcNameList {
    DatStatus status = datSuccess;
    std::vector<std::string> names;
};

HpcNameList hpc_names_read(const std::string& path);

// Variant types of a headphone response: 0 the variant with the flag set, 1 the one with the
// flag clear (the engine's choice); 2 is refused.
inline constexpr std::int32_t hpcVariantFlagClear = 1;

struct HpcResponse {
    DatStatus status = datSuccess;
    std::vector<float> samples; // channel 0 of the model's response; empty unless status is 0
};

HpcResponse hpc_response_create(const std::string& path, const std::string& modelName, std::int32_t variantType,
                                std::int32_t sampleRate);

// An open impulse-response file at one sample rate. A status other than 0 leaves no reader.
struct PbrirHandle {
    DatStatus status = datSuccess;
    std::unique_ptr<voskserial::IPbrirDat> reader;
    std::vector<std::pair<std::int32_t, std::int32_t>> positions; // {azimuth, elevation}
    bool hasLfe = false;
    std::int32_t lfeId = 0;
    std::int32_t step0 = 0;
    std::int32_t step1 = 0;

    PbrirHandle();
    ~PbrirHandle();
    PbrirHandle(PbrirHandle&&) noexcept;
    PbrirHandle& operator=(PbrirHandle&&) noexcept;
};

// A file that is missing answers 1, one that cannot be read, is inconsistent or has an
// orientation step of 0 or less answers 2, one without the sample rate 4.
PbrirHandle pbrir_open(const std::string& path, std::int32_t sampleRate);

struct PbrirQuery {
    std::int32_t azimuthOrId = 0;
    std::int32_t elevation = 0;
    std::int32_t distance = 1;
    bool byId = false;
};

// A response of the open file (the samples stay owned by the reader).
struct PbrirIrResult {
    DatStatus status = datSuccess;
    std::uint64_t channelCount = 0;
    std::uint64_t sampleCount = 0;
    std::array<const float*, 2> channels{};
};

struct PbrirValueResult {
    DatStatus status = datSuccess;
    std::int32_t value = 0;
};

// part 0 is the direct part, any other the late part. A missing rate answers 4, a missing
// position, id or orientation 3.
PbrirIrResult pbrir_get_ir(const voskserial::IPbrirDat& reader, const PbrirQuery& query, std::int32_t part,
                           std::int32_t orientation, std::int32_t sampleRate);
PbrirValueResult pbrir_get_itd(const voskserial::IPbrirDat& reader, const PbrirQuery& query, std::int32_t orientation,
                               std::int32_t sampleRate);
PbrirValueResult pbrir_get_late_delay(const voskserial::IPbrirDat& reader, const PbrirQuery& query, std::int32_t orientation,
                                      std::int32_t sampleRate);

} // namespace voskar::halvix::engine
