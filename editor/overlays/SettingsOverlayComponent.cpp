/*
 * Binds the widgets of a layout to the user's preferences and moves the keyboard focus onto the
 * page when it opens. The base builds the widgets first; the constructor then looks them up by
 * name, wraps them in adapters and gives these to presenters together with the values they work
 * on. A widget that the lookup does not find is skipped, so a layout may leave controls out.
 * Controls of one quantity do not refer to each other but share the same value object. The
 * presenters join the base's list, while this class keeps the synchronizers of paired buttons.
 */
#include "editor/overlays/SettingsOverlayComponent.h"

#include "editor/adapters/Buttons.h"
#include "editor/adapters/Showables.h"
#include "editor/adapters/Sliders.h"
#include "editor/views/WidgetLookup.h"
#include "editor/window/MainView.h"
#include "plugin/ButtonStateSynchronizer.h"
#include "plugin/ClickPresenters.h"
#include "plugin/EnablementPresenters.h"
#include "plugin/Factory.h"
#include "plugin/HeadMeasurementPresenters.h"
#include "plugin/ItdScalePresenters.h"
#include "plugin/VisibilityPresenters.h"
#include "uilib/widgets/ValueField.h"
#include "uilib/widgets/ZK40Component.h"

namespace voskar::halvix {

namespace {

// The reference lengths of the dummy head that the two labels beside its picture show.
constexpr float dummyHeadHeightCm = 28.0f;
constexpr float dummyHeadIntertragusDistanceCm = 15.0f;

} // namespace

// Each widget that is found gets its own presenter on the shared preference, so either one works
// alone; the synchronizer needs both. It gets adapters of its own, because the presenters already
// own theirs through unique_ptr.
template <class TogglePresenter>
void SettingsOverlayComponent::bindPreferencePair(const char* checkBoxId, const char* textButtonId, core::IBoolValue& preference,
                                                  bool textButtonTogglesItself)
{
    auto* checkBox = findWidget<juce::Button>(*this, checkBoxId);
    auto* textButton = findWidget<juce::Button>(*this, textButtonId);
    if (textButton != nullptr && textButtonTogglesItself)
        textButton->setClickingTogglesState(true);
    for (auto* button : {checkBox, textButton})
        if (button != nullptr)
            presenters.push_back(std::make_unique<TogglePresenter>(std::make_unique<ToggleButton>(*button), preference));
    if (checkBox != nullptr && textButton != nullptr) {
        // Filled with push_back, because an initializer list would have to copy its unique_ptr
        // elements.
        std::vector<std::unique_ptr<core::IButton>> pair;
        pair.push_back(std::make_unique<Button>(*checkBox));
        pair.push_back(std::make_unique<Button>(*textButton));
        synchronizers.push_back(std::make_unique<core::ButtonStateSynchronizer>(std::move(pair)));
    }
}

// The lambda runs inside the base constructor, before this class's own members exist, so it may
// use only what it captures from the parameters.
SettingsOverlayComponent::SettingsOverlayComponent(IPersistentPropertySetHolder& processor,
                                                   core::IBoolValue& settingsOverlayVisible, std::string_view layoutDocument)
    : OverlayComponent(layoutDocument, [&settingsOverlayVisible](std::unique_ptr<core::IShowable> overlay) {
          return std::make_unique<core::ComponentVisibilityPresenter>(std::move(overlay), settingsOverlayVisible);
      })
{
    const Factory factory;
    auto& preferences = processor.getPersistentPropertySet();
    auto& itdScaleFactor = preferences.getItdScaleFactor();
    auto& unit = preferences.getUnitChoice();

    // The cross works on the same value as the visibility presenter made in the base, so the page
    // is closed through that value and is not hidden directly here.
    if (auto* cross = findWidget<juce::Button>(*this, "crossButton"))
        presenters.push_back(
            std::make_unique<core::VisibilityButtonPresenter>(std::make_unique<Button>(*cross), settingsOverlayVisible));

    // The tooltip and room-view pairs switch their preference on every click; the LFE pair
    // passes the clicked widget's toggle state on.
    bindPreferencePair<core::VisibilityTogglePresenter>("tooltipCheckBox", "tooltipTextButton", preferences.getTooltipsEnabled(),
                                                        false);
    bindPreferencePair<core::VisibilityTogglePresenter>("roomViewCheckBox", "roomViewTextButton",
                                                        preferences.getRoomViewEnabled(), false);
    bindPreferencePair<core::LFEGainBoostEnablementPresenter>("lfeLevelCheckBox", "lfeLevelTextButton",
                                                              preferences.getLfeLevelEnabled(), true);

    if (auto* help = findWidget<juce::TextButton>(*this, "itdManualTextButton"))
        presenters.push_back(std::make_unique<core::HelpButtonPresenter>(std::make_unique<TextButton>(*help),
                                                                         factory.createPath(), factory.createFileOpener()));

    // The step buttons, the reset, the value field and the head below all work on this one scale
    // factor, each through its own presenter.
    if (auto* minus = findWidget<juce::TextButton>(*this, "itdMinusTextButton"))
        presenters.push_back(
            std::make_unique<core::ITDDecrementButtonPresenter>(std::make_unique<TextButton>(*minus), itdScaleFactor));
    if (auto* plus = findWidget<juce::TextButton>(*this, "itdPlusTextButton"))
        presenters.push_back(
            std::make_unique<core::ITDIncrementButtonPresenter>(std::make_unique<TextButton>(*plus), itdScaleFactor));
    if (auto* reset = findWidget<juce::TextButton>(*this, "resetItdTextButton"))
        presenters.push_back(
            std::make_unique<core::ITDResetButtonPresenter>(std::make_unique<TextButton>(*reset), itdScaleFactor));
    // The range goes to the widget itself, because the adapter's setRange takes no interval from
    // its caller and passes 0.0.
    if (auto* field = findWidget<voskUI::ValueField>(*this, "itdValueField")) {
        // Finer than the percent the scale keeps, so that typed decimals reach the presenter,
        // which truncates them.
        field->setRange(core::minimumItdScaleFactor, core::maximumItdScaleFactor, 0.1);
        presenters.push_back(
            std::make_unique<core::ITDValueFieldPresenter>(std::make_unique<ValueField>(*field), itdScaleFactor));
    }
    if (auto* head = findWidget<voskUI::ZK40Component>(*this, "zK40"))
        presenters.push_back(std::make_unique<core::ITDZK40Presenter>(std::make_unique<ZK40>(*head), itdScaleFactor));

    // The calculator's presenter is given the same two values as the presenters of the length
    // fields, so it needs no access to the fields themselves.
    auto& circumference = preferences.getHeadCircumference();
    auto& intertragusDistance = preferences.getIntertragusDistance();
    if (auto* field = findWidget<voskUI::ValueField>(*this, "headCircumferenceValueField"))
        presenters.push_back(factory.createConvertibleLengthPresenter(std::make_unique<ValueField>(*field), circumference, unit,
                                                                      core::minimumHeadCircumferenceCm,
                                                                      core::maximumHeadCircumferenceCm));
    if (auto* field = findWidget<voskUI::ValueField>(*this, "intertragusDistanceValueField"))
        presenters.push_back(factory.createConvertibleLengthPresenter(std::make_unique<ValueField>(*field), intertragusDistance,
                                                                      unit, core::minimumIntertragusDistanceCm,
                                                                      core::maximumIntertragusDistanceCm));
    if (auto* calculate = findWidget<juce::TextButton>(*this, "calculateTextButton"))
        presenters.push_back(factory.createITDCalculatorPresenter(std::make_unique<TextButton>(*calculate), circumference,
                                                                  intertragusDistance, itdScaleFactor, unit));

    auto* centimetres = findWidget<juce::ToggleButton>(*this, "cmTextToggle");
    auto* inches = findWidget<juce::ToggleButton>(*this, "inchTextToggle");
    // One presenter serves both toggles, so if either is missing the other stays unbound as well.
    if (centimetres != nullptr && inches != nullptr)
        presenters.push_back(factory.createUnitPresenter(std::make_unique<ToggleButton>(*centimetres),
                                                         std::make_unique<ToggleButton>(*inches), unit));
    if (auto* label = findWidget<juce::Label>(*this, "headHeightLabel"))
        presenters.push_back(factory.createHeadMeasurementPresenter(std::make_unique<Label>(*label), unit, dummyHeadHeightCm));
    if (auto* label = findWidget<juce::Label>(*this, "intertragusDistanceLabel"))
        presenters.push_back(
            factory.createHeadMeasurementPresenter(std::make_unique<Label>(*label), unit, dummyHeadIntertragusDistanceCm));
}

// The caller owns the new traverser. takeFocusWhenShown uses the same type to find the first
// entry, so the focus on opening and the Tab order agree.
std::unique_ptr<juce::ComponentTraverser> SettingsOverlayComponent::createKeyboardFocusTraverser()
{
    return std::make_unique<Traverser>(*this);
}

// Also runs when the page is hidden, where the isShowing test ends it. The base constructor may
// already show or hide the page, but C++ does not call this override until the base is built.
void SettingsOverlayComponent::visibilityChanged()
{
    takeFocusWhenShown();
}

// The first time, the page shows before it has a parent and becomes showing when it is added.
void SettingsOverlayComponent::parentHierarchyChanged()
{
    takeFocusWhenShown();
}

// Both notifications above lead here and may come in either order or repeatedly, so a call that
// has nothing to do must change nothing.
void SettingsOverlayComponent::takeFocusWhenShown()
{
    // isShowing also requires every parent to be visible, so a page made visible before it is
    // added waits for the hierarchy change. Passing true counts focus on a child, so a later
    // notification does not pull the user back to the first entry.
    if (!isShowing() || hasKeyboardFocus(true))
        return;
    // A layout without an entry to focus gives null, and the focus then stays where it is.
    if (auto* first = Traverser(*this).getDefaultComponent(this))
        first->grabKeyboardFocus();
}

} // namespace voskar::halvix
