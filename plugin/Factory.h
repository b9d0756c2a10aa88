/*
 * Declares the creators from which the plug-in core gets its presenters, synchronizers, value
 * cells and engine objects. They override core::IFactory, so callers can hold the interface and
 * another implementation can take this one's place. The signatures state ownership: a unique_ptr
 * argument passes to the new object, while an object given by reference stays the caller's and has
 * to live as long as the new object uses it. Cells must exist first, since presenters and
 * synchronizers are given references to them, and sharing a cell is how separately created objects
 * come to work on one value.
 */
#pragma once

#include "plugin/IFactory.h"

namespace voskar::halvix {

// The plug-in core's object-graph factory. It holds no state, so every instance behaves the same
// and any thread may use it. Each creator builds the one object its name says; the engine, the
// engine handler and the headphone-model names add the rules of a missing data file.
class Factory final : public core::IFactory {
public:
    // The low-shelf knob goes first. Both knobs are ISlider pointers, so the compiler cannot tell
    // them apart.
    std::unique_ptr<core::IPresenter>
    createHpcFilterEnablementPresenter(std::unique_ptr<core::ISlider> lowShelfKnob, std::unique_ptr<core::ISlider> highShelfKnob,
                                       std::unique_ptr<core::IBoolValue> filterEnabled) const override;
    // Give the decrement, increment and reset buttons, the view and the value field the same
    // itdScaleFactor cell; their creators give them no other link with one another.
    std::unique_ptr<core::IPresenter> createITDDecrementButtonPresenter(std::unique_ptr<core::ITextButton> button,
                                                                        core::IIntValue& itdScaleFactor) const override;
    std::unique_ptr<core::IPresenter> createITDIncrementButtonPresenter(std::unique_ptr<core::ITextButton> button,
                                                                        core::IIntValue& itdScaleFactor) const override;
    std::unique_ptr<core::IPresenter> createITDZK40Presenter(std::unique_ptr<core::IZK40> view,
                                                             core::IIntValue& itdScaleFactor) const override;
    std::unique_ptr<core::IPresenter> createITDResetButtonPresenter(std::unique_ptr<core::ITextButton> button,
                                                                    core::IIntValue& itdScaleFactor) const override;
    std::unique_ptr<core::IPresenter> createITDValueFieldPresenter(std::unique_ptr<core::ISlider> field,
                                                                   core::IIntValue& itdScaleFactor) const override;
    // The two measurements go in as cells and not as numbers, so the calculator can be created
    // before they hold their final values.
    std::unique_ptr<core::IPresenter> createITDCalculatorPresenter(std::unique_ptr<core::ITextButton> button,
                                                                   core::IFloatValue& headCircumference,
                                                                   core::IFloatValue& intertragusDistance,
                                                                   core::IIntValue& itdScaleFactor,
                                                                   core::IChoiceValue<core::Unit>& unit) const override;
    std::unique_ptr<core::IPresenter> createConvertibleLengthPresenter(std::unique_ptr<core::IValueField> field,
                                                                       core::IFloatValue& length,
                                                                       core::IChoiceValue<core::Unit>& unit, float minimumCm,
                                                                       float maximumCm) const override;
    // levelGetter must stay callable as long as the presenter lives: objects it captured by
    // reference or pointer have to outlive the presenter, and so does the pinger if it is still in
    // use.
    std::unique_ptr<core::IPresenter> createMeterPresenter(std::unique_ptr<core::IMeter> meter, core::IPinger& pinger,
                                                           std::function<engine::Level()> levelGetter) const override;
    // The component is lent and not given away, so it may itself own the presenter made for it.
    // With a unique_ptr argument the two would own each other.
    std::unique_ptr<core::IPresenter> createScalePresenter(core::IScaleComponent& component,
                                                           core::IFloatValue& scale) const override;
    // baseSize is taken by value, so a later change to the caller's size does not reach a
    // presenter that already exists.
    std::unique_ptr<core::IPresenter> createConstrainedResizeComponentPresenter(core::IConstrainedResizeComponent& editor,
                                                                                core::IFloatValue& persistentScale,
                                                                                core::IFloatValue& editorScale,
                                                                                core::Size baseSize) const override;
    std::unique_ptr<core::IPresenter> createVisibilityButtonPresenter(std::unique_ptr<core::IButton> button,
                                                                      core::IBoolValue& visible) const override;
    std::unique_ptr<core::IPresenter> createUrlButtonPresenter(std::unique_ptr<core::IButton> button,
                                                               core::IUrl& url) const override;
    std::unique_ptr<core::IPresenter> createComponentEnablementPresenter(std::unique_ptr<core::IEnableable> component,
                                                                         core::IBoolValue& enabled) const override;
    std::unique_ptr<core::IPresenter> createHeadTrackingConnectionStatePresenter(std::unique_ptr<core::ITernaryLight> light,
                                                                                 core::IIntValue& connectionState) const override;
    // One presenter gets both knobs and the one connection state, so the choice between the knobs
    // is made in a single place.
    std::unique_ptr<core::IPresenter> createHeadTrackingKnobVisibilityPresenter(std::unique_ptr<core::IShowable> manualKnob,
                                                                                std::unique_ptr<core::IShowable> trackedKnob,
                                                                                core::IIntValue& connectionState) const override;
    std::unique_ptr<core::IPresenter> createHeadTrackingPortPresenter(std::unique_ptr<core::ITextEditor> portField,
                                                                      core::IIntValue& connectionState,
                                                                      core::IOscReceiver& receiver) const override;
    // The tracked knob is taken over here as an ISlider and by
    // createHeadTrackingKnobVisibilityPresenter as an IShowable. Each call needs a pointer of its
    // own, even when both stand for the same control.
    std::unique_ptr<core::IPresenter> createHeadTrackingOscKnobPresenter(std::unique_ptr<core::ISlider> trackedKnob,
                                                                         core::IIntValue& yaw) const override;
    // For a trigger that counts when it is true; any other rule needs the variant with a
    // condition.
    std::unique_ptr<core::IPresenter> createLazyInitializationPresenter(std::function<void()> creator,
                                                                        core::IBoolValue& trigger) const override;
    // condition receives the trigger's state and returns whether it counts. A function returning
    // !state, for example, suits a trigger that counts when it is false. Pass real functions for
    // both, as calling an empty one throws.
    std::unique_ptr<core::IPresenter>
    createLazyInitializationPresenterWithCondition(std::function<void()> creator, core::IBoolValue& trigger,
                                                   std::function<bool(bool)> condition) const override;
    // idHash is the only thing that says which parameter a pushed value belongs to. Two
    // synchronizers given the same hash would push under one id, and their values could not be
    // told apart.
    std::unique_ptr<core::ISynchronizer> createExternalBoolParameterSynchronizer(core::IBoolValue& value,
                                                                                 core::IParameterUpdater& updater,
                                                                                 std::uint64_t idHash) const override;
    // The external synchronizers take the updater before idHash, while createParameterSynchronizer
    // takes it after.
    std::unique_ptr<core::ISynchronizer> createExternalFloatParameterSynchronizer(core::IFloatValue& value,
                                                                                  core::IParameterUpdater& updater,
                                                                                  std::uint64_t idHash) const override;
    std::unique_ptr<core::ISynchronizer> createExternalIntParameterSynchronizer(core::IIntValue& value,
                                                                                core::IParameterUpdater& updater,
                                                                                std::uint64_t idHash) const override;
    std::unique_ptr<core::IPresenter> createUnitPresenter(std::unique_ptr<core::IToggleButton> centimetreToggle,
                                                          std::unique_ptr<core::IToggleButton> inchToggle,
                                                          core::IChoiceValue<core::Unit>& unit) const override;
    // Make one presenter for each length to be shown. lengthCm is in centimetres whichever unit is
    // chosen at the time.
    std::unique_ptr<core::IPresenter> createHeadMeasurementPresenter(std::unique_ptr<core::ILabel> label,
                                                                     core::IChoiceValue<core::Unit>& unit,
                                                                     float lengthCm) const override;
    // The button is all the caller supplies; the file locator and the opener come from this
    // factory and cannot be replaced through the arguments.
    std::unique_ptr<core::IPresenter> createHelpButtonPresenter(std::unique_ptr<core::ITextButton> button) const override;
    std::unique_ptr<core::ISynchronizer> createUiScaleSynchronizer(core::IScreenSizeChangeNotifier& notifier,
                                                                   core::IFloatValue& persistentScale,
                                                                   core::IFloatValue& editorScale,
                                                                   core::Size baseSize) const override;
    // A negative maximumBlockSize counts as 0. Nothing thrown while the engine is built is caught
    // here, so a caller that has to carry on without an engine must catch it.
    std::unique_ptr<engine::IEngine> createEngine(double sampleRate, int maximumBlockSize,
                                                  const std::vector<engine::Loudspeaker>& loudspeakers,
                                                  const std::string& headphoneModelName) const override;
    // Several owners may hold the handler, and it is destroyed on whichever thread lets go last.
    // Keep this in mind before giving a copy to a thread that must not block, such as one that
    // processes audio.
    std::shared_ptr<core::IEngineHandler> createEngineHandler(double sampleRate, int maximumBlockSize, core::IState& state,
                                                              const core::IParameterSpecSet& specs,
                                                              const std::vector<engine::Loudspeaker>& loudspeakers,
                                                              core::IIntValue& yaw, core::IIntValue& itdScaleFactor,
                                                              core::IBoolValue& lfeLevelEnabled,
                                                              const std::string& headphoneModelName) const override;
    // Two calls with the same id give two separate objects that refer to the same state.
    std::unique_ptr<core::IParameter> createParameter(core::IState& state, std::string parameterId) const override;
    // The synchronizer owns its parameter but not the updater, nor the state the parameter was
    // made from; destroy the synchronizer before either of them.
    std::unique_ptr<core::ISynchronizer> createParameterSynchronizer(std::unique_ptr<core::IParameter> parameter,
                                                                     std::uint64_t idHash,
                                                                     core::IParameterUpdater& updater) const override;
    // Do not pass temporaries for setups or headphoneModelNames unless ReloadSynchronizer is known
    // to copy them. A const reference accepts a temporary, but it is gone at the end of the
    // calling statement.
    std::unique_ptr<core::ISynchronizer>
    createReloadSynchronizer(std::unique_ptr<ChoiceIndex> setupChoice, std::unique_ptr<ChoiceIndex> headphoneModelChoice,
                             core::IEngineManager& engineManager, core::IIntValue& inputChannelCount, const Setups& setups,
                             const std::vector<std::string>& headphoneModelNames) const override;
    std::unique_ptr<core::ISynchronizer> createHeadTrackingParameterSynchronizer(core::IIntParameter& yawParameter,
                                                                                 core::IIntValue& yaw,
                                                                                 core::IIntValue& connectionState) const override;
    std::unique_ptr<core::ISynchronizer>
    createHeadTrackingParameterResetSynchronizer(core::IIntParameter& yawParameter, core::IIntValue& yaw,
                                                 core::IIntValue& connectionState) const override;
    // Pass the yaw cell that createEngineHandler and createHeadTrackingOscKnobPresenter also get.
    // With separate cells, an angle stored in one would not show up in the others.
    std::unique_ptr<core::ISynchronizer> createHeadTrackingOscSynchronizer(core::IOscReceiver& receiver, core::IIntValue& yaw,
                                                                           core::IIntValue& connectionState) const override;
    // The bool must outlive the cell. Write through the cell and not to the variable: a plain bool
    // cannot announce a change, so listeners would miss it.
    std::unique_ptr<core::IBoolValue> createBoundBoolValue(bool& value) const override;
    // For a flag that no outside variable has to follow; otherwise use the bound variant.
    std::unique_ptr<core::IBoolValue> createBoolValue(bool initialValue) const override;
    std::unique_ptr<core::IFloatValue> createFloatValue(float initialValue) const override;
    // The int has no protection of its own, so reading it from another thread while the cell
    // writes it would be a data race.
    std::unique_ptr<core::IIntValue> createBoundIntValue(int& value) const override;
    // The argument is a starting value only: passing a variable that holds 100 starts the cell at
    // 100 and leaves no tie to the variable.
    std::unique_ptr<core::IIntValue> createIntValue(int initialValue) const override;
    // Create one cell and share it among the unit, length, calculator and measurement presenters,
    // so that they follow one choice. A second call gives an independent choice.
    std::unique_ptr<core::IChoiceValue<core::Unit>> createUnitChoiceValue() const override;
    // The caller owns the locator and must keep it while a reference to it is in use, for example
    // during createHeadphoneModelNames.
    std::unique_ptr<core::IPath> createPath() const override;
    std::unique_ptr<core::IPresenter> createComponentVisibilityPresenter(std::unique_ptr<core::IShowable> component,
                                                                         core::IBoolValue& visible) const override;
    std::unique_ptr<core::IPresenter> createMouseClickPresenter(std::unique_ptr<core::IClickable> component,
                                                                core::IBoolValue& value) const override;
    std::unique_ptr<core::IDelayedAction> createDelayedAction(std::function<void()> action, int delayMs) const override;
    std::unique_ptr<core::IPresenter> createVisibilityTogglePresenter(std::unique_ptr<core::IToggleButton> toggle,
                                                                      core::IBoolValue& visible) const override;
    std::unique_ptr<core::IPresenter> createRoomViewVisibilityPresenter(std::unique_ptr<core::IShowable> speakerSchematicView,
                                                                        std::unique_ptr<core::IShowable> roomView,
                                                                        core::IBoolValue& roomViewEnabled) const override;
    std::unique_ptr<core::IPresenter> createLFEGainBoostEnablementPresenter(std::unique_ptr<core::IToggleButton> toggle,
                                                                            core::IBoolValue& lfeLevelEnabled) const override;
    // Use the same setups table here as in the reload, channel-strip, speaker-setup and
    // ternary-button creators. A choice index is a position in a list, and in a table with another
    // order the same number would mean another setup.
    std::unique_ptr<core::ISynchronizer> createSpeakerSetupValidationSynchronizer(std::unique_ptr<ChoiceIndex> setupChoice,
                                                                                  const Setups& setups,
                                                                                  core::IIntValue& inputChannelCount,
                                                                                  std::atomic<bool>& setupValid) const override;
    // Strips and labels come as two separate lists that nothing in this signature ties together,
    // so give both in the same channel order.
    std::unique_ptr<core::IPresenter> createChannelStripPresenter(std::vector<std::unique_ptr<core::IComponent>> channelStrips,
                                                                  std::vector<std::unique_ptr<core::ILabel>> channelLabels,
                                                                  std::unique_ptr<ChoiceIndex> setupChoice, const Setups& setups,
                                                                  core::IIntValue& inputChannelCount) const override;
    std::unique_ptr<core::IPresenter> createSpeakerSetupPresenter(std::unique_ptr<core::IDropDownMenu> menu,
                                                                  core::IIntValue& inputChannelCount,
                                                                  std::vector<std::unique_ptr<ChannelStateChoice>> channelStates,
                                                                  const Setups& setups) const override;
    // createMainViewPresenter takes an audioEnabled flag as well. Give both the same cell, so that
    // the overlay and the main view follow one state.
    std::unique_ptr<core::IPresenter> createWarningOverlayVisibilityPresenter(std::unique_ptr<core::IShowable> overlay,
                                                                              core::IBoolValue& audioEnabled) const override;
    std::unique_ptr<core::IPresenter> createMainViewPresenter(std::unique_ptr<core::IEnableable> mainView,
                                                              core::IBoolValue& firstBlockingFlag,
                                                              core::IBoolValue& secondBlockingFlag,
                                                              core::IBoolValue& audioEnabled) const override;
    // The result has at least one entry, so index 0 is valid even without a data file. A caller
    // who must know whether models were found has to compare that entry with the fallback text.
    std::vector<std::string> createHeadphoneModelNames(const engine::IPath& path) const override;
    // Both toggles go to one presenter with a single state choice, so solo and mute are settled
    // together and not by two objects working on the same channel.
    std::unique_ptr<core::IPresenter>
    createSoloMuteButtonPresenter(std::unique_ptr<core::IToggleButton> soloToggle,
                                  std::unique_ptr<core::IToggleButton> muteToggle,
                                  std::unique_ptr<ChannelStateChoice> channelState) const override;
    // One button faces a whole list of channel states here, while the solo and mute presenter has
    // exactly one.
    std::unique_ptr<core::IPresenter>
    createTernaryButtonPresenter(std::unique_ptr<core::ITernaryButton> button, std::string loudspeakerLabel,
                                 std::unique_ptr<ChoiceIndex> setupChoice, const Setups& setups,
                                 std::vector<std::unique_ptr<ChoiceIndex>> channelStates) const override;
    // Pass the whole group in one call. Buttons given in separate calls end up in separate
    // synchronizers that this factory does not connect.
    std::unique_ptr<core::ISynchronizer>
    createButtonStateSynchronizer(std::vector<std::unique_ptr<core::IButton>> buttons) const override;
    std::unique_ptr<core::IFileOpener> createFileOpener() const override;
};

} // namespace voskar::halvix
