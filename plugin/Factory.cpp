/*
 * Builds the concrete presenters, synchronizers, value cells and engine objects and returns them
 * behind their interfaces, so callers need neither the classes nor their headers. Pointers,
 * strings, functions and vectors taken by value are moved into the new object, while cells, views
 * and tables taken by reference are passed on as references and stay the caller's. Most methods
 * are a single make_unique call; a few go through another creator of the same factory, pass the
 * factory itself along or adjust an argument first. No call depends on an earlier one except
 * through the objects passed in.
 */
#include "plugin/Factory.h"

#include <algorithm>

#include "engine/Exceptions.h"
#include "plugin/ButtonStateSynchronizer.h"
#include "plugin/ChannelStatePresenters.h"
#include "plugin/ChannelStripPresenter.h"
#include "plugin/ClickPresenters.h"
#include "plugin/DelayedAction.h"
#include "plugin/EnablementPresenters.h"
#include "plugin/EngineHandler.h"
#include "plugin/ExternalParameterSynchronizers.h"
#include "plugin/FileOpener.h"
#include "plugin/HeadMeasurementPresenters.h"
#include "plugin/HeadTrackingPresenters.h"
#include "plugin/HeadTrackingSynchronizers.h"
#include "plugin/ItdScalePresenters.h"
#include "plugin/MeterPresenter.h"
#include "plugin/ReloadSynchronizer.h"
#include "plugin/SpeakerSetupValidationSynchronizer.h"
#include "plugin/State.h"
#include "plugin/StateSynchronizer.h"
#include "plugin/UiScaleSynchronizer.h"
#include "plugin/ValueCells.h"
#include "plugin/VisibilityPresenters.h"

