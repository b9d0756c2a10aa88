/*
 * Shows and hides the warning page through a presenter on the audio-enabled value; the base builds
 * everything, so the constructor body stays empty.
 */
#include "editor/overlays/WarningOverlayComponent.h"

#include "plugin/VisibilityPresenters.h"

namespace voskar::halvix {

WarningOverlayComponent::WarningOverlayComponent(core::IBoolValue& audioEnabled, std::string_view layoutDocument)
    : OverlayComponent(layoutDocument, [&audioEnabled](std::unique_ptr<core::IShowable> overlay) {
          return std::make_unique<core::WarningOverlayVisibilityPresenter>(std::move(overlay), audioEnabled);
      })
{
}

} // namespace voskar::halvix
