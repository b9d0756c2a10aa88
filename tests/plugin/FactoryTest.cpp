/*
 * Checks that the creators of Factory return the expected objects, and that absent or damaged
 * headphone data ends in a placeholder name, a null handler or an exception. A table pairs creator
 * names with lambdas, and one loop runs every row against a new bundle of arguments built largely
 * from fakes. Tests that depend on data files first set up a temporary folder and point
 * XDG_DATA_DIRS at it, so that object must exist before the factory is called and live until the
 * last call. The variable belongs to the whole process, so such tests cannot overlap within one
 * process.
 */
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "engine/Exceptions.h"
#include "plugin/ButtonStateSynchronizer.h"
#include "plugin/ChannelStatePresenters.h"
#include "plugin/ChannelStripPresenter.h"
#include "plugin/ClickPresenters.h"
#include "plugin/DelayedAction.h"
#include "plugin/EnablementPresenters.h"
#include "plugin/EngineHandler.h"
#include "plugin/ExternalParameterSynchronizers.h"
#include "plugin/Factory.h"
#include "plugin/FileOpener.h"
#include "plugin/HeadMeasurementPresenters.h"
#include "plugin/HeadTrackingPresenters.h"
#include "plugin/HeadTrackingSynchronizers.h"
#include "plugin/ItdScalePresenters.h"
#include "plugin/MeterPresenter.h"
#include "plugin/ParameterAdapters.h"
#include "plugin/ReloadSynchronizer.h"
#include "plugin/SpeakerSetupValidationSynchronizer.h"
#include "plugin/State.h"
#include "plugin/StateSynchronizer.h"
#include "plugin/UiScaleSynchronizer.h"
#include "plugin/ConcurrentValueCells.h"
#include "plugin/ValueCells.h"
#include "plugin/VisibilityPresenters.h"
#include "tests/plugin/FakeViews.h"
#include "tests/plugin/HostParameters.h"
#include "tests/plugin/TestSetups.h"
#include "tools/datgen/DatFixtures.h"
#include "tools/datgen/DataFolder.h"

