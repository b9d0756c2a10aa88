#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ControlInterfaces.h"
#include "plugin/ListenerList.h"

namespace voskar::halvix {

// Reports every change notification of a combo box with the selected item's index (0-based in
// menu order, -1 when nothing is selected). Host values must therefore reach the box without a
// notification (ComboBoxAttachment), so that only the user's choices are reported.
class DropDownMenu final : public core::IDropDownMenu, public juce::ComboBox::Listener {
public:
    explicit DropDownMenu(juce::ComboBox& box);
    ~DropDownMenu() override;
    DropDownMenu(const DropDownMenu&) = delete;
    DropDownMenu& operator=(const DropDownMenu&) = delete;

    // The item at that index; an index beyond the items changes nothing.
    void setItemEnabled(int index, bool enabled) override;
    void addListener(core::IDropDownMenu::Listener* listener) override;
    void removeListener(core::IDropDownMenu::Listener* listener) override;

    void comboBoxChanged(juce::ComboBox*) override;

private:
    juce::ComboBox& box;
    ListenerList<core::IDropDownMenu::Listener> listeners;
};

} // namespace voskar::halvix
