// ovra_pictures --outline zk40FrontOutline.svg --out DIR
// Writes VirelanRoomView.jpg, VirelanSchematicView.jpg and ZK40_front.png into DIR.
#include <iostream>
#include <string_view>

#include <juce_graphics/juce_graphics.h>

#include "tools/pictures/Pictures.h"

namespace {

bool write(const juce::Image& image, juce::ImageFileFormat& format, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so without this the new picture would land
    // behind the old one's bytes.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (!stream.openedOk() || !format.writeImageToStream(image, stream)) {
        std::cerr << "ovra_pictures: cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    juce::File outFolder;
    juce::File outline;
    // Options are read in pairs, name then value. A last name without a value is not read, and an
    // unknown name is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const auto value = juce::File::getCurrentWorkingDirectory().getChildFile(argv[i + 1]);
        if (option == "--out")
            outFolder = value;
        else if (option == "--outline")
            outline = value;
    }
    const auto outlineSvg = juce::parseXML(outline);
    // An outFolder that still equals a default File means --out was not given; a null outlineSvg
    // covers both a missing --outline and a file that does not parse.
    if (outFolder == juce::File() || outlineSvg == nullptr) {
        std::cerr << "usage: ovra_pictures --outline zk40FrontOutline.svg --out DIR\n";
        return 2;
    }
    if (!outFolder.createDirectory())
        return 1;

    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(0.92f);
    juce::PNGImageFormat png;
    using namespace voskar::pictures;
    // The && chain stops at the first picture that fails, so later ones are neither drawn nor
    // written, and the exit code becomes 1.
    const bool written = write(drawRoomView(), jpeg, outFolder.getChildFile("VirelanRoomView.jpg"))
                         && write(drawSchematicView(), jpeg, outFolder.getChildFile("VirelanSchematicView.jpg"))
                         && write(drawDummyHeadFront(*outlineSvg), png, outFolder.getChildFile("ZK40_front.png"));
    return written ? 0 : 1;
}
