// ovra_gallery --out DIR    writes media.png (drawings and fonts), pictures.png and widgets.png into
//                           DIR, and every widget in each of its states as widgets/<case>.png
// ovra_gallery --check DIR  decodes every sheet and widget picture of DIR; fails when one is
//                           missing, unreadable or not of its size
// ovra_gallery --layout FILE --out PNG
//                           draws the layout document FILE through the component factory into PNG
#include <iostream>
#include <string_view>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tools/gallery/LayoutRender.h"
#include "tools/gallery/MediaSheets.h"
#include "tools/gallery/WidgetSheet.h"

namespace {

// The order must match the array of drawn sheets in writeSheets, which pairs names and images by
// index. A further sheet also needs that loop's bound of 3 raised.
constexpr const char* sheetNames[] = {"media.png", "pictures.png", "widgets.png"};
// Writing and checking both take the folder from here, so they look in the same place.
constexpr const char* widgetFolder = "widgets";

bool writePng(const juce::File& file, const juce::Image& image)
{
    // JUCE's FileOutputStream continues at the end of an existing file. Without this deletion a
    // new picture would be added behind the old one.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat png;
    // The stream is tested first, so nothing is encoded into one that failed to open.
    if (!stream.openedOk() || !png.writeImageToStream(image, stream)) {
        std::cerr << "ovra_gallery: cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    return true;
}

// Stops at the first failure and returns 1; pictures written before it stay in the folder.
int writeSheets(const juce::File& folder)
{
    const auto widgets = folder.getChildFile(widgetFolder);
    // createDirectory also succeeds when the folder is already there, so a second run can reuse
    // it. The parent comes first, and the widget folder is tried only if that worked.
    if (!folder.createDirectory() || !widgets.createDirectory())
        return 1;
    // The same list feeds the widget sheet and the single pictures below, so both show the same
    // cases.
    const auto cases = voskar::gallery::allWidgetCases();
    const juce::Image sheets[] = {voskar::gallery::drawMediaSheet(), voskar::gallery::drawPictureSheet(),
                                  voskar::gallery::drawWidgetSheet(cases)};
    for (int i = 0; i < 3; ++i) {
        const auto file = folder.getChildFile(sheetNames[i]);
        if (!writePng(file, sheets[i]))
            return 1;
        std::cout << file.getFullPathName() << " (" << sheets[i].getWidth() << " x " << sheets[i].getHeight() << ")\n";
    }
    // Each picture is drawn from a widget built anew by renderCase, not cut out of the sheet.
    for (const auto& widgetCase : cases)
        if (!writePng(widgets.getChildFile(widgetCase.name + ".png"), voskar::gallery::renderCase(widgetCase)))
            return 1;
    std::cout << widgets.getFullPathName() << " (" << cases.size() << " widget pictures)\n";
    return 0;
}

// Compares sizes only, never pixels, and ignores files that belong to no case. The expected names
// and sizes come from the current case list, so a case added since the folder was written makes
// the check fail.
int checkSheets(const juce::File& folder)
{
    for (const auto* name : sheetNames) {
        const auto image = juce::ImageFileFormat::loadFrom(folder.getChildFile(name));
        // No exact sheet size is known here, so a sheet passes once it decodes and measures at
        // least 100 pixels each way.
        if (!image.isValid() || image.getWidth() < 100 || image.getHeight() < 100) {
            std::cerr << "ovra_gallery: " << name << " does not decode\n";
            return 1;
        }
    }
    for (const auto& widgetCase : voskar::gallery::allWidgetCases()) {
        const auto image =
            juce::ImageFileFormat::loadFrom(folder.getChildFile(widgetFolder).getChildFile(widgetCase.name + ".png"));
        // A file that is missing or does not decode gives a null image of 0 x 0, so this one
        // comparison catches it too: the cog button, for example, expects 24 x 24.
        if (image.getWidth() != widgetCase.width || image.getHeight() != widgetCase.height) {
            std::cerr << "ovra_gallery: " << widgetCase.name << ".png does not decode at " << widgetCase.width << " x "
                      << widgetCase.height << "\n";
            return 1;
        }
    }
    return 0;
}

int writeLayout(const juce::File& layout, const juce::File& picture)
{
    juce::MemoryBlock bytes;
    if (!layout.loadFileAsData(bytes)) {
        std::cerr << "ovra_gallery: cannot read " << layout.getFullPathName() << "\n";
        return 1;
    }
    // A document that cannot be drawn is reported by exception. Catching it here turns it into a
    // message naming the file and exit code 1, like the other failures.
    try {
        const auto image = voskar::gallery::renderLayout(bytes.toString().toStdString(), std::cerr);
        if (!writePng(picture, image))
            return 1;
        std::cout << picture.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "ovra_gallery: " << layout.getFullPathName() << ": " << error.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The count is tested first, so argv[3] is read only when it exists. The program name, two
    // options and two paths make five.
    const auto layoutCommand = argc == 5 && std::string_view(argv[1]) == "--layout" && std::string_view(argv[3]) == "--out";
    // Wrong usage returns 2, which keeps it apart from the 1 of a failed write, check or layout.
    if (!layoutCommand && (argc != 3 || (std::string_view(argv[1]) != "--out" && std::string_view(argv[1]) != "--check"))) {
        std::cerr << "usage: ovra_gallery --out DIR | --check DIR | --layout FILE --out PNG\n";
        return 2;
    }
    // This stands before any component, font or image is made and lives until main returns, so
    // JUCE is set up for the whole of every command.
    const juce::ScopedJuceInitialiser_GUI juce;
    if (layoutCommand)
        return writeLayout(juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]),
                           juce::File::getCurrentWorkingDirectory().getChildFile(argv[4]));
    // getChildFile returns an absolute path unchanged, so DIR may be absolute or relative to the
    // working directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]);
    return std::string_view(argv[1]) == "--out" ? writeSheets(folder) : checkSheets(folder);
}
