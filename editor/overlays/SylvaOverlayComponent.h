#pragma once

#include <string_view>

#include "editor/overlays/OverlayComponent.h"
#include "plugin/Values.h"
#include "uilib/media/EmbeddedMedia.h"

namespace voskar::halvix {

// The short presentation of the brand, opened from the brand logo. It is shown while the value is
// true; a press anywhere on its close panel (the whole page behind its text) sets it back.
class SylvaOverlayComponent final : public internal::OverlayComponent {
public:
    // sylvaOverlayVisible belongs to the root component and outlives the overlay. The layout is
    // the embedded one unless another document is given.
    explicit SylvaOverlayComponent(core::IBoolValue& sylvaOverlayVisible,
                                   std::string_view layoutDocument = voskUI::getEmbeddedResource("SylvaDesign_xml"));
};

} // namespace voskar::halvix
