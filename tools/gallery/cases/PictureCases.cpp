/*
 * Turns icons, logos, background images, a dimmer, icon buttons, a resizable corner and a tooltip
 * into gallery cases. One template makes a case from a component type, another makes three
 * pointer-state cases from a look-and-feel type, and pictureCases gathers them with two cases
 * written by hand. Each case carries a closure holding copies of what it needs, so listing the
 * cases builds no widget except one tooltip that is measured. The component itself appears when a
 * caller runs the closure.
 */
#include "tools/gallery/cases/WidgetCases.h"

#include "uilib/widgets/IconButtons.h"
#include "uilib/widgets/Pictures.h"
#include "uilib/widgets/ResizableCorner.h"
#include "uilib/widgets/TooltipLookAndFeel.h"

namespace voskar::gallery {
namespace {

// Picture must be default-constructible, since its type alone decides what is drawn. The one width
// and height go both into the case's record and into the component, so the two sizes agree.
template <class Picture>
WidgetCase pictureCase(const char* family, const char* name, int width, int height)
{
    // The closure captures by value because it runs after this call has returned. The family is
    // wrapped in std::string so that + joins text instead of working on pointers: "FilterIcon" and
    // "bell" give "FilterIcon-bell".
    return {family, std::string(family) + "-" + name, width, height, [=]() -> std::unique_ptr<juce::Component> {
                auto picture = std::make_unique<Picture>();
                picture->setSize(width, height);
                return picture;
            }};
}

template <class LookAndFeel>
void addIconButtonCases(WidgetCases& cases, const char* name, int width, int height)
{
    // The third state is named "pressed" here, while pointerPreviews names the same state "down",
    // so these file stems end in "-pressed".
    const std::pair<const char*, voskUI::PointerState> states[] = {
        {"normal", voskUI::PointerState::normal}, {"hover", voskUI::PointerState::hover}, {"pressed", voskUI::PointerState::down}};
    // The closure's "state = state" copies the structured binding into a member of its own,
    // because C++17 does not let a lambda capture a structured binding directly. The state's name
    // is used up at once in the case name, as in "IconButton-cog-hover".
    for (const auto& [stateName, state] : states)
        cases.push_back({"IconButton", std::string("IconButton-") + name + "-" + stateName, width, height,
                         [=, state = state]() -> std::unique_ptr<juce::Component> {
                             auto button = std::make_unique<voskUI::internal::DrawableButton<LookAndFeel>>();
                             button->setSize(width, height);
                             button->previewPointerState(state);
                             return button;
                         }});
}

// A tooltip drawn by the library's look at the size the look asks for.
class TooltipPreview final : public juce::Component {
public:
    explicit TooltipPreview(juce::String tip) : text(std::move(tip))
    {
        // The look answers with a rectangle placed within a 2000 x 2000 area. Only its width and
        // height are kept, because the preview stands alone and has no place on a screen.
        const auto bounds = look.getTooltipBounds(text, {0, 0}, {0, 0, 2000, 2000});
        setSize(bounds.getWidth(), bounds.getHeight());
    }

    // The look that measured the text in the constructor also draws it, so the text is laid out
    // for the size the component was given.
    void paint(juce::Graphics& g) override { look.drawTooltip(g, text, getWidth(), getHeight()); }

private:
    voskUI::TooltipLookAndFeel look;
    juce::String text;
};

} // namespace

WidgetCases pictureCases()
{
    // Names must stay unique across all families, because the gallery program uses each one as a
    // file name and a repeated name would overwrite the earlier picture.
    WidgetCases cases{
        pictureCase<voskUI::LowShelfFilterIcon>("FilterIcon", "low-shelf", 36, 18),
        pictureCase<voskUI::BellFilterIcon>("FilterIcon", "bell", 36, 18),
        pictureCase<voskUI::HighShelfFilterIcon>("FilterIcon", "high-shelf", 36, 18),
        pictureCase<voskUI::VoskarisPictureLogo>("Logo", "voskaris-picture", 27, 36),
        pictureCase<voskUI::VoskarisTextLogo>("Logo", "voskaris-text", 120, 48),
        pictureCase<voskUI::NubrelLogo>("Logo", "nubrel", 152, 48),
        pictureCase<voskUI::NubrelMicroLogo>("Logo", "nubrel-micro", 244, 32),
        pictureCase<voskUI::TessoLogo>("Logo", "tesso", 138, 48),
        pictureCase<voskUI::VirelanLogo>("Logo", "virelan", 252, 56),
        pictureCase<voskUI::SylvaLogo>("Logo", "sylva", 135, 24),
        pictureCase<voskUI::OvraLogo>("Logo", "ovra", 66, 56),
        pictureCase<voskUI::VirelanRoomViewImage>("BackgroundImage", "room-view", 240, 135),
        pictureCase<voskUI::VirelanSchematicViewImage>("BackgroundImage", "schematic-view", 240, 135),
        pictureCase<voskUI::DimmerComponent>("Dimmer", "plain", 60, 30),
    };
    addIconButtonCases<voskUI::internal::CogButtonLookAndFeel>(cases, "cog", 24, 24);
    addIconButtonCases<voskUI::internal::CrossButtonLookAndFeel>(cases, "cross", 28, 28);
    addIconButtonCases<voskUI::internal::IconLinkButtonLookAndFeel>(cases, "link", 16, 16);
    addIconButtonCases<voskUI::internal::LeftArrowButtonLookAndFeel>(cases, "left-arrow", 28, 24);
    addIconButtonCases<voskUI::internal::RightArrowButtonLookAndFeel>(cases, "right-arrow", 28, 24);
    addIconButtonCases<voskUI::internal::MusicNoteButtonLookAndFeel>(cases, "music-note", 24, 24);

    // The size stands in the name, in the case and in setSize, so a change has to be made in all
    // of them. The two null arguments let the corner be built without any other object.
    cases.push_back({"ResizableCorner", "ResizableCorner-20x20", 20, 20, []() -> std::unique_ptr<juce::Component> {
                         auto corner = std::make_unique<voskUI::ResizableCorner>(nullptr, nullptr);
                         corner->setSize(20, 20);
                         return corner;
                     }});
    const auto tip = juce::String("Scales the interaural delay to the listener's head");
    // A case must state its size before its widget exists, so a temporary preview is built just to
    // be measured. The closure later builds another from the same text, which sizes itself the
    // same way and therefore needs no setSize here.
    const auto tipSize = TooltipPreview(tip).getBounds();
    cases.push_back({"Tooltip", "Tooltip-one-line", tipSize.getWidth(), tipSize.getHeight(),
                     [tip]() -> std::unique_ptr<juce::Component> { return std::make_unique<TooltipPreview>(tip); }});
    return cases;
}

} // namespace voskar::gallery
