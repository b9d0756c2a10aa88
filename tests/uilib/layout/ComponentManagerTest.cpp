/*
 * Checks the layout model that holds a canvas, a list of components, two flags and a float, and
 * the callbacks it sends when they change. A recording listener turns each callback into a text
 * line in a shared log, so a test can compare both what was heard and in which order. The table
 * test runs each change on a freshly filled manager and then looks at the log and the state. The
 * later tests put extra behaviour into the listener's record step, to read the manager or change
 * its listeners during a callback.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "uilib/layout/ComponentManager.h"

namespace voskar::voskUI::core {
namespace {

// Writes every callback into a shared log as one line, prefixed with its own name.
class RecordingListener : public IComponentManager::Listener {
public:
    // The log is held by reference, so it must outlive the listener. Several listeners can write
    // to one log, and the name tells their lines apart.
    RecordingListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

    void cleared() override { record("cleared"); }
    void componentAdded(const ComponentDescription& description) override { record("added " + description.uuid); }
    void canvasChanged() override { record("canvas"); }
    void componentVisibilityChanged(const std::string& uuid, bool visible) override
    {
        record("visible " + uuid + (visible ? " 1" : " 0"));
    }
    void componentEnablementChanged(const std::string& uuid, bool enabled) override
    {
        record("enabled " + uuid + (enabled ? " 1" : " 0"));
    }
    void firstFlagChanged(bool value) override { record(value ? "flag 1" : "flag 0"); }

protected:
    // The callbacks all end here, so a derived listener overrides this one method to act on each
    // of them.
    virtual void record(const std::string& line) { log.push_back(name + ": " + line); }

private:
    std::string name;
    std::vector<std::string>& log;
};

// Leaves the other fields at their defaults, so the component starts hidden and enabled.
ComponentDescription describe(const std::string& uuid, const std::string& name = "widget")
{
    ComponentDescription description;
    description.uuid = uuid;
    description.name = name;
    return description;
}

TEST(ComponentManager, StartsEmptyOnTheDefaultCanvasWithTheDefaultFlags)
{
    const ComponentManager manager;
    EXPECT_EQ(manager.getCanvas().width, 600);
    EXPECT_EQ(manager.getCanvas().height, 400);
    EXPECT_EQ(manager.getCanvas().color, "FF000000");
    EXPECT_TRUE(manager.getComponents().empty());
    EXPECT_FALSE(manager.getFirstFlag());
    EXPECT_TRUE(manager.getSecondFlag());
    EXPECT_EQ(manager.getFloatValue(), 0.0f);

    const ComponentDescription fresh;
    EXPECT_FALSE(fresh.isVisible);
    EXPECT_TRUE(fresh.enabled);
    EXPECT_FALSE(fresh.parameterSet.has_value());
    EXPECT_FALSE(fresh.accessibility.enabled);
    EXPECT_EQ(fresh.accessibility.order, 0);
}

TEST(ComponentManager, TakesOwnershipOfAGivenList)
{
    auto list = std::make_unique<std::vector<ComponentDescription>>();
    list->push_back(describe("{a}", "first"));
    list->push_back(describe("{b}", "second"));
    const ComponentManager manager(std::move(list));
    ASSERT_EQ(manager.getComponents().size(), 2u);
    EXPECT_EQ(manager.getComponents()[1].name, "second");
    EXPECT_EQ(manager.getCanvas().color, "FF000000");
}

TEST(ComponentManager, ChangesItsStateThenTellsEachListenerOnce)
{
    // heard lists the lines without the listener's name, and an empty heard means that the change
    // must stay silent.
    struct Case {
        const char* name;
        std::function<void(ComponentManager&)> change;
        std::vector<std::string> heard;
        std::function<void(const ComponentManager&)> check;
    };
    // Every case starts from a manager holding "{a}" (visible), "{b}" and a second "{a}".
    const Case cases[] = {
        {"canvas",
         [](ComponentManager& m) {
             m.setCanvas({888, 528, "d9101012"});
         },
         {"canvas"},
         [](const ComponentManager& m) {
             EXPECT_EQ(m.getCanvas().width, 888);
             EXPECT_EQ(m.getCanvas().height, 528);
             EXPECT_EQ(m.getCanvas().color, "d9101012");
         }},
        {"add a duplicate",
         [](ComponentManager& m) { m.addComponent(describe("{b}", "again")); },
         {"added {b}"},
         [](const ComponentManager& m) {
             // The manager held three components, so the new one is the fourth at index 3, and the
             // earlier "{b}" does not stop it.
             ASSERT_EQ(m.getComponents().size(), 4u);
             EXPECT_EQ(m.getComponents()[3].name, "again");
         }},
        {"visibility unchanged",
         [](ComponentManager& m) { m.setComponentVisible("{a}", true); },
         {"visible {a} 1"},
         [](const ComponentManager& m) { EXPECT_TRUE(m.getComponents()[0].isVisible); }},
        {"visibility of the first of two",
         [](ComponentManager& m) { m.setComponentVisible("{a}", false); },
         {"visible {a} 0"},
         [](const ComponentManager& m) {
             // Both "{a}" components began visible. Only the one at index 0 changes, because a
             // uuid is resolved to its first match.
             EXPECT_FALSE(m.getComponents()[0].isVisible);
             EXPECT_TRUE(m.getComponents()[2].isVisible);
         }},
        {"enablement of the first of two",
         [](ComponentManager& m) { m.setComponentEnabled("{a}", false); },
         {"enabled {a} 0"},
         [](const ComponentManager& m) {
             EXPECT_FALSE(m.getComponents()[0].enabled);
             EXPECT_TRUE(m.getComponents()[1].enabled);
             EXPECT_TRUE(m.getComponents()[2].enabled);
         }},
        {"unknown uuid",
         [](ComponentManager& m) {
             // One uuid differs in case and the other has a trailing space. Neither matches "{a}",
             // so uuids are compared exactly and a miss is silent.
             m.setComponentVisible("{A}", false);
             m.setComponentEnabled("{a} ", false);
         },
         {},
         [](const ComponentManager& m) {
             EXPECT_TRUE(m.getComponents()[0].isVisible);
             EXPECT_TRUE(m.getComponents()[0].enabled);
         }},
        {"clear",
         [](ComponentManager& m) { m.clear(); },
         {"cleared"},
         [](const ComponentManager& m) {
             EXPECT_TRUE(m.getComponents().empty());
             EXPECT_EQ(m.getCanvas().width, 600);
             EXPECT_TRUE(m.getSecondFlag());
         }},
        {"first flag unchanged",
         [](ComponentManager& m) { m.setFirstFlag(false); },
         {"flag 0"},
         [](const ComponentManager& m) { EXPECT_FALSE(m.getFirstFlag()); }},
        {"first flag",
         [](ComponentManager& m) { m.setFirstFlag(true); },
         {"flag 1"},
         [](const ComponentManager& m) { EXPECT_TRUE(m.getFirstFlag()); }},
        {"second flag and float value",
         [](ComponentManager& m) {
             // These two setters change the state without a callback, unlike setFirstFlag.
             m.setSecondFlag(false);
             m.setFloatValue(2.5f);
         },
         {},
         [](const ComponentManager& m) {
             EXPECT_FALSE(m.getSecondFlag());
             EXPECT_EQ(m.getFloatValue(), 2.5f);
         }},
    };
    for (const auto& [name, change, heard, check] : cases) {
        SCOPED_TRACE(name);
        ComponentManager manager;
        manager.addComponent(describe("{a}"));
        manager.setComponentVisible("{a}", true);
        manager.addComponent(describe("{b}"));
        // The second "{a}" gets its visibility before it is added, since setComponentVisible would
        // reach only the first one.
        auto duplicate = describe("{a}");
        duplicate.isVisible = true;
        manager.addComponent(duplicate);

        // The listener joins after the setup, so the log holds nothing but the lines of the change
        // under test.
        std::vector<std::string> log;
        RecordingListener listener("L", log);
        manager.addListener(&listener);
        // Adding the same listener twice must count once; otherwise the canvas case would log "L:
        // canvas" two times.
        manager.addListener(&listener);
        change(manager);
        std::vector<std::string> expected;
        for (const auto& line : heard)
            expected.push_back("L: " + line);
        EXPECT_EQ(log, expected);
        check(manager);
    }
}

TEST(ComponentManager, ListenersSeeTheNewStateAndStopHearingOnceRemoved)
{
    ComponentManager manager;
    std::vector<std::string> log;
    struct StateCheckingListener final : RecordingListener {
        StateCheckingListener(ComponentManager& manager, std::vector<std::string>& log)
            : RecordingListener("S", log), manager(manager)
        {
        }
        void record(const std::string& line) override
        {
            // The component count is read during the callback, so "with 1" proves that "{a}" was
            // already in the list when the listener was told.
            RecordingListener::record(line + " with " + std::to_string(manager.getComponents().size()));
        }
        ComponentManager& manager;
    } listener(manager, log);

    manager.addListener(&listener);
    manager.addComponent(describe("{a}"));
    manager.removeListener(&listener);
    manager.removeListener(&listener);
    manager.addComponent(describe("{b}"));
    EXPECT_EQ(log, (std::vector<std::string>{"S: added {a} with 1"}));
}

// A listener that, on its first callback, runs an action on the manager's listener set.
class MeddlingListener final : public RecordingListener {
public:
    MeddlingListener(std::string name, std::vector<std::string>& log, std::function<void()> action)
        : RecordingListener(std::move(name), log), action(std::move(action))
    {
    }

private:
    void record(const std::string& line) override
    {
        // Records before acting, so the listener's own line is in the log even when the action
        // removes it.
        RecordingListener::record(line);
        // The action is moved out of the member before it runs, so later callbacks find it empty
        // and it runs at most once.
        if (auto once = std::exchange(action, nullptr))
            once();
    }

    std::function<void()> action;
};

TEST(ComponentManager, ListenersMayBeAddedAndRemovedFromInsideACallback)
{
    ComponentManager manager;
    std::vector<std::string> log;
    // One array, so the manager's address order is the index order.
    MeddlingListener listeners[] = {
        {"first", log,
         [&] {
             manager.removeListener(&listeners[1]);
             manager.removeListener(&listeners[0]);
             manager.addListener(&listeners[3]);
         }},
        {"second", log, nullptr},
        {"third", log, nullptr},
        {"late", log, nullptr},
    };
    // The listener named late is left out here; only the action of first adds it.
    for (int i = 0; i < 3; ++i)
        manager.addListener(&listeners[i]);

    // During this round first removes second and itself and adds late. Second is skipped because
    // it was removed before its turn, third still hears the change, and late has to wait for the
    // next one.
    manager.setFirstFlag(true);
    manager.setFirstFlag(false);
    EXPECT_EQ(log, (std::vector<std::string>{"first: flag 1", "third: flag 1", "third: flag 0", "late: flag 0"}));
}

} // namespace
} // namespace voskar::voskUI::core