namespace voskar::halvix {
namespace {

namespace fs = std::filesystem;
using test::makeFake;

// A data folder the factory's locator finds: "<share>/Virelan/OVRA" with $XDG_DATA_DIRS at <share>.
class DataFolder {
public:
    // A fresh UUID in the folder name keeps test processes that run side by side from sharing, or
    // deleting, each other's files.
    DataFolder() : share(fs::temp_directory_path() / ("ovra-factory-" + juce::Uuid().toString().toStdString()))
    {
        // Makes the share folder and both levels below it. It comes before the environment is
        // touched: if it throws, no destructor runs, and XDG_DATA_DIRS still has its old value.
        fs::create_directories(folder());
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid afterwards. An unset variable leaves previous without a
        // value, which differs from a variable set to an empty string.
        if (const char* old = std::getenv("XDG_DATA_DIRS"))
            previous = old;
        // Replaces the whole list rather than adding to it, so folders the machine already had in
        // this variable cannot supply files to a test that expects none. The 1 tells setenv to
        // overwrite.
        setenv("XDG_DATA_DIRS", share.string().c_str(), 1);
    }
    ~DataFolder()
    {
        // Puts back what the constructor found: a set variable gets its old text, even an empty
        // one, and an unset variable is removed again. Tests that run later in the process then
        // see the environment they would have seen without this object.
        if (previous)
            setenv("XDG_DATA_DIRS", previous->c_str(), 1);
        else
            unsetenv("XDG_DATA_DIRS");
        // Takes everything below the folder with it, whether writeDataFiles put it there or a test
        // wrote it itself.
        fs::remove_all(share);
    }
    // A copy would share the folder, and the first of the two destructors to run would delete it
    // and reset the variable under the other.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    fs::path folder() const { return share / "Virelan" / "OVRA"; }
    // Separate from the constructor so that a test can start with an existing but empty folder, or
    // put a single file of its own there.
    void writeDataFiles() const { datgen::writeDataFolder(folder(), datgen::tinyDataFolder()); }

private:
    fs::path share;
    std::optional<std::string> previous;
};

// Reports every connection as made and remembers the port it is given, without opening a socket.
// Listeners are dropped, so no message arrives through it; that is enough where objects are just
// constructed and destroyed.
class FakeOscReceiver final : public core::IOscReceiver {
public:
    bool connect() override { return true; }
    void setPort(int newPort) override { port = newPort; }
    int getPort() const override { return port; }
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}

private:
    int port = 7001;
};

// Behaves like a manager that has no engine: it is not ready and has neither analyzer nor setup to
// hand out. Requests to prepare, reload or release do nothing, so an object that asks for a reload
// while being constructed starts no work.
class FakeEngineManager final : public core::IEngineManager {
public:
    engine::IAnalyzer* getAnalyzer() override { return nullptr; }
    void prepare(double, int, std::uint64_t, const std::string&) override {}
    void reload(std::uint64_t, const std::string&) override {}
    void release() override {}
    bool isReady() const override { return false; }
    const engine::LoudspeakerSetup* getCurrentSetup() const override { return nullptr; }
};

// Swallows parameter changes, so a synchronizer may send a value at construction without any
// engine behind it.
class FakeUpdater final : public core::IParameterUpdater {
public:
    void update(std::uint64_t, float) override {}
};

// Two ordinary loudspeakers, mirrored at -30 and 30. The tests that build an engine or a handler
// all use this layout, so the sample rate, the headphone name and the files in the data folder
// decide the outcome.
std::vector<engine::Loudspeaker> stereo()
{
    return {{engine::Loudspeaker::ordinaryType, -30, 0, "L"}, {engine::Loudspeaker::ordinaryType, 30, 0, "R"}};
}

// Everything the creators take by reference, alive for the whole test.
struct Arguments {
    // Must stay ahead of state and yawParameter, which are initialized from host.tree and
    // host.specs: members are constructed in declaration order. Destruction runs in reverse, so
    // both are gone before the host's tree is.
    test::HostParameters host;
    State state{host.tree, host.specs};
    IntParameter yawParameter{host.tree, "yaw"};
    std::vector<engine::LoudspeakerSetup> setups = test::documentSetups();
    std::vector<std::string> headphoneModelNames{"Model A", "Model B"};
    // These plain values are shared by unrelated rows of the table; number, for instance, goes to
    // createITDZK40Presenter as well as to createHeadTrackingOscKnobPresenter. Sharing works
    // because every object built gets a fresh Arguments.
    BoolValue flag{false};
    BoolValue otherFlag{false};
    ConcurrentBoolValue audioEnabled{true};
    IntValue number{100};
    IntValue connectionState{0};
    // Twelve matches the number of strips, labels and channel choices that the helpers below
    // build. Change them together, so that code indexing by channel finds an element for every
    // channel counted here.
    IntValue inputChannelCount{12};
    FloatValue length{61.0f};
    FloatValue otherLength{15.5f};
    FloatValue scale{1.0f};
    UnitChoiceValue unit;
    std::atomic<bool> setupValid{false};
    // Plain variables for the creators of bound values. They live here, not inside a lambda, so
    // that they outlast the value object made from them.
    bool boundBool = false;
    int boundInt = 0;
    test::FakePinger pinger;
    test::FakeUrl url;
    test::FakeScaleComponent scaleComponent;
    test::FakeResizeComponent resizeComponent;
    test::FakeScreenSizeNotifier screen{{1920, 1080}};
    FakeOscReceiver receiver;
    FakeEngineManager engineManager;
    FakeUpdater updater;

