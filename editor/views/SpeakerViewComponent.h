#pragma once

#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/layout/ComponentDescription.h"

namespace voskar::halvix {

// One way of showing the loudspeakers behind the main page: a page-sized, transparent holder of
// the widgets of part of the main layout. It draws nothing itself. Its widgets are all shown,
// whatever their layout flag says: the view as a whole is what gets shown or hidden.
class SpeakerViewComponent final : public juce::Component {
public:
    // Bounds (0, 0, width, height); one widget per description, in list order, each with the
    // description's name as component ID. Throws what the component factory throws for a
    // description it cannot build.
    SpeakerViewComponent(int width, int height, const std::vector<voskUI::ComponentDescription>& descriptions);
    // Deletes the widgets in list order.
    ~SpeakerViewComponent() override;

private:
    std::vector<std::unique_ptr<juce::Component>> components;
};

} // namespace voskar::halvix
