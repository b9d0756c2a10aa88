/*
 * Makes the concrete readers, response sets and streams behind the library's interfaces, so
 * callers depend on the abstract types alone. Where a reader loads its file in its constructor, as
 * HpcDat, HrirDat and MrirDat do, a bad file makes the create call itself throw and no object
 * comes back. The caller owns each result through its unique_ptr.
 */
#include "datafiles/Factory.h"

#include "datafiles/AvailableMrirBundleDat.h"
#include "datafiles/Fstream.h"
#include "datafiles/HpcDat.h"
#include "datafiles/HrirDat.h"
#include "datafiles/HrirSet.h"
#include "datafiles/MrirDat.h"
#include "datafiles/MtDat.h"
#include "datafiles/PbrirDat.h"
#include "datafiles/RirDat.h"
#include "datafiles/VndDat.h"

namespace voskar::voskserial {

std::unique_ptr<IAvailableMrirBundleDat> Factory::createAvailableMrirBundleDat(const std::filesystem::path& path) const
{
    return std::make_unique<AvailableMrirBundleDat>(path, *this);
}

std::unique_ptr<IHpcDat> Factory::createHpcDat(const std::filesystem::path& path) const
{
    return std::make_unique<HpcDat>(path, *this);
}

std::unique_ptr<IHrirDat> Factory::createHrirDat(const std::filesystem::path& path, std::int32_t sampleRate) const
{
    // HrirDat gets a factory of its own because it still needs one after construction: getHrirSet
    // calls createHrirSet on each request. A reference to this object would dangle once a
    // short-lived factory was gone.
    return std::make_unique<HrirDat>(path, sampleRate, std::make_unique<Factory>());
}

std::unique_ptr<IHrirSet> Factory::createHrirSet(std::int32_t id, std::string name, std::size_t stepDegrees,
                                                 std::vector<std::unique_ptr<vktl::AudioBuffer<float>>> responses,
                                                 std::vector<std::int32_t> values) const
{
    // The buffers are held by unique_ptr, so they can only be moved in. HrirSet checks the step
    // and the counts and throws std::invalid_argument, which passes through to the caller.
    return std::make_unique<HrirSet>(id, std::move(name), stepDegrees, std::move(responses), std::move(values));
}

std::unique_ptr<Ifstream> Factory::createFstream() const
{
    // This is the namespace's own fstream, not std::fstream. The caller has to open it before
    // reading.
    return std::make_unique<fstream>();
}

std::unique_ptr<IMrirDat> Factory::createMrirDat(const std::filesystem::path& path) const
{
    return std::make_unique<MrirDat>(path, *this);
}

std::unique_ptr<IMtDat> Factory::createMtDat(const std::filesystem::path& path) const
{
    return std::make_unique<MtDat>(path, *this);
}

std::unique_ptr<IPbrirDat> Factory::createPbrirDat(const std::filesystem::path& path) const
{
    return std::make_unique<PbrirDat>(path, *this);
}

std::unique_ptr<IRirDat> Factory::createRirDat(const std::filesystem::path& path) const
{
    return std::make_unique<RirDat>(path, *this);
}

std::unique_ptr<IVndDat> Factory::createVndDat(const std::filesystem::path& path) const
{
    return std::make_unique<VndDat>(path, *this);
}

} // namespace voskar::voskserial
