/*
 * Implements core::IFactory with six working creators, for bool, int, float and unit cells, while
 * each other creator throws std::logic_error. A request made through the interface ends either in
 * a make_unique of a concrete cell or in notMadeHere, so code that reaches an unprepared creator
 * gets an exception instead of a null pointer it might carry along. The class has no data members,
 * so calls do not influence one another and may come in any order. A derived factory overrides
 * just the creators its test reaches and inherits the refusals for the rest.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "plugin/IFactory.h"
#include "plugin/ValueCells.h"

namespace voskar::halvix::test {

// Makes the value cells, as the real factory does, and refuses everything else: enough for the
// parts under test that build their cells through a factory. Test factories derive from it to
// add the creators they need.
class CellFactory : public core::IFactory {
public:
    // The throw is the entire body, so no return value is needed. The sliders and the value arrive
    // as unique_ptr by value and are destroyed as the call unwinds: a caller that catches the
    // exception no longer has them, and raw pointers kept to the fakes dangle. The override
    // keyword turns a changed signature in core::IFactory into a compile error here.
    std::unique_ptr<core::IPresenter> createHpcFilterEnablementPresenter(std::unique_ptr<core::ISlider>,
                                                                         std::unique_ptr<core::ISlider>,
                                                                         std::unique_ptr<core::IBoolValue>) const override
    {
        throw notMadeHere();
    }
    // The button changes hands, but the int cell is only borrowed: after the refusal it is
    // untouched and still the caller's. The same split holds for the creators below, where
    // unique_ptr parameters are taken over and references are not. An override that keeps such a
    // reference needs a cell that outlives the presenter it returns.
    std::unique_ptr<core::IPresenter> createITDDecrementButtonPresenter(std::unique_ptr<core::ITextButton>,
                                                                        core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createITDIncrementButtonPresenter(std::unique_ptr<core::ITextButton>,
                                                                        core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createITDZK40Presenter(std::unique_ptr<core::IZK40>, core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createITDResetButtonPresenter(std::unique_ptr<core::ITextButton>,
                                                                    core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createITDValueFieldPresenter(std::unique_ptr<core::ISlider>,
                                                                   core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    // The two float cells stand side by side with the same type, so a caller or an override that
    // swaps them still compiles. Their order has to be kept by hand.
    std::unique_ptr<core::IPresenter> createITDCalculatorPresenter(std::unique_ptr<core::ITextButton>, core::IFloatValue&,
                                                                   core::IFloatValue&, core::IIntValue&,
                                                                   core::IChoiceValue<core::Unit>&) const override
    {
        throw notMadeHere();
    }
    // The two trailing floats are copied at the call, so later changes in the caller cannot reach
    // them, whereas the length and the unit are passed as cells that can change afterwards.
    std::unique_ptr<core::IPresenter> createConvertibleLengthPresenter(std::unique_ptr<core::IValueField>, core::IFloatValue&,
                                                                       core::IChoiceValue<core::Unit>&, float,
                                                                       float) const override
    {
        throw notMadeHere();
    }
    // The level source is dropped without being called. An override that stores it has to make
    // sure that whatever the function captures by reference outlives the presenter.
    std::unique_ptr<core::IPresenter> createMeterPresenter(std::unique_ptr<core::IMeter>, core::IPinger&,
                                                           std::function<engine::Level()>) const override
    {
        throw notMadeHere();
    }
    // The component comes by reference and not as an owning pointer, so unlike the views above it
    // survives the refusal. The same goes for the component in
    // createConstrainedResizeComponentPresenter.
    std::unique_ptr<core::IPresenter> createScalePresenter(core::IScaleComponent&, core::IFloatValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createConstrainedResizeComponentPresenter(core::IConstrainedResizeComponent&,
                                                                                core::IFloatValue&, core::IFloatValue&,
                                                                                core::Size) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createVisibilityButtonPresenter(std::unique_ptr<core::IButton>,
                                                                      core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createUrlButtonPresenter(std::unique_ptr<core::IButton>, core::IUrl&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createComponentEnablementPresenter(std::unique_ptr<core::IEnableable>,
                                                                         core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createHeadTrackingConnectionStatePresenter(std::unique_ptr<core::ITernaryLight>,
                                                                                 core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createHeadTrackingKnobVisibilityPresenter(std::unique_ptr<core::IShowable>,
                                                                                std::unique_ptr<core::IShowable>,
                                                                                core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createHeadTrackingPortPresenter(std::unique_ptr<core::ITextEditor>, core::IIntValue&,
                                                                      core::IOscReceiver&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createHeadTrackingOscKnobPresenter(std::unique_ptr<core::ISlider>,
                                                                         core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    // The callback is not run before the refusal, so a test that counts initializations sees none
    // from this call.
    std::unique_ptr<core::IPresenter> createLazyInitializationPresenter(std::function<void()>, core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    // This variant has its own name instead of being an overload. A derived factory that overrides
    // just one of the two therefore does not hide the other, as it would if they shared a name.
    std::unique_ptr<core::IPresenter> createLazyInitializationPresenterWithCondition(std::function<void()>, core::IBoolValue&,
                                                                                     std::function<bool(bool)>) const override
    {
        throw notMadeHere();
    }
    // The bool, float and int variants are separate virtual methods. Overriding one leaves the
    // other two throwing, so a factory for a test with mixed parameter types has to override each
    // type it uses.
    std::unique_ptr<core::ISynchronizer> createExternalBoolParameterSynchronizer(core::IBoolValue&, core::IParameterUpdater&,
                                                                                 std::uint64_t) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::ISynchronizer> createExternalFloatParameterSynchronizer(core::IFloatValue&, core::IParameterUpdater&,
                                                                                  std::uint64_t) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::ISynchronizer> createExternalIntParameterSynchronizer(core::IIntValue&, core::IParameterUpdater&,
                                                                                std::uint64_t) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createUnitPresenter(std::unique_ptr<core::IToggleButton>,
                                                          std::unique_ptr<core::IToggleButton>,
                                                          core::IChoiceValue<core::Unit>&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createHeadMeasurementPresenter(std::unique_ptr<core::ILabel>,
                                                                     core::IChoiceValue<core::Unit>&, float) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createHelpButtonPresenter(std::unique_ptr<core::ITextButton>) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::ISynchronizer> createUiScaleSynchronizer(core::IScreenSizeChangeNotifier&, core::IFloatValue&,
                                                                   core::IFloatValue&, core::Size) const override
    {
        throw notMadeHere();
    }
    // The arguments are not examined, so an empty loudspeaker list is refused in the same way as a
    // full one and no engine code runs.
    std::unique_ptr<engine::IEngine> createEngine(double, int, const std::vector<engine::Loudspeaker>&,
                                                  const std::string&) const override
    {
        throw notMadeHere();
    }
    // This creator returns a shared_ptr where the others with a pointer result return a
    // unique_ptr. An override must repeat the exact return type, because smart pointers do not
    // take part in covariant returns; a shared_ptr to a concrete handler converts in the return
    // statement.
    std::shared_ptr<core::IEngineHandler> createEngineHandler(double, int, core::IState&, const core::IParameterSpecSet&,
                                                              const std::vector<engine::Loudspeaker>&, core::IIntValue&,
                                                              core::IIntValue&, core::IBoolValue&,
                                                              const std::string&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IParameter> createParameter(core::IState&, std::string) const override { throw notMadeHere(); }
    // This takes over a parameter such as createParameter returns. Code that gets its parameter
    // from this same factory already fails in createParameter, so a derived factory that wants to
    // support this path has to override both.
    std::unique_ptr<core::ISynchronizer> createParameterSynchronizer(std::unique_ptr<core::IParameter>, std::uint64_t,
                                                                     core::IParameterUpdater&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::ISynchronizer> createReloadSynchronizer(std::unique_ptr<ChoiceIndex>, std::unique_ptr<ChoiceIndex>,
                                                                  core::IEngineManager&, core::IIntValue&, const Setups&,
                                                                  const std::vector<std::string>&) const override
    {
        throw notMadeHere();
    }
    // Both int cells have the same type and differ only by position. The reset variant below has
    // an identical parameter list, so calling the wrong one of the two compiles as well.
    std::unique_ptr<core::ISynchronizer> createHeadTrackingParameterSynchronizer(core::IIntParameter&, core::IIntValue&,
                                                                                 core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::ISynchronizer> createHeadTrackingParameterResetSynchronizer(core::IIntParameter&, core::IIntValue&,
                                                                                      core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::ISynchronizer> createHeadTrackingOscSynchronizer(core::IOscReceiver&, core::IIntValue&,
                                                                           core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    // std::ref hands the constructor a reference_wrapper instead of a bool. Without it the call
    // would be the same as the one in createBoolValue, and the cell would be built from the
    // current value alone, with no tie to the caller's variable. The variable has to stay alive
    // for as long as the cell uses it.
    std::unique_ptr<core::IBoolValue> createBoundBoolValue(bool& value) const override
    {
        return std::make_unique<BoolValue>(std::ref(value));
    }
    // The cell is built from the value alone, so the caller needs to keep nothing alive. Two calls
    // with the same value give two separate cells.
    std::unique_ptr<core::IBoolValue> createBoolValue(bool initialValue) const override
    {
        return std::make_unique<BoolValue>(initialValue);
    }
    // The concrete unique_ptr converts to one of the interface type on return, which is how the
    // creators here hide the cell class from the caller. There is no bound variant for floats
    // among them.
    std::unique_ptr<core::IFloatValue> createFloatValue(float initialValue) const override
    {
        return std::make_unique<FloatValue>(initialValue);
    }
    // The int counterpart of createBoundBoolValue, with the same lifetime rule: the caller's int
    // has to outlive the use of the cell. The std::ref is again all that separates this call from
    // the one in createIntValue.
    std::unique_ptr<core::IIntValue> createBoundIntValue(int& value) const override
    {
        return std::make_unique<IntValue>(std::ref(value));
    }
    std::unique_ptr<core::IIntValue> createIntValue(int initialValue) const override
    {
        return std::make_unique<IntValue>(initialValue);
    }
    // The caller cannot pass a starting unit: it is whatever a default-constructed UnitChoiceValue
    // holds. A test that depends on a particular unit should set it on the returned cell first.
    std::unique_ptr<core::IChoiceValue<core::Unit>> createUnitChoiceValue() const override
    {
        return std::make_unique<UnitChoiceValue>();
    }
    std::unique_ptr<core::IPath> createPath() const override { throw notMadeHere(); }
    std::unique_ptr<core::IPresenter> createComponentVisibilityPresenter(std::unique_ptr<core::IShowable>,
                                                                         core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createMouseClickPresenter(std::unique_ptr<core::IClickable>,
                                                                core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    // The action is neither run nor scheduled, so nothing can fire later, after the test has moved
    // on.
    std::unique_ptr<core::IDelayedAction> createDelayedAction(std::function<void()>, int) const override { throw notMadeHere(); }
    std::unique_ptr<core::IPresenter> createVisibilityTogglePresenter(std::unique_ptr<core::IToggleButton>,
                                                                      core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createRoomViewVisibilityPresenter(std::unique_ptr<core::IShowable>,
                                                                        std::unique_ptr<core::IShowable>,
                                                                        core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createLFEGainBoostEnablementPresenter(std::unique_ptr<core::IToggleButton>,
                                                                            core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    // The atomic flag is borrowed and not written, so after the refusal it still holds what the
    // caller stored in it.
    std::unique_ptr<core::ISynchronizer> createSpeakerSetupValidationSynchronizer(std::unique_ptr<ChoiceIndex>, const Setups&,
                                                                                  core::IIntValue&,
                                                                                  std::atomic<bool>&) const override
    {
        throw notMadeHere();
    }
    // The vectors are taken by value, so every component and label in them is destroyed with the
    // refused call, not just the vectors themselves.
    std::unique_ptr<core::IPresenter> createChannelStripPresenter(std::vector<std::unique_ptr<core::IComponent>>,
                                                                  std::vector<std::unique_ptr<core::ILabel>>,
                                                                  std::unique_ptr<ChoiceIndex>, const Setups&,
                                                                  core::IIntValue&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createSpeakerSetupPresenter(std::unique_ptr<core::IDropDownMenu>, core::IIntValue&,
                                                                  std::vector<std::unique_ptr<ChannelStateChoice>>,
                                                                  const Setups&) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IPresenter> createWarningOverlayVisibilityPresenter(std::unique_ptr<core::IShowable>,
                                                                              core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    // Three bool cells in a row have the same type, so the compiler cannot tell a mixed-up order
    // from the right one.
    std::unique_ptr<core::IPresenter> createMainViewPresenter(std::unique_ptr<core::IEnableable>, core::IBoolValue&,
                                                              core::IBoolValue&, core::IBoolValue&) const override
    {
        throw notMadeHere();
    }
    // This throws instead of returning an empty list, so a refusal cannot be mistaken for a search
    // that found no models.
    std::vector<std::string> createHeadphoneModelNames(const engine::IPath&) const override { throw notMadeHere(); }
    std::unique_ptr<core::IPresenter> createSoloMuteButtonPresenter(std::unique_ptr<core::IToggleButton>,
                                                                    std::unique_ptr<core::IToggleButton>,
                                                                    std::unique_ptr<ChannelStateChoice>) const override
    {
        throw notMadeHere();
    }
    // The presenter's own tests construct core::TernaryButtonPresenter directly, so this refusal
    // affects only code that asks a factory for one.
    std::unique_ptr<core::IPresenter> createTernaryButtonPresenter(std::unique_ptr<core::ITernaryButton>, std::string,
                                                                   std::unique_ptr<ChoiceIndex>, const Setups&,
                                                                   std::vector<std::unique_ptr<ChoiceIndex>>) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::ISynchronizer> createButtonStateSynchronizer(std::vector<std::unique_ptr<core::IButton>>) const override
    {
        throw notMadeHere();
    }
    std::unique_ptr<core::IFileOpener> createFileOpener() const override { throw notMadeHere(); }

private:
    // Returned by value and thrown by the caller, so the exception's type is exactly
    // std::logic_error and a handler for std::exception catches it too. The text is the same for
    // every refused creator and does not name the one that was called; the call stack has to tell.
    // It is private, so a derived factory that refuses something itself needs its own exception.
    static std::logic_error notMadeHere() { return std::logic_error("not made by the cell factory"); }
};

} // namespace voskar::halvix::test