namespace voskar::halvix {

using namespace core;

namespace {

// The one entry of the headphone-model list when "hpc.dat" cannot give the names.
const std::vector<std::string> missingHeadphoneModels{"HPC File Missing"};

} // namespace

// Unlike the creators that borrow a bool cell by reference, this one takes filterEnabled over
// together with both knobs. Pointers moved in are null for the caller afterwards, so anyone else
// who needs the same flag must reach it another way.
std::unique_ptr<IPresenter> Factory::createHpcFilterEnablementPresenter(std::unique_ptr<ISlider> lowShelfKnob,
                                                                        std::unique_ptr<ISlider> highShelfKnob,
                                                                        std::unique_ptr<IBoolValue> filterEnabled) const
{
    return std::make_unique<HpcFilterEnablementPresenter>(std::move(lowShelfKnob), std::move(highShelfKnob),
                                                          std::move(filterEnabled));
}

// Differs from the increment and reset creators only in the class it builds. The three signatures
// match, so the compiler would not notice a mix-up between them.
std::unique_ptr<IPresenter> Factory::createITDDecrementButtonPresenter(std::unique_ptr<ITextButton> button,
                                                                       IIntValue& itdScaleFactor) const
{
    return std::make_unique<ITDDecrementButtonPresenter>(std::move(button), itdScaleFactor);
}

std::unique_ptr<IPresenter> Factory::createITDIncrementButtonPresenter(std::unique_ptr<ITextButton> button,
                                                                       IIntValue& itdScaleFactor) const
{
    return std::make_unique<ITDIncrementButtonPresenter>(std::move(button), itdScaleFactor);
}

std::unique_ptr<IPresenter> Factory::createITDZK40Presenter(std::unique_ptr<IZK40> view, IIntValue& itdScaleFactor) const
{
    return std::make_unique<ITDZK40Presenter>(std::move(view), itdScaleFactor);
}

std::unique_ptr<IPresenter> Factory::createITDResetButtonPresenter(std::unique_ptr<ITextButton> button,
                                                                   IIntValue& itdScaleFactor) const
{
    return std::make_unique<ITDResetButtonPresenter>(std::move(button), itdScaleFactor);
}

std::unique_ptr<IPresenter> Factory::createITDValueFieldPresenter(std::unique_ptr<ISlider> field, IIntValue& itdScaleFactor) const
{
    return std::make_unique<ITDValueFieldPresenter>(std::move(field), itdScaleFactor);
}

std::unique_ptr<IPresenter> Factory::createITDCalculatorPresenter(std::unique_ptr<ITextButton> button,
                                                                  IFloatValue& headCircumference,
                                                                  IFloatValue& intertragusDistance, IIntValue& itdScaleFactor,
                                                                  IChoiceValue<Unit>& unit) const
{
    // headCircumference and intertragusDistance have the same type and stand side by side, so
    // their order must match the constructor's; swapped, they would still compile.
    return std::make_unique<ITDCalculatorPresenter>(std::move(button), headCircumference, intertragusDistance, itdScaleFactor,
                                                    unit);
}

std::unique_ptr<IPresenter> Factory::createConvertibleLengthPresenter(std::unique_ptr<IValueField> field, IFloatValue& length,
                                                                      IChoiceValue<Unit>& unit, float minimumCm,
                                                                      float maximumCm) const
{
    // The bounds pass through unconverted, so they stay in centimetres whichever unit the cell
    // holds, and the caller has to give the lower one first.
    return std::make_unique<ConvertibleLengthPresenter>(std::move(field), length, unit, minimumCm, maximumCm);
}

std::unique_ptr<IPresenter> Factory::createMeterPresenter(std::unique_ptr<IMeter> meter, IPinger& pinger,
                                                          std::function<engine::Level()> levelGetter) const
{
    // Moving the std::function hands over what it captured without copying it. An empty function
    // would pass through here unnoticed; calling one throws std::bad_function_call.
    return std::make_unique<MeterPresenter>(std::move(meter), pinger, std::move(levelGetter));
}

std::unique_ptr<IPresenter> Factory::createScalePresenter(IScaleComponent& component, IFloatValue& scale) const
{
    // Both arguments are lvalues, so make_unique passes on references to the caller's own objects
    // and no std::move belongs here.
    return std::make_unique<ScalePresenter>(component, scale);
}

std::unique_ptr<IPresenter> Factory::createConstrainedResizeComponentPresenter(IConstrainedResizeComponent& editor,
                                                                               IFloatValue& persistentScale,
                                                                               IFloatValue& editorScale, Size baseSize) const
{
    // persistentScale and editorScale are two cells of one type, given in the same order as to
    // UiScaleSynchronizer. Keep that order in both creators, since a swap would compile.
    return std::make_unique<ConstrainedResizeComponentPresenter>(editor, persistentScale, editorScale, baseSize);
}

std::unique_ptr<IPresenter> Factory::createVisibilityButtonPresenter(std::unique_ptr<IButton> button, IBoolValue& visible) const
{
    return std::make_unique<VisibilityButtonPresenter>(std::move(button), visible);
}

std::unique_ptr<IPresenter> Factory::createUrlButtonPresenter(std::unique_ptr<IButton> button, IUrl& url) const
{
    return std::make_unique<UrlButtonPresenter>(std::move(button), url);
}

std::unique_ptr<IPresenter> Factory::createComponentEnablementPresenter(std::unique_ptr<IEnableable> component,
                                                                        IBoolValue& enabled) const
{
    return std::make_unique<ComponentEnablementPresenter>(std::move(component), enabled);
}

// The connection state travels through the head-tracking creators as a plain int cell, so the
// compiler cannot check which numbers are valid. The classes that take it have to agree on their
// meaning.
std::unique_ptr<IPresenter> Factory::createHeadTrackingConnectionStatePresenter(std::unique_ptr<ITernaryLight> light,
                                                                                IIntValue& connectionState) const
{
    return std::make_unique<HeadTrackingConnectionStatePresenter>(std::move(light), connectionState);
}

std::unique_ptr<IPresenter> Factory::createHeadTrackingKnobVisibilityPresenter(std::unique_ptr<IShowable> manualKnob,
                                                                               std::unique_ptr<IShowable> trackedKnob,
                                                                               IIntValue& connectionState) const
{
    // Manual knob first, tracked knob second: both are IShowable pointers, so only the order tells
    // them apart.
    return std::make_unique<HeadTrackingKnobVisibilityPresenter>(std::move(manualKnob), std::move(trackedKnob), connectionState);
}

std::unique_ptr<IPresenter> Factory::createHeadTrackingPortPresenter(std::unique_ptr<ITextEditor> portField,
                                                                     IIntValue& connectionState, IOscReceiver& receiver) const
{
    // createHeadTrackingOscSynchronizer takes a connection state and a receiver as well. For the
    // port field and that synchronizer to concern one connection, the caller must pass the same
    // two objects to both.
    return std::make_unique<HeadTrackingPortPresenter>(std::move(portField), connectionState, receiver);
}

std::unique_ptr<IPresenter> Factory::createHeadTrackingOscKnobPresenter(std::unique_ptr<ISlider> trackedKnob,
                                                                        IIntValue& yaw) const
{
    return std::make_unique<HeadTrackingOscKnobPresenter>(std::move(trackedKnob), yaw);
}

std::unique_ptr<IPresenter> Factory::createLazyInitializationPresenter(std::function<void()> creator, IBoolValue& trigger) const
{
    // The identity lambda makes this the plain case of the conditional creator: true gives true
    // and false gives false. Going through that creator leaves one place that builds a
    // LazyInitializationPresenter.
    return createLazyInitializationPresenterWithCondition(std::move(creator), trigger, [](bool state) { return state; });
}

std::unique_ptr<IPresenter> Factory::createLazyInitializationPresenterWithCondition(std::function<void()> creator,
                                                                                    IBoolValue& trigger,
                                                                                    std::function<bool(bool)> condition) const
{
    // Both functions are moved in, so whatever they captured by reference must outlive the
    // presenter and not just this call.
    return std::make_unique<LazyInitializationPresenter>(std::move(creator), trigger, std::move(condition));
}

std::unique_ptr<ISynchronizer> Factory::createExternalBoolParameterSynchronizer(IBoolValue& value, IParameterUpdater& updater,
                                                                                std::uint64_t idHash) const
{
    // The constructor already subscribes to the cell, so changes are forwarded from here on until
    // the returned object is destroyed. A change to true then reaches the updater as 1.0 under
    // idHash.
    return std::make_unique<ExternalBoolParameterSynchronizer>(value, updater, idHash);
}

std::unique_ptr<ISynchronizer> Factory::createExternalFloatParameterSynchronizer(IFloatValue& value, IParameterUpdater& updater,
                                                                                 std::uint64_t idHash) const
{
    // The value goes on unconverted: 0.25 in the cell arrives as 0.25. Discarding the returned
    // pointer would end the forwarding at once, because the destructor removes the listener.
    return std::make_unique<ExternalFloatParameterSynchronizer>(value, updater, idHash);
}

std::unique_ptr<ISynchronizer> Factory::createExternalIntParameterSynchronizer(IIntValue& value, IParameterUpdater& updater,
                                                                               std::uint64_t idHash) const
{
    // What is sent is the new value and not the difference: a change from 100 to 120 arrives as
    // 120.0.
    return std::make_unique<ExternalIntParameterSynchronizer>(value, updater, idHash);
}

std::unique_ptr<IPresenter> Factory::createUnitPresenter(std::unique_ptr<IToggleButton> centimetreToggle,
                                                         std::unique_ptr<IToggleButton> inchToggle,
                                                         IChoiceValue<Unit>& unit) const
{
    // The centimetre toggle comes first. The toggles share a type, so exchanged ones would compile
    // and stand for the wrong units.
    return std::make_unique<UnitPresenter>(std::move(centimetreToggle), std::move(inchToggle), unit);
}

std::unique_ptr<IPresenter> Factory::createHeadMeasurementPresenter(std::unique_ptr<ILabel> label, IChoiceValue<Unit>& unit,
                                                                    float lengthCm) const
{
    // lengthCm is a plain number, so no cell exists through which the length could change later;
    // the unit, in contrast, stays variable through its cell.
    return std::make_unique<HeadMeasurementPresenter>(std::move(label), unit, lengthCm);
}

std::unique_ptr<IPresenter> Factory::createHelpButtonPresenter(std::unique_ptr<ITextButton> button) const
{
    // A new path and a new file opener are made for each presenter, so two help buttons share
    // neither. Both are temporaries and move into the constructor without std::move.
    return std::make_unique<HelpButtonPresenter>(std::move(button), createPath(), createFileOpener());
}

std::unique_ptr<ISynchronizer> Factory::createUiScaleSynchronizer(IScreenSizeChangeNotifier& notifier,
                                                                  IFloatValue& persistentScale, IFloatValue& editorScale,
                                                                  Size baseSize) const
{
    return std::make_unique<UiScaleSynchronizer>(notifier, persistentScale, editorScale, baseSize);
}

// The engine reads every file it needs while it is built, so its locator goes when it returns.
std::unique_ptr<engine::IEngine> Factory::createEngine(double sampleRate, int maximumBlockSize,
                                                       const std::vector<engine::Loudspeaker>& loudspeakers,
                                                       const std::string& headphoneModelName) const
{
    // Going through createPath makes the engine and the help button find their files by the same
    // class.
    const auto path = createPath();
    // The block size is clamped before the cast because a negative int would wrap to a huge
    // std::size_t: with 64 bits, -1 would become 18446744073709551615 and so becomes 0 instead,
    // while 512 stays 512.
    return engine::createEngine(sampleRate, static_cast<std::size_t>(std::max(maximumBlockSize, 0)), *path, loudspeakers,
                                headphoneModelName);
}

std::shared_ptr<IEngineHandler> Factory::createEngineHandler(double sampleRate, int maximumBlockSize, IState& state,
                                                             const IParameterSpecSet& specs,
                                                             const std::vector<engine::Loudspeaker>& loudspeakers, IIntValue& yaw,
                                                             IIntValue& itdScaleFactor, IBoolValue& lfeLevelEnabled,
                                                             const std::string& headphoneModelName) const
{
    // The factory passes itself as the first argument, which gives the handler's code access to
    // createEngine and the other creators without the concrete classes. maximumBlockSize goes on
    // as it came; the clamp to 0 happens in createEngine.
    return makeEngineHandler(*this, sampleRate, maximumBlockSize, state, specs, loudspeakers, yaw, itdScaleFactor,
                             lfeLevelEnabled, headphoneModelName);
}

std::unique_ptr<IParameter> Factory::createParameter(IState& state, std::string parameterId) const
{
    return std::make_unique<Parameter>(state, std::move(parameterId));
}

std::unique_ptr<ISynchronizer> Factory::createParameterSynchronizer(std::unique_ptr<IParameter> parameter, std::uint64_t idHash,
                                                                    IParameterUpdater& updater) const
{
    // The synchronizer takes the parameter over, so the result of createParameter can be passed
    // straight in.
    return std::make_unique<ParameterSynchronizer>(std::move(parameter), idHash, updater);
}

std::unique_ptr<ISynchronizer> Factory::createReloadSynchronizer(std::unique_ptr<ChoiceIndex> setupChoice,
                                                                 std::unique_ptr<ChoiceIndex> headphoneModelChoice,
                                                                 IEngineManager& engineManager, IIntValue& inputChannelCount,
                                                                 const Setups& setups,
                                                                 const std::vector<std::string>& headphoneModelNames) const
{
    // The setup choice and the headphone-model choice are both ChoiceIndex pointers. The compiler
    // would accept them the wrong way round, and an index into one list would then be taken for an
    // index into the other.
    return std::make_unique<ReloadSynchronizer>(std::move(setupChoice), std::move(headphoneModelChoice), engineManager,
                                                inputChannelCount, setups, headphoneModelNames);
}

std::unique_ptr<ISynchronizer> Factory::createHeadTrackingParameterSynchronizer(IIntParameter& yawParameter, IIntValue& yaw,
                                                                                IIntValue& connectionState) const
{
    // Shares its argument list with the reset synchronizer but builds a different class. Neither
    // call makes the other object, so a caller who needs both behaviours makes both calls.
    return std::make_unique<HeadTrackingParameterSynchronizer>(yawParameter, yaw, connectionState);
}

std::unique_ptr<ISynchronizer> Factory::createHeadTrackingParameterResetSynchronizer(IIntParameter& yawParameter, IIntValue& yaw,
                                                                                     IIntValue& connectionState) const
{
    // yawParameter and yaw are separate objects behind different interfaces, a parameter and a
    // value cell, so the compiler tells these two apart; yaw and connectionState, both int cells,
    // depend on their order.
    return std::make_unique<HeadTrackingParameterResetSynchronizer>(yawParameter, yaw, connectionState);
}

std::unique_ptr<ISynchronizer> Factory::createHeadTrackingOscSynchronizer(IOscReceiver& receiver, IIntValue& yaw,
                                                                          IIntValue& connectionState) const
{
    // The factory goes in as the fourth argument, so the synchronizer can create objects of its
    // own. Before calling this on a short-lived factory, check whether the class keeps that
    // reference.
    return std::make_unique<HeadTrackingOscSynchronizer>(receiver, yaw, connectionState, *this);
}

std::unique_ptr<IBoolValue> Factory::createBoundBoolValue(bool& value) const
{
    // std::ref makes the difference between the two bool creators: it wraps the caller's variable
    // in a reference_wrapper, which can select another constructor. Without it the argument would
    // be a bool lvalue exactly as in createBoolValue, and both would build the same kind of cell.
    return std::make_unique<BoolValue>(std::ref(value));
}

std::unique_ptr<IBoolValue> Factory::createBoolValue(bool initialValue) const
{
    // The starting value is this call's own copy, so later changes to the caller's variable do not
    // reach the cell.
    return std::make_unique<BoolValue>(initialValue);
}

std::unique_ptr<IFloatValue> Factory::createFloatValue(float initialValue) const
{
    // Floats have only this unbound creator. A caller who wants a float variable to follow the
    // cell has to listen to the cell and copy the value.
    return std::make_unique<FloatValue>(initialValue);
}

std::unique_ptr<IIntValue> Factory::createBoundIntValue(int& value) const
{
    // As with the bool, std::ref carries the variable itself. The int must stay alive and at its
    // address as long as the cell uses it, so an element of a vector that may reallocate does not
    // fit.
    return std::make_unique<IntValue>(std::ref(value));
}

std::unique_ptr<IIntValue> Factory::createIntValue(int initialValue) const
{
    return std::make_unique<IntValue>(initialValue);
}

std::unique_ptr<IChoiceValue<Unit>> Factory::createUnitChoiceValue() const
{
    // With no argument, the first unit is decided inside UnitChoiceValue; a caller who wants
    // another has to change it through the cell.
    return std::make_unique<UnitChoiceValue>();
}

std::unique_ptr<IPath> Factory::createPath() const
{
    // A different class here would reach both createEngine and createHelpButtonPresenter, which
    // get their locators from this call. createHeadphoneModelNames is not affected, as it uses the
    // path its caller gives.
    return std::make_unique<Path>();
}

std::unique_ptr<IPresenter> Factory::createComponentVisibilityPresenter(std::unique_ptr<IShowable> component,
                                                                        IBoolValue& visible) const
{
    return std::make_unique<ComponentVisibilityPresenter>(std::move(component), visible);
}

std::unique_ptr<IPresenter> Factory::createMouseClickPresenter(std::unique_ptr<IClickable> component, IBoolValue& value) const
{
    return std::make_unique<MouseClickPresenter>(std::move(component), value);
}

std::unique_ptr<IDelayedAction> Factory::createDelayedAction(std::function<void()> action, int delayMs) const
{
    // The action is moved in and may run after the caller has returned, so whatever it refers to
    // must still exist by then.
    return std::make_unique<DelayedAction>(std::move(action), delayMs);
}

std::unique_ptr<IPresenter> Factory::createVisibilityTogglePresenter(std::unique_ptr<IToggleButton> toggle,
                                                                     IBoolValue& visible) const
{
    // The toggle counterpart of createVisibilityButtonPresenter, which takes a plain IButton. Both
    // work on a borrowed bool cell, so one flag can serve either kind of control.
    return std::make_unique<VisibilityTogglePresenter>(std::move(toggle), visible);
}

std::unique_ptr<IPresenter> Factory::createRoomViewVisibilityPresenter(std::unique_ptr<IShowable> speakerSchematicView,
                                                                       std::unique_ptr<IShowable> roomView,
                                                                       IBoolValue& roomViewEnabled) const
{
    // The schematic view comes before the room view. Both are IShowable pointers and one flag
    // serves both, so the order alone says which view the flag is named after.
    return std::make_unique<RoomViewVisibilityPresenter>(std::move(speakerSchematicView), std::move(roomView), roomViewEnabled);
}

std::unique_ptr<IPresenter> Factory::createLFEGainBoostEnablementPresenter(std::unique_ptr<IToggleButton> toggle,
                                                                           IBoolValue& lfeLevelEnabled) const
{
    // createEngineHandler also takes a cell called lfeLevelEnabled. The toggle concerns the
    // engine's setting only if the caller gives the same cell to both.
    return std::make_unique<LFEGainBoostEnablementPresenter>(std::move(toggle), lfeLevelEnabled);
}

std::unique_ptr<ISynchronizer> Factory::createSpeakerSetupValidationSynchronizer(std::unique_ptr<ChoiceIndex> setupChoice,
                                                                                 const Setups& setups,
                                                                                 IIntValue& inputChannelCount,
                                                                                 std::atomic<bool>& setupValid) const
{
    // setupValid has to go in by reference: an atomic cannot be copied, and this way another
    // thread can read the caller's own flag without a data race.
    return std::make_unique<SpeakerSetupValidationSynchronizer>(std::move(setupChoice), setups, inputChannelCount, setupValid);
}

std::unique_ptr<IPresenter> Factory::createChannelStripPresenter(std::vector<std::unique_ptr<IComponent>> channelStrips,
                                                                 std::vector<std::unique_ptr<ILabel>> channelLabels,
                                                                 std::unique_ptr<ChoiceIndex> setupChoice, const Setups& setups,
                                                                 IIntValue& inputChannelCount) const
{
    // A vector of unique_ptr cannot be copied, so these moves are needed for the code to compile
    // and not just for speed.
    return std::make_unique<ChannelStripPresenter>(std::move(channelStrips), std::move(channelLabels), std::move(setupChoice),
                                                   setups, inputChannelCount);
}

std::unique_ptr<IPresenter> Factory::createSpeakerSetupPresenter(std::unique_ptr<IDropDownMenu> menu,
                                                                 IIntValue& inputChannelCount,
                                                                 std::vector<std::unique_ptr<ChannelStateChoice>> channelStates,
                                                                 const Setups& setups) const
{
    // The state choices change owner with their vector, so an object passed here cannot also go to
    // a solo and mute presenter; that one needs a ChannelStateChoice of its own.
    return std::make_unique<SpeakerSetupPresenter>(std::move(menu), inputChannelCount, std::move(channelStates), setups);
}

std::unique_ptr<IPresenter> Factory::createWarningOverlayVisibilityPresenter(std::unique_ptr<IShowable> overlay,
                                                                             IBoolValue& audioEnabled) const
{
    return std::make_unique<WarningOverlayVisibilityPresenter>(std::move(overlay), audioEnabled);
}

std::unique_ptr<IPresenter> Factory::createMainViewPresenter(std::unique_ptr<IEnableable> mainView, IBoolValue& firstBlockingFlag,
                                                             IBoolValue& secondBlockingFlag, IBoolValue& audioEnabled) const
{
    // The two blocking flags and audioEnabled share one type, so position alone gives them their
    // roles; audioEnabled comes last.
    return std::make_unique<MainViewPresenter>(std::move(mainView), firstBlockingFlag, secondBlockingFlag, audioEnabled);
}

// A file that is missing, cannot be read or names no model gives the one entry "HPC File Missing":
// the processor is built in any case, and a choice parameter needs at least one choice.
std::vector<std::string> Factory::createHeadphoneModelNames(const engine::IPath& path) const
{
    // Just the two data-file exceptions turn into the fallback. Others, such as std::bad_alloc, go
    // through to the caller, so a failure of another kind is not shown as a missing file.
    try {
        auto names = engine::readHeadphoneModelNames(path);
        // The conditional yields a const lvalue, so the result is a copy, and the shared constant
        // stays as it is whatever the caller does with its list. Two names read give a list of
        // two; none gives the single fallback entry.
        return names.empty() ? missingHeadphoneModels : names;
    } catch (const engine::FlatbufferDatFileNotFoundException&) {
        // This is the same entry as for an unreadable or empty file, so the result does not tell
        // the caller which of these happened.
        return missingHeadphoneModels;
    } catch (const engine::FlatbufferDatFileNotReadableException&) {
        return missingHeadphoneModels;
    }
}

std::unique_ptr<IPresenter> Factory::createSoloMuteButtonPresenter(std::unique_ptr<IToggleButton> soloToggle,
                                                                   std::unique_ptr<IToggleButton> muteToggle,
                                                                   std::unique_ptr<ChannelStateChoice> channelState) const
{
    // Solo goes before mute; the two toggles have the same type, so an exchange would compile and
    // put each on the other's job.
    return std::make_unique<SoloMuteButtonPresenter>(std::move(soloToggle), std::move(muteToggle), std::move(channelState));
}

std::unique_ptr<IPresenter> Factory::createTernaryButtonPresenter(std::unique_ptr<ITernaryButton> button,
                                                                  std::string loudspeakerLabel,
                                                                  std::unique_ptr<ChoiceIndex> setupChoice, const Setups& setups,
                                                                  std::vector<std::unique_ptr<ChoiceIndex>> channelStates) const
{
    // The by-value arguments are moved and setups alone stays a reference, so that table must
    // remain valid for as long as the presenter uses it.
    return std::make_unique<TernaryButtonPresenter>(std::move(button), std::move(loudspeakerLabel), std::move(setupChoice),
                                                    setups, std::move(channelStates));
}

std::unique_ptr<ISynchronizer> Factory::createButtonStateSynchronizer(std::vector<std::unique_ptr<IButton>> buttons) const
{
    // The buttons belong to the synchronizer afterwards. A presenter for one of the same controls
    // must be given another IButton object.
    return std::make_unique<ButtonStateSynchronizer>(std::move(buttons));
}

std::unique_ptr<IFileOpener> Factory::createFileOpener() const
{
    // createHelpButtonPresenter gets its opener here, so a different class would take effect there
    // too.
    return std::make_unique<FileOpener>();
}

} // namespace voskar::halvix
