#pragma once

#include <filesystem>

namespace voskar::dataset::testing {

// The folder the build generates the data set into.
inline std::filesystem::path generatedDataSetFolder()
{
    return OVRA_DATASET_DIR;
}

} // namespace voskar::dataset::testing
