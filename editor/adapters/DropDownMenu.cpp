/*
 * Links a combo box to the core by item index: enabling translates the index to the box's item id,
 * and a change is reported as an index.
 */
#include "editor/adapters/DropDownMenu.h"

namespace voskar::halvix {

DropDownMenu::DropDownMenu(juce::ComboBox& box) : box(box)
{
    box.addListener(this);
}

DropDownMenu::~DropDownMenu()
{
    box.removeListener(this);
}

void DropDownMenu::setItemEnabled(int index, bool enabled)
{
    // The box addresses items by id; index 0 is its first item, not id 0.
    if (index >= 0 && index < box.getNumItems())
        box.setItemEnabled(box.getItemId(index), enabled);
}

void DropDownMenu::addListener(core::IDropDownMenu::Listener* listener)
{
    listeners.add(listener);
}

void DropDownMenu::removeListener(core::IDropDownMenu::Listener* listener)
{
    listeners.remove(listener);
}

void DropDownMenu::comboBoxChanged(juce::ComboBox*)
{
    // JUCE can deliver this callback after the change itself, so the index is the one selected
    // now. It is a position, not an id: a first item with id 5 is reported as 0.
    const auto index = box.getSelectedItemIndex();
    listeners.call([index](core::IDropDownMenu::Listener& listener) { listener.onSelectionChange(index); });
}

} // namespace voskar::halvix