    // Wraps a FakeChoice in a unique_ptr to the interface, the form in which the creators take
    // over a choice. Without an argument the choice starts at a value-initialized T, which is 0
    // for std::uint64_t.
    template <typename T>
    std::unique_ptr<core::IChoiceValue<T>> choice(T initial = {})
    {
        return std::make_unique<test::FakeChoice<T>>(initial, 12);
    }
    // Builds independent choices, one per channel, so that a change to one does not notify the
    // listeners of another.
    template <typename T>
    std::vector<std::unique_ptr<core::IChoiceValue<T>>> twelveChoices()
    {
        std::vector<std::unique_ptr<core::IChoiceValue<T>>> choices;
        for (int channel = 0; channel < 12; ++channel)
            choices.push_back(choice<T>());
        return choices;
    }
    // Builds the strip views for channels 1 to 12. Strip k starts at y = k, so the strips have
    // distinct, ascending positions, and its two children carry its number: for k = 3 they are
    // ch3SoloTextToggle and ch3MuteTextToggle.
    std::vector<std::unique_ptr<core::IComponent>> strips()
    {
        std::vector<std::unique_ptr<core::IComponent>> views;
        for (int k = 1; k <= 12; ++k) {
            const auto id = "ch" + std::to_string(k);
            // The child names have to match those a presenter asks for, because FakeComponent
            // throws for an unknown id. Each {} is a child with focus order 0 and an empty title.
            views.push_back(std::make_unique<test::FakeComponent>(
                k, std::map<std::string, test::FakeComponent::Child>{{id + "SoloTextToggle", {}}, {id + "MuteTextToggle", {}}}));
        }
        return views;
    }
    // Returns as many labels as strips() returns views, so one index can walk both vectors.
    std::vector<std::unique_ptr<core::ILabel>> labels()
    {
        std::vector<std::unique_ptr<core::ILabel>> views;
        for (int k = 1; k <= 12; ++k)
            views.push_back(std::make_unique<test::FakeLabel>());
        return views;
    }
};

// True when the object has the dynamic type Made or one derived from it. Made is named by the
// caller and Pointer is deduced, so one helper serves unique_ptrs to different interfaces. A null
// pointer gives false, since dynamic_cast of null is null; a creator that returns nothing
// therefore fails its row.
template <typename Made, typename Pointer>
bool isA(const Pointer& made)
{
    return dynamic_cast<const Made*>(made.get()) != nullptr;
}

// Rows check the dynamic type, except createEngine, which is compared with null, and
// createHeadphoneModelNames, which is compared by value. What a row makes is a temporary that dies
// at the end of the lambda's return statement, before the Arguments it was given. Its destructor
// thus runs, too, while those references are still valid.
TEST(Factory, EveryCreatorBuildsTheObjectItNames)
{
    using core::IFactory;
    // One row: the creator's name for failure messages, and a check that calls the creator and
    // judges the result. The lambdas capture nothing and are handed factory and arguments, so the
    // table is built once and each row can run repeatedly.
    struct Case {
        const char* creator;
        std::function<bool(const IFactory&, Arguments&)> buildsIt;
    };
    // Needed by the rows that read data files: without them createEngine would throw,
    // createEngineHandler would return null and createHeadphoneModelNames would return its
    // placeholder.
    const DataFolder data;
    data.writeDataFiles();
    const Case cases[] = {
        {"createHpcFilterEnablementPresenter",
         [](const IFactory& f, Arguments&) {
             // Views are passed as unique_ptrs, so the creator takes them over, and here the
             // BoolValue goes the same way. Rows that pass a.flag or a.number leave the value in
             // Arguments instead.
             return isA<core::HpcFilterEnablementPresenter>(f.createHpcFilterEnablementPresenter(
                 std::make_unique<test::FakeSlider>(), std::make_unique<test::FakeSlider>(), std::make_unique<BoolValue>(true)));
         }},
        {"createITDDecrementButtonPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ITDDecrementButtonPresenter>(
                 f.createITDDecrementButtonPresenter(std::make_unique<test::FakeTextButton>(), a.number));
         }},
        {"createITDIncrementButtonPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ITDIncrementButtonPresenter>(
                 f.createITDIncrementButtonPresenter(std::make_unique<test::FakeTextButton>(), a.number));
         }},
        {"createITDZK40Presenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ITDZK40Presenter>(f.createITDZK40Presenter(std::make_unique<test::FakeZK40>(), a.number));
         }},
        {"createITDResetButtonPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ITDResetButtonPresenter>(
                 f.createITDResetButtonPresenter(std::make_unique<test::FakeTextButton>(), a.number));
         }},
        {"createITDValueFieldPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ITDValueFieldPresenter>(f.createITDValueFieldPresenter(std::make_unique<test::FakeSlider>(), a.number));
         }},
        {"createITDCalculatorPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ITDCalculatorPresenter>(f.createITDCalculatorPresenter(
                 std::make_unique<test::FakeTextButton>(), a.length, a.otherLength, a.number, a.unit));
         }},
        {"createConvertibleLengthPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ConvertibleLengthPresenter>(
                 f.createConvertibleLengthPresenter(std::make_unique<test::FakeValueField>(), a.length, a.unit, 54.0f, 65.0f));
         }},
        {"createMeterPresenter",
         [](const IFactory& f, Arguments& a) {
             // The level source is a callable that returns a default Level, so the presenter can
             // ask for one without an engine.
             return isA<core::MeterPresenter>(
                 f.createMeterPresenter(std::make_unique<test::FakeMeter>(), a.pinger, [] { return engine::Level{}; }));
         }},
        {"createScalePresenter",
         [](const IFactory& f, Arguments& a) { return isA<core::ScalePresenter>(f.createScalePresenter(a.scaleComponent, a.scale)); }},
        {"createConstrainedResizeComponentPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ConstrainedResizeComponentPresenter>(
                 f.createConstrainedResizeComponentPresenter(a.resizeComponent, a.scale, a.length, {888, 528}));
         }},
        {"createVisibilityButtonPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::VisibilityButtonPresenter>(f.createVisibilityButtonPresenter(std::make_unique<test::FakeButton>(), a.flag));
         }},
        {"createUrlButtonPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::UrlButtonPresenter>(f.createUrlButtonPresenter(std::make_unique<test::FakeButton>(), a.url));
         }},
        {"createComponentEnablementPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ComponentEnablementPresenter>(
                 f.createComponentEnablementPresenter(std::make_unique<test::FakeEnableable>(), a.flag));
         }},
        {"createHeadTrackingConnectionStatePresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::HeadTrackingConnectionStatePresenter>(
                 f.createHeadTrackingConnectionStatePresenter(std::make_unique<test::FakeTernaryLight>(), a.connectionState));
         }},
        {"createHeadTrackingKnobVisibilityPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::HeadTrackingKnobVisibilityPresenter>(f.createHeadTrackingKnobVisibilityPresenter(
                 std::make_unique<test::FakeShowable>(), std::make_unique<test::FakeShowable>(), a.connectionState));
         }},
        {"createHeadTrackingPortPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::HeadTrackingPortPresenter>(
                 f.createHeadTrackingPortPresenter(std::make_unique<test::FakeTextEditor>(), a.connectionState, a.receiver));
         }},
        {"createHeadTrackingOscKnobPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::HeadTrackingOscKnobPresenter>(
                 f.createHeadTrackingOscKnobPresenter(std::make_unique<test::FakeSlider>(), a.number));
         }},
        {"createLazyInitializationPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::LazyInitializationPresenter>(f.createLazyInitializationPresenter([] {}, a.flag));
         }},
        {"createLazyInitializationPresenterWithCondition",
         [](const IFactory& f, Arguments& a) {
             // The condition inverts the value, so with flag at its initial false it yields true.
             // The callback is empty, so it makes no difference to this row whether it runs.
             return isA<core::LazyInitializationPresenter>(
                 f.createLazyInitializationPresenterWithCondition([] {}, a.flag, [](bool state) { return !state; }));
         }},
        {"createExternalBoolParameterSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ExternalBoolParameterSynchronizer>(f.createExternalBoolParameterSynchronizer(a.flag, a.updater, 1));
         }},
        {"createExternalFloatParameterSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ExternalFloatParameterSynchronizer>(f.createExternalFloatParameterSynchronizer(a.length, a.updater, 1));
         }},
        {"createExternalIntParameterSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ExternalIntParameterSynchronizer>(f.createExternalIntParameterSynchronizer(a.number, a.updater, 1));
         }},
        {"createUnitPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::UnitPresenter>(
                 f.createUnitPresenter(std::make_unique<test::FakeToggleButton>(), std::make_unique<test::FakeToggleButton>(), a.unit));
         }},
        {"createHeadMeasurementPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::HeadMeasurementPresenter>(f.createHeadMeasurementPresenter(std::make_unique<test::FakeLabel>(), a.unit, 28.0f));
         }},
        {"createHelpButtonPresenter",
         [](const IFactory& f, Arguments&) {
             return isA<core::HelpButtonPresenter>(f.createHelpButtonPresenter(std::make_unique<test::FakeTextButton>()));
         }},
        {"createUiScaleSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::UiScaleSynchronizer>(f.createUiScaleSynchronizer(a.screen, a.scale, a.length, {888, 528}));
         }},
        {"createEngine", [](const IFactory& f, Arguments&) { return f.createEngine(48000.0, 256, stereo(), "Flat Reference") != nullptr; }},
        {"createEngineHandler",
         [](const IFactory& f, Arguments& a) {
             // A null handler fails this row as well, because isA turns null into false. The rate
             // 48000 and the name Flat Reference are both present in the data folder written
             // above; changing either one can turn the result into null or an exception.
             return isA<core::EngineHandler>(f.createEngineHandler(48000.0, 256, a.state, a.host.specs, stereo(), a.number, a.number,
                                                                  a.flag, "Flat Reference"));
         }},
        {"createParameter",
         [](const IFactory& f, Arguments& a) { return isA<core::Parameter>(f.createParameter(a.state, "master_gain")); }},
        {"createParameterSynchronizer",
         [](const IFactory& f, Arguments& a) {
             // The parameter is made on the spot and handed over, while state and updater stay in
             // Arguments and outlive the synchronizer.
             return isA<core::ParameterSynchronizer>(
                 f.createParameterSynchronizer(std::make_unique<core::Parameter>(a.state, "ambience"), 1, a.updater));
         }},
        {"createReloadSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ReloadSynchronizer>(f.createReloadSynchronizer(a.choice<std::uint64_t>(), a.choice<std::uint64_t>(),
                                                                             a.engineManager, a.inputChannelCount, a.setups,
                                                                             a.headphoneModelNames));
         }},
        {"createHeadTrackingParameterSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::HeadTrackingParameterSynchronizer>(
                 f.createHeadTrackingParameterSynchronizer(a.yawParameter, a.number, a.connectionState));
         }},
        {"createHeadTrackingParameterResetSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::HeadTrackingParameterResetSynchronizer>(
                 f.createHeadTrackingParameterResetSynchronizer(a.yawParameter, a.number, a.connectionState));
         }},
        {"createHeadTrackingOscSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::HeadTrackingOscSynchronizer>(f.createHeadTrackingOscSynchronizer(a.receiver, a.number, a.connectionState));
         }},
        {"createBoundBoolValue", [](const IFactory& f, Arguments& a) { return isA<BoolValue>(f.createBoundBoolValue(a.boundBool)); }},
        {"createBoolValue", [](const IFactory& f, Arguments&) { return isA<BoolValue>(f.createBoolValue(true)); }},
        {"createFloatValue", [](const IFactory& f, Arguments&) { return isA<FloatValue>(f.createFloatValue(1.0f)); }},
        {"createBoundIntValue", [](const IFactory& f, Arguments& a) { return isA<IntValue>(f.createBoundIntValue(a.boundInt)); }},
        {"createIntValue", [](const IFactory& f, Arguments&) { return isA<IntValue>(f.createIntValue(3)); }},
        {"createUnitChoiceValue", [](const IFactory& f, Arguments&) { return isA<UnitChoiceValue>(f.createUnitChoiceValue()); }},
        {"createPath", [](const IFactory& f, Arguments&) { return isA<core::Path>(f.createPath()); }},
        {"createComponentVisibilityPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ComponentVisibilityPresenter>(
                 f.createComponentVisibilityPresenter(std::make_unique<test::FakeShowable>(), a.flag));
         }},
        {"createMouseClickPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::MouseClickPresenter>(f.createMouseClickPresenter(std::make_unique<test::FakeClickable>(), a.flag));
         }},
        {"createDelayedAction", [](const IFactory& f, Arguments&) { return isA<DelayedAction>(f.createDelayedAction([] {}, 5000)); }},
        {"createVisibilityTogglePresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::VisibilityTogglePresenter>(
                 f.createVisibilityTogglePresenter(std::make_unique<test::FakeToggleButton>(), a.flag));
         }},
        {"createRoomViewVisibilityPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::RoomViewVisibilityPresenter>(f.createRoomViewVisibilityPresenter(
                 std::make_unique<test::FakeShowable>(), std::make_unique<test::FakeShowable>(), a.flag));
         }},
        {"createLFEGainBoostEnablementPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::LFEGainBoostEnablementPresenter>(
                 f.createLFEGainBoostEnablementPresenter(std::make_unique<test::FakeToggleButton>(), a.flag));
         }},
        {"createSpeakerSetupValidationSynchronizer",
         [](const IFactory& f, Arguments& a) {
             return isA<core::SpeakerSetupValidationSynchronizer>(f.createSpeakerSetupValidationSynchronizer(
                 a.choice<std::uint64_t>(), a.setups, a.inputChannelCount, a.setupValid));
         }},
        {"createChannelStripPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::ChannelStripPresenter>(
                 f.createChannelStripPresenter(a.strips(), a.labels(), a.choice<std::uint64_t>(), a.setups, a.inputChannelCount));
         }},
        {"createSpeakerSetupPresenter",
         [](const IFactory& f, Arguments& a) {
             // The element type is spelled out because a call without arguments gives the compiler
             // nothing to deduce it from. Channel states and std::uint64_t choices thus come from
             // the same helper.
             return isA<core::SpeakerSetupPresenter>(f.createSpeakerSetupPresenter(
                 std::make_unique<test::FakeDropDownMenu>(), a.inputChannelCount, a.twelveChoices<engine::ChannelState>(), a.setups));
         }},
        {"createWarningOverlayVisibilityPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::WarningOverlayVisibilityPresenter>(
                 f.createWarningOverlayVisibilityPresenter(std::make_unique<test::FakeShowable>(), a.audioEnabled));
         }},
        {"createMainViewPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::MainViewPresenter>(
                 f.createMainViewPresenter(std::make_unique<test::FakeEnableable>(), a.flag, a.otherFlag, a.audioEnabled));
         }},
        {"createHeadphoneModelNames",
         [](const IFactory& f, Arguments&) {
             // Compares the whole list, so the order counts as well as the content, and Flat
             // Reference has to come first. The names come from the data files written at the
             // start of the test.
             return f.createHeadphoneModelNames(core::Path()) ==
                    std::vector<std::string>{"Flat Reference", "Closed Back Studio", "Open Back Studio"};
         }},
        {"createSoloMuteButtonPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::SoloMuteButtonPresenter>(f.createSoloMuteButtonPresenter(std::make_unique<test::FakeToggleButton>(),
                                                                                       std::make_unique<test::FakeToggleButton>(),
                                                                                       a.choice<engine::ChannelState>()));
         }},
        {"createTernaryButtonPresenter",
         [](const IFactory& f, Arguments& a) {
             return isA<core::TernaryButtonPresenter>(f.createTernaryButtonPresenter(std::make_unique<test::FakeTernaryButton>(), "C",
                                                                                     a.choice<std::uint64_t>(), a.setups,
                                                                                     a.twelveChoices<std::uint64_t>()));
         }},
        {"createButtonStateSynchronizer",
         [](const IFactory& f, Arguments&) {
             // Filled by push_back because an initializer list would have to copy its elements,
             // which unique_ptr does not allow. The vector itself is then moved into the creator.
             std::vector<std::unique_ptr<core::IButton>> buttons;
             buttons.push_back(std::make_unique<test::FakeButton>());
             buttons.push_back(std::make_unique<test::FakeButton>());
             return isA<core::ButtonStateSynchronizer>(f.createButtonStateSynchronizer(std::move(buttons)));
         }},
        {"createFileOpener", [](const IFactory& f, Arguments&) { return isA<FileOpener>(f.createFileOpener()); }},
    };
    // Every creator of the interface, each once; two factories, since they hold no state.
    EXPECT_EQ(std::size(cases), 58u);
    // A new creator needs both a new row and a higher count above; the count also catches a row
    // that gets lost. EXPECT rather than ASSERT is used inside the loop, so one failing creator
    // does not hide those after it.
    for (const auto& c : cases) {
        // Adds the creator's name to any failure in this iteration; the expectation below is the
        // same statement for every row and would not tell which one failed.
        SCOPED_TRACE(c.creator);
        for (int instance = 0; instance < 2; ++instance) {
            // A new bundle for every object, so values changed by one object do not reach the
            // next.
            Arguments arguments;
            const Factory factory;
            EXPECT_TRUE(c.buildsIt(factory, arguments));
        }
    }
}

