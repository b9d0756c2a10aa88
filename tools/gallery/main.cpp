// ovra_gallery --out DIR    writes media.png (drawings and fonts) and pictures.png into DIR
// ovra_gallery --check DIR  decodes every sheet of DIR; fails when one is missing or unreadable
#include <iostream>
#include <string_view>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tools/gallery/MediaSheets.h"

namespace {

constexpr const char* sheetNames[] = {"media.png", "pictures.png"};

int writeSheets(const juce::File& folder)
{
    if (!folder.createDirectory())
        return 1;
    const juce::Image sheets[] = {voskar::gallery::drawMediaSheet(), voskar::gallery::drawPictureSheet()};
    for (int i = 0; i < 2; ++i) {
        const auto file = folder.getChildFile(sheetNames[i]);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        juce::PNGImageFormat png;
        if (!stream.openedOk() || !png.writeImageToStream(sheets[i], stream)) {
            std::cerr << "ovra_gallery: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << file.getFullPathName() << " (" << sheets[i].getWidth() << " x " << sheets[i].getHeight() << ")\n";
    }
    return 0;
}

int checkSheets(const juce::File& folder)
{
    for (const auto* name : sheetNames) {
        const auto image = juce::ImageFileFormat::loadFrom(folder.getChildFile(name));
        if (!image.isValid() || image.getWidth() < 100 || image.getHeight() < 100) {
            std::cerr << "ovra_gallery: " << name << " does not decode\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::string_view(argv[1]) != "--out" && std::string_view(argv[1]) != "--check")) {
        std::cerr << "usage: ovra_gallery --out DIR | --check DIR\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]);
    return std::string_view(argv[1]) == "--out" ? writeSheets(folder) : checkSheets(folder);
}
