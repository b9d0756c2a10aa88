// Generates the binaural data set (impulse-response files per sample rate and the
// headphone-compensation file) from the measured head-related responses Debian ships.
//
//   ovra_dataset --out FOLDER [--sofa FILE] [--rates 44100,48000,96000]

#include "tools/dataset/DataSetFiles.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

void printUsage()
{
    std::cerr << "usage: ovra_dataset --out FOLDER [--sofa FILE] [--rates 44100,48000,96000]\n";
}

// Keeps the order and any duplicates as given. An empty text yields an empty list, which main()
// answers with the usage message.
std::vector<std::int32_t> parseRates(const std::string& text)
{
    std::vector<std::int32_t> rates;
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');) {
        std::size_t used = 0;
        int rate = 0;
        try {
            rate = std::stoi(item, &used);
        } catch (const std::logic_error&) {
            used = 0;
        }
        // Comparing used with the item's size rejects trailing text: "48000Hz" stops after 5 of 7
        // characters. An empty item passes that comparison, 0 against 0, and is caught by the
        // range check because rate is still 0.
        if (used != item.size() || rate < 8000 || rate > 384000) {
            throw std::invalid_argument("not a sample rate from 8000 to 384000 Hz: " + item);
        }
        rates.push_back(rate);
    }
    return rates;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace voskar::dataset;
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> sofa;
    auto spec = controlRoomDataSet();
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            // An option without a following value matches none of the branches and falls through
            // to the usage message.
            const bool hasValue = i + 1 < argc;
            if (argument == "--out" && hasValue) {
                out = argv[++i];
            } else if (argument == "--sofa" && hasValue) {
                sofa = argv[++i];
            } else if (argument == "--rates" && hasValue) {
                // Replaces the rates of the default specification instead of adding to them. A bad
                // rate throws and exits with EXIT_FAILURE, whereas a malformed command line exits
                // with 2.
                spec.sampleRates = parseRates(argv[++i]);
            } else {
                printUsage();
                return 2;
            }
        }
        if (!out || spec.sampleRates.empty()) {
            printUsage();
            return 2;
        }

        const auto start = std::chrono::steady_clock::now();
        // Resolved before writeDataSet() is called, so a missing SOFA file ends the run before any
        // output is started.
        const auto sofaFile = findSofaFile(sofa);
        std::cout << "Head-related responses: " << sofaFile.string() << '\n';
        writeDataSet(*out, spec, sofaFile, [](const std::string& line) { std::cout << "  wrote " << line << '\n'; });
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::cout << "Data set complete in " << *out << " (" << elapsed.count() << " s)\n";
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "ovra_dataset: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
