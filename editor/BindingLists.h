#pragma once

#include <memory>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/IPresenter.h"

namespace voskar::halvix {

// The lists of the root component that a binding adds to. The root component owns them and
// destroys them in its closing order; whoever binds a part of the page appends in binding order.
struct BindingLists {
    std::vector<std::unique_ptr<juce::Component>>& components;
    std::vector<std::unique_ptr<core::IPresenter>>& presenters;
    std::vector<std::unique_ptr<core::ISynchronizer>>& synchronizers;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>>& sliderAttachments;
};

} // namespace voskar::halvix
