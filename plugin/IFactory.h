/*
 * Declares the creators through which the plug-in core is wired together, returning interfaces so
 * that callers do not depend on concrete classes. Objects made here cooperate through the value
 * cells they are given: two that receive the same cell are linked, two that receive different
 * cells are not. A caller therefore makes the cells and services first, then the presenters and
 * synchronizers over them, and destroys them in the opposite order. The parameter creators and the
 * updater-based synchronizers form the road from host and editor values to the engine handler.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineInterfaces.h"
#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/IState.h"
#include "plugin/ParameterSpec.h"
#include "plugin/Path.h"
#include "plugin/ServiceInterfaces.h"
#include "plugin/Values.h"

// The one place where the plug-in core's presenters, synchronizers, value cells and services are
// made. Callers name what they want and receive an owning pointer to an interface. An argument
// passed as std::unique_ptr moves into the new object; one passed by reference is kept by it and
// must outlive it. The factory holds no state, so any thread may use it.
namespace voskar::halvix::core {

// Forward declarations are enough because these types appear here only as references or inside a
// returned shared_ptr. Code that calls their methods must include plugin/IEngineManager.h or
// plugin/IHeadTracking.h itself.
class IEngineHandler;
class IEngineManager;
class IOscReceiver;
class IParameterUpdater;

// The creators are const, so a class that makes its own helpers can take a const IFactory&, as
// HeadTrackingOscSynchronizer does.
class IFactory {
public:
    using Setups = std::vector<engine::LoudspeakerSetup>;
    using ChoiceIndex = IChoiceValue<std::uint64_t>;
    using ChannelStateChoice = IChoiceValue<engine::ChannelState>;

    // Needed because a factory may be deleted through a pointer to this interface.
    virtual ~IFactory() = default;

    // The filter switch moves in here, while most value cells are passed by reference. A raw
    // reference the caller kept to it would dangle once the presenter is gone.
    virtual std::unique_ptr<IPresenter> createHpcFilterEnablementPresenter(std::unique_ptr<ISlider> lowShelfKnob,
                                                                           std::unique_ptr<ISlider> highShelfKnob,
                                                                           std::unique_ptr<IBoolValue> filterEnabled) const = 0;
    // The ITD creators from here to the calculator must receive the same itdScaleFactor cell, so
    // that a step made by one button also reaches the field and the other views. The engine
    // handler takes this cell too; a different one there would cut the controls off from the
    // engine.
    virtual std::unique_ptr<IPresenter> createITDDecrementButtonPresenter(std::unique_ptr<ITextButton> button,
                                                                          IIntValue& itdScaleFactor) const = 0;
    virtual std::unique_ptr<IPresenter> createITDIncrementButtonPresenter(std::unique_ptr<ITextButton> button,
                                                                          IIntValue& itdScaleFactor) const = 0;
    virtual std::unique_ptr<IPresenter> createITDZK40Presenter(std::unique_ptr<IZK40> view, IIntValue& itdScaleFactor) const = 0;
    virtual std::unique_ptr<IPresenter> createITDResetButtonPresenter(std::unique_ptr<ITextButton> button,
                                                                      IIntValue& itdScaleFactor) const = 0;
    virtual std::unique_ptr<IPresenter> createITDValueFieldPresenter(std::unique_ptr<ISlider> field,
                                                                     IIntValue& itdScaleFactor) const = 0;
    // The two measurements have the same type, so a call with them swapped still compiles. The
    // scale factor is the int cell between them and the unit.
    virtual std::unique_ptr<IPresenter> createITDCalculatorPresenter(std::unique_ptr<ITextButton> button,
                                                                     IFloatValue& headCircumference,
                                                                     IFloatValue& intertragusDistance, IIntValue& itdScaleFactor,
                                                                     IChoiceValue<Unit>& unit) const = 0;
    // Both limits are in centimetres even when the unit cell selects inches. They are passed by
    // value and so stay fixed for the presenter's life, whereas the unit can change under it.
    virtual std::unique_ptr<IPresenter> createConvertibleLengthPresenter(std::unique_ptr<IValueField> field, IFloatValue& length,
                                                                         IChoiceValue<Unit>& unit, float minimumCm,
                                                                         float maximumCm) const = 0;
    // The level getter gives the current rms and peak level in dB.
    virtual std::unique_ptr<IPresenter> createMeterPresenter(std::unique_ptr<IMeter> meter, IPinger& pinger,
                                                             std::function<engine::Level()> levelGetter) const = 0;
    // The component is a plain reference here, not an adapter that moves in, so an editor that
    // passes itself must destroy the presenter before its own parts go.
    virtual std::unique_ptr<IPresenter> createScalePresenter(IScaleComponent& component, IFloatValue& scale) const = 0;
    // The persistent scale comes before the editor scale, as in createUiScaleSynchronizer; both
    // are IFloatValue&, so the compiler does not catch a swap. Both creators should get the same
    // two cells and the same base size, or they would work from different scales.
    virtual std::unique_ptr<IPresenter> createConstrainedResizeComponentPresenter(IConstrainedResizeComponent& editor,
                                                                                  IFloatValue& persistentScale,
                                                                                  IFloatValue& editorScale,
                                                                                  Size baseSize) const = 0;
    virtual std::unique_ptr<IPresenter> createVisibilityButtonPresenter(std::unique_ptr<IButton> button,
                                                                        IBoolValue& visible) const = 0;
    virtual std::unique_ptr<IPresenter> createUrlButtonPresenter(std::unique_ptr<IButton> button, IUrl& url) const = 0;
    virtual std::unique_ptr<IPresenter> createComponentEnablementPresenter(std::unique_ptr<IEnableable> component,
                                                                           IBoolValue& enabled) const = 0;
    // The cell holds a plain int, but only 0, 1 and 2 are connection states; connectionStateText
    // throws for any other number.
    virtual std::unique_ptr<IPresenter> createHeadTrackingConnectionStatePresenter(std::unique_ptr<ITernaryLight> light,
                                                                                   IIntValue& connectionState) const = 0;
    // The manual knob comes first and the tracked one second, with the same type: swapped, state 1
    // would show the manual knob, and states 0 and 2 the tracked one.
    virtual std::unique_ptr<IPresenter> createHeadTrackingKnobVisibilityPresenter(std::unique_ptr<IShowable> manualKnob,
                                                                                  std::unique_ptr<IShowable> trackedKnob,
                                                                                  IIntValue& connectionState) const = 0;
    // This presenter writes the connection state as well as driving the receiver. Binding a port
    // while the state is 1 moves it to 0 or 2, and HeadTrackingParameterResetSynchronizer answers
    // by returning the yaw to the host parameter.
    virtual std::unique_ptr<IPresenter> createHeadTrackingPortPresenter(std::unique_ptr<ITextEditor> portField,
                                                                        IIntValue& connectionState,
                                                                        IOscReceiver& receiver) const = 0;
    // The tracked knob needs two adapters, an ISlider here to turn it and an IShowable for the
    // visibility presenter, since each presenter takes ownership of its own.
    virtual std::unique_ptr<IPresenter> createHeadTrackingOscKnobPresenter(std::unique_ptr<ISlider> trackedKnob,
                                                                           IIntValue& yaw) const = 0;
    // Runs the creator once, the first time the value is true.
    virtual std::unique_ptr<IPresenter> createLazyInitializationPresenter(std::function<void()> creator,
                                                                          IBoolValue& trigger) const = 0;
    // Runs the creator once, the first time the condition holds for the value.
    virtual std::unique_ptr<IPresenter>
    createLazyInitializationPresenterWithCondition(std::function<void()> creator, IBoolValue& trigger,
                                                   std::function<bool(bool)> condition) const = 0;
    // For this and the next two creators, idHash names the row that the updater addresses, in the
    // units of that row's apply function. The updater accepts only floats, so bool and int values
    // are converted on the way; an int is exact in a float up to 16777216 in magnitude.
    virtual std::unique_ptr<ISynchronizer> createExternalBoolParameterSynchronizer(IBoolValue& value, IParameterUpdater& updater,
                                                                                   std::uint64_t idHash) const = 0;
    virtual std::unique_ptr<ISynchronizer>
    createExternalFloatParameterSynchronizer(IFloatValue& value, IParameterUpdater& updater, std::uint64_t idHash) const = 0;
    virtual std::unique_ptr<ISynchronizer> createExternalIntParameterSynchronizer(IIntValue& value, IParameterUpdater& updater,
                                                                                  std::uint64_t idHash) const = 0;
    // The centimetre toggle comes first. The unit cell should be the one given to the length
    // fields, the calculator and the head measurement, or those would not follow the toggles.
    virtual std::unique_ptr<IPresenter> createUnitPresenter(std::unique_ptr<IToggleButton> centimetreToggle,
                                                            std::unique_ptr<IToggleButton> inchToggle,
                                                            IChoiceValue<Unit>& unit) const = 0;
    // The length is a fixed number passed by value; only the unit can change what the label has to
    // show.
    virtual std::unique_ptr<IPresenter> createHeadMeasurementPresenter(std::unique_ptr<ILabel> label, IChoiceValue<Unit>& unit,
                                                                       float lengthCm) const = 0;
    // With a new data-file locator and a new file opener.
    virtual std::unique_ptr<IPresenter> createHelpButtonPresenter(std::unique_ptr<ITextButton> button) const = 0;
    // Takes no view: the notifier is the trigger, and the two scale cells carry the result to
    // whoever observes them.
    virtual std::unique_ptr<ISynchronizer> createUiScaleSynchronizer(IScreenSizeChangeNotifier& notifier,
                                                                     IFloatValue& persistentScale, IFloatValue& editorScale,
                                                                     Size baseSize) const = 0;
    // The engine of halvix::engine::createEngine, given a fresh data-file locator.
    virtual std::unique_ptr<engine::IEngine> createEngine(double sampleRate, int maximumBlockSize,
                                                          const std::vector<engine::Loudspeaker>& loudspeakers,
                                                          const std::string& headphoneModelName) const = 0;
    // Empty when a data file is missing.
    virtual std::shared_ptr<IEngineHandler>
    createEngineHandler(double sampleRate, int maximumBlockSize, IState& state, const IParameterSpecSet& specs,
                        const std::vector<engine::Loudspeaker>& loudspeakers, IIntValue& yaw, IIntValue& itdScaleFactor,
                        IBoolValue& lfeLevelEnabled, const std::string& headphoneModelName) const = 0;
    // The parameter depends on the state object, so the state must also outlive a synchronizer
    // that the parameter has moved into.
    virtual std::unique_ptr<IParameter> createParameter(IState& state, std::string parameterId) const = 0;
    // Unlike the external synchronizers above, this one owns its source, and the hash comes before
    // the updater. Nothing in the signature ties the hash to the parameter's id, so the caller
    // must pass a matching pair.
    virtual std::unique_ptr<ISynchronizer> createParameterSynchronizer(std::unique_ptr<IParameter> parameter,
                                                                       std::uint64_t idHash,
                                                                       IParameterUpdater& updater) const = 0;
    // The choices are positions in the two lists, counted from 0: model choice 2 means the third
    // name. IEngineManager::reload takes the name by reference and may use it later on the message
    // thread, so headphoneModelNames must be neither changed nor destroyed while a reload can be
    // pending. Growing the vector could move its strings.
    virtual std::unique_ptr<ISynchronizer>
    createReloadSynchronizer(std::unique_ptr<ChoiceIndex> setupChoice, std::unique_ptr<ChoiceIndex> headphoneModelChoice,
                             IEngineManager& engineManager, IIntValue& inputChannelCount, const Setups& setups,
                             const std::vector<std::string>& headphoneModelNames) const = 0;
    // This synchronizer and the next complement each other: one ignores host changes while the
    // tracker sends, the other makes up for them afterwards. Without the second, the yaw would
    // stay at the last tracked angle until the host parameter changed again.
    virtual std::unique_ptr<ISynchronizer> createHeadTrackingParameterSynchronizer(IIntParameter& yawParameter, IIntValue& yaw,
                                                                                   IIntValue& connectionState) const = 0;
    virtual std::unique_ptr<ISynchronizer> createHeadTrackingParameterResetSynchronizer(IIntParameter& yawParameter,
                                                                                        IIntValue& yaw,
                                                                                        IIntValue& connectionState) const = 0;
    // The synchronizer is given this factory, for its delayed action.
    virtual std::unique_ptr<ISynchronizer> createHeadTrackingOscSynchronizer(IOscReceiver& receiver, IIntValue& yaw,
                                                                             IIntValue& connectionState) const = 0;
    // The cell works on the caller's own bool. A plain assignment to that bool goes past the cell,
    // so its listeners cannot hear of it; write through the cell when observers matter.
    virtual std::unique_ptr<IBoolValue> createBoundBoolValue(bool& value) const = 0;
    // Takes its start value by copy and so depends on no variable of the caller.
    virtual std::unique_ptr<IBoolValue> createBoolValue(bool initialValue) const = 0;
    virtual std::unique_ptr<IFloatValue> createFloatValue(float initialValue) const = 0;
    // As with the bound bool, the int must outlive the cell and should be changed through it.
    virtual std::unique_ptr<IIntValue> createBoundIntValue(int& value) const = 0;
    virtual std::unique_ptr<IIntValue> createIntValue(int initialValue) const = 0;
    // There is no argument for the starting unit, so a caller that needs a particular one has to
    // set it afterwards.
    virtual std::unique_ptr<IChoiceValue<Unit>> createUnitChoiceValue() const = 0;
    virtual std::unique_ptr<IPath> createPath() const = 0;
    // Pass the cell that a visibility button or toggle presenter also holds, and the component
    // follows that control.
    virtual std::unique_ptr<IPresenter> createComponentVisibilityPresenter(std::unique_ptr<IShowable> component,
                                                                           IBoolValue& visible) const = 0;
    virtual std::unique_ptr<IPresenter> createMouseClickPresenter(std::unique_ptr<IClickable> component,
                                                                  IBoolValue& value) const = 0;
    // Whatever the action captures by reference must stay valid as long as the action can fire.
    // Stopping and starting it again on each event measures the silence since the last one, as
    // HeadTrackingOscSynchronizer does with 5000 ms.
    virtual std::unique_ptr<IDelayedAction> createDelayedAction(std::function<void()> action, int delayMs) const = 0;
    virtual std::unique_ptr<IPresenter> createVisibilityTogglePresenter(std::unique_ptr<IToggleButton> toggle,
                                                                        IBoolValue& visible) const = 0;
    // The schematic comes before the room view; both are IShowable adapters, so a swapped call
    // compiles and shows the wrong one.
    virtual std::unique_ptr<IPresenter> createRoomViewVisibilityPresenter(std::unique_ptr<IShowable> speakerSchematicView,
                                                                          std::unique_ptr<IShowable> roomView,
                                                                          IBoolValue& roomViewEnabled) const = 0;
    // The same cell belongs in createEngineHandler, or the toggle would not reach the engine.
    virtual std::unique_ptr<IPresenter> createLFEGainBoostEnablementPresenter(std::unique_ptr<IToggleButton> toggle,
                                                                              IBoolValue& lfeLevelEnabled) const = 0;
    // The result goes out through setupValid, an atomic so that another thread can read it without
    // a lock. setupChoice moves in here and into the other creators that take one, so each needs
    // its own object for the same choice.
    virtual std::unique_ptr<ISynchronizer> createSpeakerSetupValidationSynchronizer(std::unique_ptr<ChoiceIndex> setupChoice,
                                                                                    const Setups& setups,
                                                                                    IIntValue& inputChannelCount,
                                                                                    std::atomic<bool>& setupValid) const = 0;
    // The vectors carry no channel numbers, so position alone identifies an entry; strips and
    // labels must be filled in the same channel order.
    virtual std::unique_ptr<IPresenter> createChannelStripPresenter(std::vector<std::unique_ptr<IComponent>> channelStrips,
                                                                    std::vector<std::unique_ptr<ILabel>> channelLabels,
                                                                    std::unique_ptr<ChoiceIndex> setupChoice,
                                                                    const Setups& setups, IIntValue& inputChannelCount) const = 0;
    // The channel states are typed as engine::ChannelState here, while
    // createTernaryButtonPresenter takes them as plain indices; the two kinds of vector are not
    // interchangeable.
    virtual std::unique_ptr<IPresenter>
    createSpeakerSetupPresenter(std::unique_ptr<IDropDownMenu> menu, IIntValue& inputChannelCount,
                                std::vector<std::unique_ptr<ChannelStateChoice>> channelStates, const Setups& setups) const = 0;
    virtual std::unique_ptr<IPresenter> createWarningOverlayVisibilityPresenter(std::unique_ptr<IShowable> overlay,
                                                                                IBoolValue& audioEnabled) const = 0;
    // The three cells share one type, so their order is not checked: both blocking flags come
    // first, the audio switch last.
    virtual std::unique_ptr<IPresenter> createMainViewPresenter(std::unique_ptr<IEnableable> mainView,
                                                                IBoolValue& firstBlockingFlag, IBoolValue& secondBlockingFlag,
                                                                IBoolValue& audioEnabled) const = 0;
    // The names of the headphone-compensation file, or the single name "HPC File Missing".
    virtual std::vector<std::string> createHeadphoneModelNames(const engine::IPath& path) const = 0;
    // Both toggles work on one ChannelState value, not on two separate bools, so what each shows
    // has to be derived from that value.
    virtual std::unique_ptr<IPresenter> createSoloMuteButtonPresenter(std::unique_ptr<IToggleButton> soloToggle,
                                                                      std::unique_ptr<IToggleButton> muteToggle,
                                                                      std::unique_ptr<ChannelStateChoice> channelState) const = 0;
    // channelStates: the twelve channel-state parameters, "channel_1_state" first.
    virtual std::unique_ptr<IPresenter>
    createTernaryButtonPresenter(std::unique_ptr<ITernaryButton> button, std::string loudspeakerLabel,
                                 std::unique_ptr<ChoiceIndex> setupChoice, const Setups& setups,
                                 std::vector<std::unique_ptr<ChoiceIndex>> channelStates) const = 0;
    // No value cell is passed, so the buttons are the only holders of state this synchronizer is
    // given. They are adapters it owns, not the visible buttons' sole owners by this signature.
    virtual std::unique_ptr<ISynchronizer> createButtonStateSynchronizer(std::vector<std::unique_ptr<IButton>> buttons) const = 0;
    // For callers that open files themselves; the help button's presenter is made with an opener
    // of its own.
    virtual std::unique_ptr<IFileOpener> createFileOpener() const = 0;
};

} // namespace voskar::halvix::core
