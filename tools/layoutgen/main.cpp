// ovra_layoutgen OUTDIR: writes the editor's four layout documents into OUTDIR.
// Exit codes: 0 done, 2 usage or a file that cannot be written.

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include <juce_core/juce_core.h>

#include "Pages.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ovra_layoutgen OUTDIR\n");
        return 2;
    }
    try {
        // A relative OUTDIR is resolved against the working directory; an absolute one is taken as
        // it is.
        const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
        // This also succeeds when the folder already exists, so a repeat run goes on to replace
        // the documents in it.
        if (!folder.createDirectory())
            throw std::runtime_error("cannot create " + folder.getFullPathName().toStdString());
        const std::pair<const char*, std::function<std::string()>> pages[] = {
            {"Design.xml", voskar::layoutgen::mainPage},
            {"SettingsDesign.xml", voskar::layoutgen::settingsPage},
            {"WarningDesign.xml", voskar::layoutgen::warningPage},
            {"SylvaDesign.xml", voskar::layoutgen::brandPage},
        };
        // Each page is built and written before the next one starts, so an exception stops the run
        // but leaves the earlier documents in place.
        for (const auto& [fileName, page] : pages) {
            const auto text = page();
            const auto file = folder.getChildFile(fileName);
            // JUCE writes a temporary file and then moves it over the target, so a failed write
            // does not leave a half-written document.
            if (!file.replaceWithData(text.data(), text.size()))
                throw std::runtime_error("cannot write " + file.getFullPathName().toStdString());
            std::printf("wrote %s (%zu bytes)\n", file.getFullPathName().toRawUTF8(), text.size());
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ovra_layoutgen: %s\n", error.what());
        return 2;
    }
}
