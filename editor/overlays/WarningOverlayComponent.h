#pragma once

#include <string_view>

#include "editor/overlays/OverlayComponent.h"
#include "plugin/Values.h"
#include "uilib/media/EmbeddedMedia.h"

namespace voskar::halvix {

// The page that tells the user why the plug-in is silent: shown exactly while audio is not
// enabled (after a preparation that found no data file, or at an unsupported sample rate). The
// processor may set the value on any thread; the overlay follows it on the message thread.
class WarningOverlayComponent final : public internal::OverlayComponent {
public:
    // audioEnabled is the processor's and outlives the overlay. The layout is the embedded one
    // unless another document is given.
    explicit WarningOverlayComponent(core::IBoolValue& audioEnabled,
                                     std::string_view layoutDocument = voskUI::getEmbeddedResource("WarningDesign_xml"));
};

} // namespace voskar::halvix
