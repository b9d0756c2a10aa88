#include "editor/overlays/SylvaOverlayComponent.h"

#include "editor/adapters/Clickable.h"
#include "editor/views/WidgetLookup.h"
#include "plugin/ClickPresenters.h"
#include "plugin/VisibilityPresenters.h"

namespace voskar::halvix {

SylvaOverlayComponent::SylvaOverlayComponent(core::IBoolValue& sylvaOverlayVisible, std::string_view layoutDocument)
    : OverlayComponent(layoutDocument, [&sylvaOverlayVisible](std::unique_ptr<core::IShowable> overlay) {
          return std::make_unique<core::ComponentVisibilityPresenter>(std::move(overlay), sylvaOverlayVisible);
      })
{
    // The press that closes the overlay toggles the value, which is true while it shows.
    if (auto* closePanel = findWidget<juce::Component>(*this, "closePanel"))
        presenters.push_back(std::make_unique<core::MouseClickPresenter>(
            std::make_unique<Clickable>(*closePanel, Clickable::onPress), sylvaOverlayVisible));
}

} // namespace voskar::halvix