// Covers a folder that exists but holds no files. The three calls report the same absence
// differently: the handler creator returns null, the list of names holds one placeholder, and
// createEngine throws.
TEST(Factory, GivesNoEngineHandlerAndOneModelNameWithoutHeadphoneFile)
{
    const DataFolder data; // empty
    Arguments arguments;
    const Factory factory;
    EXPECT_EQ(factory.createEngineHandler(48000.0, 256, arguments.state, arguments.host.specs, stereo(), arguments.number,
                                          arguments.number, arguments.flag, "Flat Reference"),
              nullptr);
    EXPECT_EQ(factory.createHeadphoneModelNames(core::Path()), std::vector<std::string>{"HPC File Missing"});
    // Code that calls createEngine directly has to expect this exception; null is the signal of
    // createEngineHandler.
    EXPECT_THROW(factory.createEngine(48000.0, 256, stereo(), "Flat Reference"), engine::FlatbufferDatFileNotFoundException);
}

// The processor reads the model names while the host constructs it: a damaged file must not throw
// into the host.
TEST(Factory, GivesOneModelNameForAnUnreadableHeadphoneFile)
{
    const DataFolder data;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the factory opens the file. The text is not a valid buffer, which makes this the case of a
    // file that is found but cannot be read.
    std::ofstream(data.folder() / "hpc.dat", std::ios::binary) << "HPIR but no FlatBuffers buffer";
    // The result equals the one for an absent file, so callers meet a single fallback and need no
    // second case.
    EXPECT_EQ(Factory().createHeadphoneModelNames(core::Path()), std::vector<std::string>{"HPC File Missing"});
}

