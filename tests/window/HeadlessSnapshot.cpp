// Draws the editor of a fresh plug-in, prepared as the test host prepares it (stereo in and out,
// 48 kHz, 512-sample blocks), into a PNG without a window: the picture the window tests compare
// a real window with, since a host cannot draw a plug-in's components itself.
//   window_snapshot OUT.png
// The data folder and the preferences are the environment's (XDG_DATA_DIRS, XDG_CONFIG_HOME).
#include <iostream>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/Processor.h"

namespace {

juce::Image snapshotOf(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: window_snapshot OUT.png\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    auto processor = std::make_unique<voskar::halvix::Processor>();
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add(juce::AudioChannelSet::stereo());
    stereo.outputBuses.add(juce::AudioChannelSet::stereo());
    if (!processor->setBusesLayout(stereo)) {
        std::cerr << "window_snapshot: the plug-in refuses stereo\n";
        return 1;
    }
    processor->prepareToPlay(48000.0, 512);
    const std::unique_ptr<juce::AudioProcessorEditor> editor{processor->createEditorIfNeeded()};

    // The engine is prepared and the views are told on timers and posted messages: draw once two
    // pictures a while apart agree.
    auto previous = snapshotOf(*editor);
    for (int attempt = 0;; ++attempt) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(250);
        auto current = snapshotOf(*editor);
        if (samePixels(previous, current))
            break;
        if (attempt == 120) {
            std::cerr << "window_snapshot: the editor never stopped changing\n";
            return 1;
        }
        previous = current;
    }

    const juce::File file{juce::File::getCurrentWorkingDirectory().getChildFile(argv[1])};
    file.deleteFile();
    juce::FileOutputStream stream{file};
    if (!stream.openedOk() || !juce::PNGImageFormat().writeImageToStream(previous, stream)) {
        std::cerr << "window_snapshot: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
