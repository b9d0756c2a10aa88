#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace voskar::pictures {

// The pages behind the speaker views are 888 x 528; their pictures are drawn at twice that so the
// editor stays sharp up to its largest scale of 2.
inline constexpr int pageWidth = 888;
inline constexpr int pageHeight = 528;
inline constexpr int pictureScale = 2;

// The schematic behind the twelve loudspeaker buttons: the listening circle, the floor and the
// height layer, each loudspeaker's place, the listener's head seen from above.
juce::Image drawSchematicView();

// The listening room in perspective with its loudspeakers and the listener, on the same layout.
juce::Image drawRoomView();

// The dummy head from the front (2:3, transparent around it), filled from the shapes of the head
// outline drawing so that the outline lies exactly on it at the reference size.
juce::Image drawDummyHeadFront(const juce::XmlElement& outlineSvg);

} // namespace voskar::pictures
