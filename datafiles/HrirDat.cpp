/*
 * Loads and checks the file at construction for one fixed sample rate, then builds a fresh set on
 * each request. getHrirSet finds the set by name, gathers one response and one value per direction
 * at that rate, and hands both lists to the factory. The result holds copies, so it does not
 * depend on the reader staying alive.
 */
#include "datafiles/HrirDat.h"

#include "datafiles/internal/DatBuffer.h"
#include "datafiles/internal/Responses.h"
#include "datafiles/schema/Hrir_generated.h"

namespace voskar::voskserial {
namespace {

using NotFound = FlatBufferDatFileHrirNotFoundException;

} // namespace

// The factory is moved into its member first, and the file is read through factory_; the parameter
// is already null by then.
HrirDat::HrirDat(const std::filesystem::path& path, std::int32_t sampleRate, std::unique_ptr<IFactory> factory)
    : factory_(std::move(factory)), sampleRate_(sampleRate), bytes_(internal::readWholeFile(path, *factory_)),
      root_(internal::unpack<schema::HrirFile>(bytes_, "HRIR")), version_(internal::toVersion(root_->version.get()))
{
    // Sets are checked here, before one is requested. Step 5 passes; step 7 leaves a remainder of
    // 3 and rejects the file. Testing for zero first keeps the modulo defined.
    for (const auto& set : root_->sets)
        if (set->step <= 0 || 360 % set->step != 0)
            throw FlatbufferDatFileReadableException();
}

HrirDat::~HrirDat() = default;

Version HrirDat::getVersion() const
{
    return version_;
}

std::unique_ptr<IHrirSet> HrirDat::getHrirSet(const std::string& name) const
{
    const auto& set = internal::entryByName<NotFound>(root_->sets, name);

    std::vector<std::unique_ptr<vktl::AudioBuffer<float>>> responses;
    std::vector<std::int32_t> values;
    responses.reserve(set.directions.size());
    values.reserve(set.directions.size());
    // Both lists grow together in file order. HrirSet finds a direction by its index, so leaving
    // one out would shift all that follow.
    for (const auto& direction : set.directions) {
        responses.push_back(internal::copyResponseAtRate(direction->rates, sampleRate_));
        // Values have their own rate list, so a rate found among the responses may still be
        // missing here; the partly built set is then dropped.
        const auto* value = internal::findRate(direction->values, sampleRate_);
        if (value == nullptr)
            throw FlatbufferDatSampleRateNotFoundException();
        values.push_back(value->value);
    }
    return factory_->createHrirSet(set.id, set.name, static_cast<std::size_t>(set.step), std::move(responses), std::move(values));
}

} // namespace voskar::voskserial
