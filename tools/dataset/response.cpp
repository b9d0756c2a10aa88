// Writes the third-octave response of every loudspeaker of the 7.1.4 setup, head to the front,
// through the whole engine with the flat headphone model, both ears, as a table for plotting:
//
//   ovra_dataset_response DATA_FOLDER OUT.csv
//
// Levels in dB against the centre loudspeaker's 1 kHz band (the mean of both ears).

#include "tools/dataset/EngineRender.h"
#include "tools/dataset/SignalTools.h"
#include "tools/render/FolderPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

namespace {

constexpr int sampleRate = 48000;

} // namespace

int main(int argc, char** argv)
{
    using namespace voskar;
    if (argc != 3) {
        std::cerr << "usage: ovra_dataset_response DATA_FOLDER OUT.csv\n";
        return 2;
    }
    try {
        const auto& setup = dataset::engineSetup("7_1_4");
        const tools::FolderPath folder(argv[1]);
        const auto centres = dataset::thirdOctaveCentresHz(20.0, 20000.0);
        // One column of band powers per loudspeaker and ear. They stay linear until every channel
        // is rendered, because the reference is complete only once the centre loudspeaker has had
        // its turn.
        std::vector<std::vector<double>> columns;
        std::string header = "band_hz";
        double reference = 0.0;
        for (std::size_t channel = 0; channel < setup.loudspeakers.size(); ++channel) {
            // A new engine for each loudspeaker, so nothing left over from the previous channel's
            // rendering leaks into this measurement.
            const auto engine = halvix::engine::createEngine(sampleRate, 512, folder, setup.loudspeakers, "Flat");
            const auto output = dataset::renderChannel(*engine, setup.loudspeakers.size(), channel, {1.0f}, sampleRate / 2);
            const auto& label = setup.loudspeakers[channel].label;
            for (std::size_t ear = 0; ear < 2; ++ear) {
                columns.push_back(dataset::thirdOctavePowers(output[ear], sampleRate, centres));
                // Has to grow in step with columns, since the rows below are written in that
                // order.
                header += "," + label + (ear == 0 ? " left" : " right");
                if (label == "C") {
                    // Searches for the nearest centre, so the lookup does not depend on where 1
                    // kHz sits in the list.
                    const auto kilohertz = std::min_element(centres.begin(), centres.end(), [](double a, double b) {
                        return std::abs(a - 1000.0) < std::abs(b - 1000.0);
                    });
                    // Each ear adds half its power, so the reference is the mean of powers, not of
                    // decibels: 1 and 3 give 2.
                    reference += 0.5 * columns.back()[static_cast<std::size_t>(kilohertz - centres.begin())];
                }
            }
        }
        std::ofstream out(argv[2]);
        out << header << '\n';
        for (std::size_t band = 0; band < centres.size(); ++band) {
            out << std::lround(centres[band]);
            for (const auto& column : columns) {
                // The values are powers, hence 10 and not 20; a quarter of the reference gives
                // about -6 dB. The floor keeps a silent band from becoming minus infinity in the
                // table.
                out << ',' << 10.0 * std::log10(std::max(column[band], 1e-30) / reference);
            }
            out << '\n';
        }
        // The stream's error state persists, so this one check also catches a file that could not
        // be opened.
        if (!out) {
            std::cerr << "ovra_dataset_response: cannot write " << argv[2] << '\n';
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "ovra_dataset_response: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
