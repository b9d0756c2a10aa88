#pragma once

#include "datafiles/schema/AvailableMrirBundle_generated.h"
#include "datafiles/schema/Hpc_generated.h"
#include "datafiles/schema/Hrir_generated.h"
#include "datafiles/schema/Mrir_generated.h"
#include "datafiles/schema/Mt_generated.h"
#include "datafiles/schema/Pbrir_generated.h"
#include "datafiles/schema/Rir_generated.h"
#include "datafiles/schema/Vnd_generated.h"

// Whether every response sample of a verified buffer is finite: a NaN or an infinity in a
// response would reach the convolvers and stay in their state, so such a file is not readable.
namespace voskar::voskserial::internal {

bool samplesAreFinite(const schema::AvailableMrirBundleFile& root);
bool samplesAreFinite(const schema::HpcFile& root);
bool samplesAreFinite(const schema::HrirFile& root);
bool samplesAreFinite(const schema::MrirFile& root);
bool samplesAreFinite(const schema::MtFile& root);
bool samplesAreFinite(const schema::PbrirFile& root);
bool samplesAreFinite(const schema::RirFile& root);
bool samplesAreFinite(const schema::VndFile& root);

} // namespace voskar::voskserial::internal
