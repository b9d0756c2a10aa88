#include "tools/dataset/DataSetFiles.h"
#include "tests/datafiles/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace dataset = voskar::dataset;

namespace {

std::vector<char> bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(DataSetFiles, TheSameSpecGivesTheSameBytesAndMarksTheFolderComplete)
{
    // At 8000 Hz the whole set takes a fraction of a second; the rates run on threads of their own,
    // the noise comes from fixed seeds and the transforms from estimated plans, so two runs agree
    // to the bit.
    auto spec = dataset::controlRoomDataSet();
    spec.sampleRates = {8000, 11025};
    const TestFolder first;
    const TestFolder second;
    for (const auto* folder : {&first, &second}) {
        dataset::writeDataSet(folder->path(), spec, dataset::findSofaFile(), [](const std::string&) {});
        EXPECT_TRUE(std::filesystem::exists(folder->path() / dataset::completeMarkerName));
    }
    for (const auto& name : {dataset::pbrirFileName(8000), dataset::pbrirFileName(11025), std::string(dataset::hpcFileName),
                             std::string(dataset::localisationSummaryName)}) {
        SCOPED_TRACE(name);
        const auto bytes = bytesOf(first.path() / name);
        EXPECT_GT(bytes.size(), 100u);
        EXPECT_EQ(bytes, bytesOf(second.path() / name));
    }
    for (const auto& entry : std::filesystem::directory_iterator(first.path())) {
        EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
    }
}
