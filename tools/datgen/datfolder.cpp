// Writes a synthetic data folder: datfolder [--size tiny|medium] FOLDER
#include "tools/datgen/DataFolder.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Arguments {
    voskar::datgen::DataFolderSpec spec;
    std::string folder;
};

// Gives nothing back when main should print the usage text: for an unknown size, a second folder
// or no folder at all. The size may stand before or after the folder.
std::optional<Arguments> parse(const std::vector<std::string>& arguments)
{
    // Starts from the medium specification, so naming medium on the command line needs no
    // assignment below.
    Arguments parsed{voskar::datgen::mediumDataFolder(), {}};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--size" && i + 1 < arguments.size()) {
            const auto& size = arguments[++i];
            if (size == "tiny")
                parsed.spec = voskar::datgen::tinyDataFolder();
            else if (size != "medium")
                return std::nullopt;
        } else if (parsed.folder.empty()) {
            parsed.folder = arguments[i];
        } else {
            return std::nullopt;
        }
    }
    if (parsed.folder.empty())
        return std::nullopt;
    return parsed;
}

} // namespace

int main(int argc, char** argv)
{
    // Skips argv[0], the program name, so that it is not taken for the folder.
    const auto arguments = parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments) {
        std::cerr << "usage: datfolder [--size tiny|medium] FOLDER\n";
        // Status 2 marks a wrong call, while 1 marks an exception during the write.
        return 2;
    }
    try {
        voskar::datgen::writeDataFolder(arguments->folder, arguments->spec);
    } catch (const std::exception& failure) {
        std::cerr << "datfolder: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
