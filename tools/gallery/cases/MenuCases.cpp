/*
 * Builds the cases for drop-down menus and combo boxes, closed and with their lists open. Closed
 * boxes are filled with a shared list of setups and returned as they are. For an open list the box
 * is handed to a preview component, which asks the box's own look to paint the rows. The preview's
 * height is stated twice, in the case and through its constructor, and the two have to agree.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/media/Fonts.h"
#include "uilib/widgets/ComboBox.h"
#include "uilib/widgets/DropDownMenu.h"

namespace voskar::gallery {
namespace {

const juce::StringArray setupNames{"Stereo", "7.0", "7.1", "7.0.4", "7.1.4"};

// Ids run from 1, since juce::ComboBox uses 0 for no selection, so the count doubles as the id of
// the last entry: 5 selects "7.1.4". No change message is sent.
template <class Box>
void fill(Box& box)
{
    for (int i = 0; i < setupNames.size(); ++i)
        box.addItem(setupNames[i], i + 1);
    box.setSelectedId(setupNames.size(), juce::dontSendNotification);
}

// A popup list drawn through a box's look without opening a window: its background, then each
// item as the look draws it. It owns the box, and so the look.
class PopupPreview final : public juce::Component {
public:
    struct Item {
        juce::String text;
        bool active, highlighted, ticked;
    };

    PopupPreview(std::unique_ptr<juce::ComboBox> ownedBox, juce::LookAndFeel& look, std::vector<Item> items, int itemHeight)
        : box(std::move(ownedBox)), look(look), items(std::move(items)), itemHeight(itemHeight)
    {
        // Leaves four pixels above and below the rows: five rows of 24 give 5 * 24 + 8 = 128. The
        // member is named with this-> because the parameter of the same name has already been
        // moved from.
        setSize(box->getWidth(), static_cast<int>(this->items.size()) * itemHeight + 8);
    }

    void paint(juce::Graphics& g) override
    {
        look.drawPopupMenuBackground(g, getWidth(), getHeight());
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            // Row 2 at height 24 starts at 4 + 48 = 52. The two fixed false flags say that the row
            // is neither a separator nor the parent of a submenu.
            look.drawPopupMenuItem(g, {0, 4 + static_cast<int>(i) * itemHeight, getWidth(), itemHeight}, false, item.active,
                                   item.highlighted, item.ticked, false, item.text, {}, nullptr, nullptr);
        }
    }

private:
    std::unique_ptr<juce::ComboBox> box;
    juce::LookAndFeel& look;
    std::vector<Item> items;
    int itemHeight;
};

std::vector<PopupPreview::Item> setupItems()
{
    // The selected setup highlighted, one setup the input cannot feed greyed out.
    return {{"Stereo", true, false, false},
            {"7.0", true, false, false},
            {"7.1", true, false, false},
            {"7.0.4", false, false, false},
            {"7.1.4", true, true, true}};
}

WidgetCase dropDownCase(const std::string& look, std::optional<voskUI::PointerState> pointer)
{
    return {"DropDownMenu", "DropDownMenu-" + look, 200, 24, [=]() -> std::unique_ptr<juce::Component> {
                auto menu = std::make_unique<voskUI::DropDownMenu>(voskUI::DropDownMenuParameterSet{});
                menu->setSize(200, 24);
                fill(*menu);
                menu->previewPointerState(pointer);
                return menu;
            }};
}

// Shared by the normal, disabled and popup cases, so they differ only in what is done to the box
// afterwards.
std::unique_ptr<voskUI::ComboBox> makeComboBox()
{
    auto box = std::make_unique<voskUI::ComboBox>("", voskUI::getHeeboMediumFont());
    box->setSize(200, 20);
    fill(*box);
    return box;
}

} // namespace

WidgetCases menuCases()
{
    WidgetCases cases{dropDownCase("normal", std::nullopt), dropDownCase("hover", voskUI::PointerState::hover),
                      dropDownCase("down", voskUI::PointerState::down)};
    cases.push_back({"DropDownMenu", "DropDownMenu-popup", 200, 5 * 24 + 8, []() -> std::unique_ptr<juce::Component> {
                         auto menu = std::make_unique<voskUI::DropDownMenu>(voskUI::DropDownMenuParameterSet{});
                         menu->setSize(200, 24);
                         // Taken while menu still points to the box. The move hands over ownership
                         // without moving the object, so the reference stays good inside the
                         // preview.
                         auto& look = menu->getMenuLookAndFeel();
                         return std::make_unique<PopupPreview>(std::move(menu), look, setupItems(), 24);
                     }});

    cases.push_back(
        {"ComboBox", "ComboBox-normal", 200, 20, []() -> std::unique_ptr<juce::Component> { return makeComboBox(); }});
    cases.push_back({"ComboBox", "ComboBox-disabled", 200, 20, []() -> std::unique_ptr<juce::Component> {
                         auto box = makeComboBox();
                         box->setEnabled(false);
                         return box;
                     }});
    cases.push_back({"ComboBox", "ComboBox-popup", 200, 5 * 20 + 8, []() -> std::unique_ptr<juce::Component> {
                         auto box = makeComboBox();
                         // The popup takes its geometry from the box drawn last.
                         box->createComponentSnapshot(box->getLocalBounds());
                         auto& look = box->getBoxLookAndFeel();
                         return std::make_unique<PopupPreview>(std::move(box), look, setupItems(), 20);
                     }});
    return cases;
}

} // namespace voskar::gallery