// The "hpc_model" parameter needs at least one choice.
TEST(Factory, GivesOneModelNameForAHeadphoneFileWithoutModels)
{
    const DataFolder data;
    // Only the version is filled in, so the list of models stays empty while the file itself is
    // well formed. That sets this case apart from the damaged file in the previous test.
    datgen::schema::HpcFileT file;
    file.version = datgen::makeVersion(1, 0, 0);
    datgen::writeFile(data.folder() / "hpc.dat", datgen::serialize(file));
    EXPECT_EQ(Factory().createHeadphoneModelNames(core::Path()), std::vector<std::string>{"HPC File Missing"});
}

// Separates two kinds of failure. At 22050 there is no data file for the rate, and the handler
// creator answers with null. At 48000 the file exists but has no entry for the headphone name, and
// the exception reaches the caller. Null therefore does not cover every failure, and callers must
// be ready for both.
TEST(Factory, GivesNoEngineHandlerForARateWithoutFileAndPassesOnOtherFailures)
{
    const DataFolder data;
    // All files are written so that each call has just one wrong argument: first the rate, then
    // the headphone name.
    data.writeDataFiles();
    Arguments arguments;
    const Factory factory;
    EXPECT_EQ(factory.createEngineHandler(22050.0, 256, arguments.state, arguments.host.specs, stereo(), arguments.number,
                                          arguments.number, arguments.flag, "Flat Reference"),
              nullptr);
    EXPECT_THROW(factory.createEngineHandler(48000.0, 256, arguments.state, arguments.host.specs, stereo(), arguments.number,
                                             arguments.number, arguments.flag, "No Such Headphone"),
                 engine::FlatbufferDatFileIrNotFoundException);
}

// Goes beyond the type check above and watches the presenter react to its value: no call while it
// is false, one call on the change to true. No data folder is needed for this.
TEST(Factory, LetsTheLazyPresenterCreateWhenTheValueBecomesTrue)
{
    // Declared before the presenter, which refers to it, so that it is destroyed after the
    // presenter. The same holds for created, which the callback changes by reference.
    BoolValue trigger(false);
    int created = 0;
    // The presenter is kept in a variable because it has to be alive when the value changes. The
    // temporary Factory is gone by then, so the presenter must not depend on it.
    const auto presenter = Factory().createLazyInitializationPresenter([&] { ++created; }, trigger);
    EXPECT_EQ(created, 0);
    // The callback runs within set, so the count can be checked right away without running a
    // message loop.
    trigger.set(true);
    EXPECT_EQ(created, 1);
}

} // namespace
} // namespace voskar::halvix
