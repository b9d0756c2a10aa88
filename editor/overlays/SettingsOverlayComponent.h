#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "editor/overlays/OverlayComponent.h"
#include "plugin/IPresenter.h"
#include "plugin/ProcessorHolders.h"
#include "plugin/Values.h"
#include "uilib/media/EmbeddedMedia.h"

namespace voskar::halvix {

// The settings page: the user's preferences (tooltips, room view, LFE boost) and the tools that
// set the interaural-delay scale (steps, the value field, the dummy head, the calculator over the
// two head measures in either unit). Shown while its value is true; its cross button closes it.
class SettingsOverlayComponent final : public internal::OverlayComponent {
public:
    // Both references must outlive the overlay. The layout is the embedded one unless another
    // document is given.
    SettingsOverlayComponent(IPersistentPropertySetHolder& processor, core::IBoolValue& settingsOverlayVisible,
                             std::string_view layoutDocument = voskUI::getEmbeddedResource("SettingsDesign_xml"));

    // Tab and Shift-Tab visit the widgets that the layout gives a focus order, in that order and
    // nothing else: JUCE's own traversal would also stop on the buttons without an order and,
    // invisibly, inside each value field on its text box.
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    // Opening the page disables the main view, which takes the keyboard focus away from the cog
    // that opened it; the page's first entry takes it, so that the keyboard reaches the page.
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void takeFocusWhenShown();

    // A check box and the text button beside it, both switching one preference through their own
    // presenter, with hover and press shown on both. A presenter that passes on the widget's toggle
    // state needs a text button that toggles itself on every click, as the check box does.
    template <class TogglePresenter>
    void bindPreferencePair(const char* checkBoxId, const char* textButtonId, core::IBoolValue& preference,
                            bool textButtonTogglesItself);

    // Destroyed before the presenters and widgets of the base.
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
};

} // namespace voskar::halvix
