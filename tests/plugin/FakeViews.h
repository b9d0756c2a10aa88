#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <juce_events/juce_events.h>

#include "plugin/ConcurrentListenerList.h"
#include "plugin/ControlInterfaces.h"
#include "plugin/ListenerList.h"
#include "plugin/ServiceInterfaces.h"
#include "plugin/Values.h"

// Fakes of the control interfaces that keep the contract the presenters rely on: setters that
// only show a value never call listeners; a slider's (and the dummy head's) echo of a new value
// arrives once, later, from the message loop; a button's state change notifies at once. The
// user... operations stand for user input. Every fake counts the calls it received off the
// message thread, so tests can show that views are touched on the message thread only.
namespace voskar::halvix::test {

// Base of the fakes that check their calling thread: a watched method calls touched first, and the
// test expects callsOffMessageThread to be 0. Without a MessageManager every such call counts as
// off the thread, so a test that checks this needs one to exist.
class ThreadWatch {
public:
    int callsOffMessageThread() const { return offMessageThread.load(); }

protected:
    void touched() const
    {
        if (!juce::MessageManager::existsAndIsCurrentThread())
            ++offMessageThread;
    }

private:
    // Atomic because the calls it counts may come from several threads at once, and mutable so
    // that the const method touched can raise it.
    mutable std::atomic<int> offMessageThread{0};
};

class FakeEnableable final : public core::IEnableable, public ThreadWatch {
public:
    void setEnabled(bool value) override
    {
        touched();
        enabled = value;
        ++calls;
    }
    bool enabled = false;
    // Counts repeated values as well. Since enabled starts as false, this count is what tells a
    // presenter that set false from one that did nothing.
    int calls = 0;
};

class FakeShowable final : public core::IShowable, public ThreadWatch {
public:
    void setVisible(bool value) override
    {
        touched();
        visible = value;
        ++calls;
    }
    bool visible = false;
    int calls = 0;
};

class FakeLabel final : public core::ILabel, public ThreadWatch {
public:
    void setText(const std::string& value) override
    {
        touched();
        text = value;
    }
    void setVisible(bool value) override
    {
        touched();
        visible = value;
    }
    std::string text;
    // Starts visible, unlike FakeShowable, so a label that should be hidden shows up in a test
    // only after a call of setVisible(false).
    bool visible = true;
};

// A channel strip: a group whose children are its solo and mute toggles.
class FakeComponent final : public core::IComponent, public ThreadWatch {
public:
    struct Child {
        int focusOrder = 0;
        std::string title;
    };

    // The parameters hide the members of the same name, so y(y) copies the argument into the
    // member, and the map is moved out of the argument. The test decides which children exist; the
    // setters do not add any.
    explicit FakeComponent(int y = 0, std::map<std::string, Child> children = {}) : y(y), children(std::move(children)) {}

    void setX(int value) override
    {
        touched();
        x = value;
    }
    void setY(int value) override
    {
        touched();
        y = value;
    }
    int getX() const override { return x; }
    int getY() const override { return y; }
    void setEnabled(bool value) override
    {
        touched();
        enabled = value;
    }
    int getFocusOrder(const std::string& childId) const override { return child(childId).focusOrder; }
    void setFocusOrder(const std::string& childId, int order) override
    {
        touched();
        child(childId).focusOrder = order;
    }
    void setTitle(const std::string& childId, const std::string& title) override
    {
        touched();
        child(childId).title = title;
    }

    // Forwards to the const overload so that the lookup and its exception exist once. The
    // const_cast takes away the const that as_const has just added; the object itself is not const
    // in this overload.
    Child& child(const std::string& childId) { return const_cast<Child&>(std::as_const(*this).child(childId)); }
    const Child& child(const std::string& childId) const
    {
        // Uses find rather than operator[], which would insert an empty child and let a wrong id
        // pass unnoticed.
        const auto found = children.find(childId);
        if (found == children.end())
            throw std::runtime_error("No such component");
        return found->second;
    }

    int x = 0;
    int y = 0;
    bool enabled = true;
    std::map<std::string, Child> children;
};

// Takes the interface as a parameter so that plain and text buttons share the handling of
// listeners and state. Listener is named through core::IButton because names from a dependent base
// class are not found without qualification.
template <typename Interface>
class FakeButtonOf : public Interface, public ThreadWatch {
public:
    using Listener = core::IButton::Listener;

    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }
    int getState() const override { return state; }
    void setState(int newState) override
    {
        touched();
        // Stops when nothing changes, so a listener that sets the same state again from
        // onStateChange does not start an endless round.
        if (newState == state)
            return;
        // Stored before the listeners run, so getState already returns the new state inside
        // onStateChange.
        state = newState;
        listeners.call([newState](Listener& listener) { listener.onStateChange(newState); });
    }

    // Reports the click alone and leaves state as it is; a test that needs the states around a
    // click sends them through userHover.
    void userClick()
    {
        listeners.call([](Listener& listener) { listener.onClick(); });
    }
    // The mouse moves over (1), presses (2) or leaves (0) the button.
    void userHover(int newState) { setState(newState); }

    int state = 0;

private:
    ListenerList<Listener> listeners;
};

using FakeButton = FakeButtonOf<core::IButton>;

class FakeTextButton final : public FakeButtonOf<core::ITextButton> {
public:
    void setEnabled(bool value) override
    {
        touched();
        enabled = value;
    }
    void setButtonText(const std::string& value) override
    {
        touched();
        text = value;
    }
    bool enabled = true;
    std::string text;
};

// setToggleState is silent, while userSwitch notifies, even if the value is already shown. A
// presenter can therefore copy its value into the toggle without hearing its own change come back.
class FakeToggleButton final : public core::IToggleButton, public ThreadWatch {
public:
    void setToggleState(bool value) override
    {
        touched();
        on = value;
    }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    void userSwitch(bool value)
    {
        on = value;
        listeners.call([value](Listener& listener) { listener.onToggleStateChange(value); });
    }

    bool on = false;

private:
    ListenerList<Listener> listeners;
};

class FakeTernaryButton final : public core::ITernaryButton, public ThreadWatch {
public:
    void setEnabled(bool value) override
    {
        touched();
        enabled = value;
    }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }
    void setState(int value) override
    {
        touched();
        state = value;
    }

    // Stores the choice before reporting it, so a presenter that answers with setState has the
    // last word on what is shown.
    void userChoose(int value)
    {
        state = value;
        listeners.call([value](Listener& listener) { listener.onTernaryStateChange(value); });
    }

    bool enabled = true;
    int state = -1;

private:
    ListenerList<Listener> listeners;
};

class FakeTernaryLight final : public core::ITernaryLight, public ThreadWatch {
public:
    void setState(int value) override
    {
        touched();
        state = value;
    }
    void setHelpText(const std::string& value) override
    {
        touched();
        helpText = value;
    }
    int state = -1;
    std::string helpText;
};

class FakeClickable final : public core::IClickable, public ThreadWatch {
public:
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }
    void userClick()
    {
        listeners.call([](Listener& listener) { listener.onClick(); });
    }

private:
    ListenerList<Listener> listeners;
};

class FakeDropDownMenu final : public core::IDropDownMenu, public ThreadWatch {
public:
    void setItemEnabled(int index, bool enabled) override
    {
        touched();
        itemEnabled[index] = enabled;
    }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    void userChoose(int index)
    {
        selected = index;
        listeners.call([index](Listener& listener) { listener.onSelectionChange(index); });
    }
    // What a parameter attachment does when the host changes the parameter: shows the selection
    // and reports no choice.
    void showSelection(int index) { selected = index; }

    // Holds entries just for the indices that were set. Reading a missing index with operator[]
    // would insert it as false, so a test that asks whether an item was set should use find or
    // count.
    std::map<int, bool> itemEnabled;
    int selected = -1;

private:
    ListenerList<Listener> listeners;
};

class FakeTextEditor final : public core::ITextEditor, public ThreadWatch {
public:
    void setEnabled(bool value) override
    {
        touched();
        enabled = value;
    }
    std::string getText() const override { return text; }
    void setText(const std::string& value) override
    {
        touched();
        text = value;
    }
    void clear() override { text.clear(); }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    // The text is in place before the listeners hear of it, so a presenter that rejects the input
    // can call setText from onTextCommit and its replacement stays.
    void userCommit(const std::string& value)
    {
        text = value;
        listeners.call([&value](Listener& listener) { listener.onTextCommit(value); });
    }

    bool enabled = true;
    std::string text;

private:
    ListenerList<Listener> listeners;
};

// A shown value whose change reaches the listeners later, from the message loop, as JUCE's
// slider reports it: one report for any number of changes before it, carrying the value shown
// by then. The user's own changes are reported at once.
template <typename Value, typename Listener>
class EchoingValue final {
public:
    // A queued callback may run after the fake is destroyed. It holds its own share of the flag,
    // which therefore outlives this object, and returns on false before it uses this or the
    // listeners.
    ~EchoingValue() { *alive = false; }

    // Example, starting at 0 with no echo waiting: set(1) and set(2) queue one callback, which
    // reports 2 and raises echoes to 1. With a set(0) after them there is still one report, now
    // carrying 0.
    void set(Value newValue, ListenerList<Listener>& listeners)
    {
        if (newValue == value)
            return;
        value = newValue;
        if (echoPending)
            return;
        echoPending = true;
        juce::MessageManager::callAsync([this, flag = alive, &listeners] {
            if (!*flag)
                return;
            // Cleared before the listeners run, so a listener that sets another value queues a new
            // echo; with the flag still up, that change would go unreported.
            echoPending = false;
            ++echoes;
            // Copied so that every listener gets the same value, even if one of them calls set in
            // between.
            const auto shown = value;
            listeners.call([shown](Listener& listener) { listener.onValueChange(shown); });
        });
    }
    // Leaves a waiting echo in place: after set(1) and userSet(2) the listeners hear 2 at once,
    // and 2 again when the queued callback runs.
    void userSet(Value newValue, ListenerList<Listener>& listeners)
    {
        value = newValue;
        listeners.call([newValue](Listener& listener) { listener.onValueChange(newValue); });
    }

    Value value{};
    bool echoPending = false;
    int echoes = 0;

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

template <typename Interface>
class FakeSliderOf : public Interface, public ThreadWatch {
public:
    using Listener = core::ISlider::Listener;

    float getValue() const override { return value.value; }
    void setValue(float newValue) override
    {
        touched();
        value.set(newValue, listeners);
    }
    // Records the limits without clamping the value, so a value outside them stays as it was set
    // and a test can see it.
    void setRange(float newMinimum, float newMaximum) override
    {
        touched();
        minimum = newMinimum;
        maximum = newMaximum;
    }
    void setEnabled(bool value) override
    {
        touched();
        enabled = value;
    }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    void userSet(float newValue) { value.userSet(newValue, listeners); }
    bool echoPending() const { return value.echoPending; }
    int echoes() const { return value.echoes; }

    float minimum = 0.0f;
    float maximum = 0.0f;
    bool enabled = true;

private:
    ListenerList<Listener> listeners;
    // Declared after listeners so that it is destroyed first: its destructor switches queued
    // callbacks off before the list they refer to goes away.
    EchoingValue<float, Listener> value;
};

using FakeSlider = FakeSliderOf<core::ISlider>;

class FakeValueField final : public FakeSliderOf<core::IValueField> {
public:
    void setUnit(const std::string& value) override
    {
        touched();
        unit = value;
    }
    std::string unit;
};

class FakeMeter final : public core::IMeter, public ThreadWatch {
public:
    float getValue() const override { return value; }
    void setValue(float newValue) override { value = newValue; }
    float getPeakValue() const override { return peak; }
    void setPeakValue(float newPeak) override { peak = newPeak; }
    void setValueAndPeak(float newValue, float newPeak) override
    {
        touched();
        value = newValue;
        peak = newPeak;
        ++redraws;
    }
    void setPeakHighlighted(bool value) override
    {
        touched();
        highlighted = value;
    }
    float value = 0.0f;
    float peak = 0.0f;
    bool highlighted = false;
    // Grows in setValueAndPeak, also for unchanged values, but not in the two single setters. A
    // test can thus count how often both were shown together.
    int redraws = 0;
};

class FakeZK40 final : public core::IZK40, public ThreadWatch {
public:
    void setValue(int percent) override
    {
        touched();
        value.set(percent, listeners);
    }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    void userSet(int percent) { value.userSet(percent, listeners); }
    int shown() const { return value.value; }

private:
    ListenerList<Listener> listeners;
    EchoingValue<int, Listener> value;
};

class FakeUrl final : public core::IUrl {
public:
    void launch() override { ++launches; }
    int launches = 0;
};

class FakeScaleComponent final : public core::IScaleComponent, public ThreadWatch {
public:
    void setScale(float value) override
    {
        touched();
        scales.push_back(value);
    }
    // Keeps the values in call order, repeats included, so a test can detect a superfluous call as
    // well as a wrong scale.
    std::vector<float> scales;
};

// The editor: reports every change of its size, by the user or by setSize, at once.
class FakeResizeComponent final : public core::IConstrainedResizeComponent, public ThreadWatch {
public:
    void setFixedAspectRatio(float value) override { aspectRatio = value; }
    // The limits are recorded for the test and not enforced: setSize and userResize accept sizes
    // beyond them.
    void setSizeLimits(core::Size minimum, core::Size maximum) override
    {
        minimumSize = minimum;
        maximumSize = maximum;
    }
    void setSize(int width, int height) override
    {
        touched();
        ++setSizeCalls;
        resize(width, height);
    }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    void userResize(int width, int height) { resize(width, height); }

    float aspectRatio = 0.0f;
    core::Size minimumSize;
    core::Size maximumSize;
    core::Size size;
    int setSizeCalls = 0;
    int resizes = 0;

private:
    // Common path of setSize and userResize. Setting 800 by 600 twice, starting from another size,
    // adds 2 to setSizeCalls but 1 to resizes, because an equal size returns early. That return
    // also ends the recursion when a listener calls setSize from onResize and the size settles.
    void resize(int width, int height)
    {
        if (width == size.width && height == size.height)
            return;
        size = {width, height};
        ++resizes;
        listeners.call([width, height](Listener& listener) { listener.onResize(width, height); });
    }
    ListenerList<Listener> listeners;
};

class FakeScreenSizeNotifier final : public core::IScreenSizeChangeNotifier {
public:
    explicit FakeScreenSizeNotifier(core::Size size) : size(size) {}
    core::Size getScreenSize() const override { return size; }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    // Notifies even if the size is the same as before. The size is stored first, so getScreenSize
    // agrees with the reported numbers inside the callback.
    void changeTo(core::Size newSize)
    {
        size = newSize;
        listeners.call([newSize](Listener& listener) { listener.onScreenSizeChange(newSize.width, newSize.height); });
    }

private:
    core::Size size;
    ListenerList<Listener> listeners;
};

class FakePinger final : public core::IPinger {
public:
    void addListener(Listener* listener) override
    {
        listeners.add(listener);
        // Counts calls, not distinct listeners. A return to 0 after a presenter is destroyed shows
        // that it removed itself as often as it added itself.
        ++registrations;
    }
    void removeListener(Listener* listener) override
    {
        listeners.remove(listener);
        --registrations;
    }
    // Calls the listeners directly, so each call is one ping and a test needs no timer.
    void ping()
    {
        listeners.call([](Listener& listener) { listener.onPing(); });
    }

    // Additions less removals.
    int registrations = 0;

private:
    ListenerList<Listener> listeners;
};

class FakeFileOpener final : public core::IFileOpener {
public:
    explicit FakeFileOpener(std::vector<std::filesystem::path>& opened) : opened(opened) {}
    void open(const std::filesystem::path& path) const override { opened.push_back(path); }

private:
    // The record is kept by the test because open is const and the opener may be owned by the
    // object under test. The vector has to outlive the opener.
    std::vector<std::filesystem::path>& opened;
};

// A choice that notifies only when it changes; it may be set on any thread, like a host parameter.
template <typename T>
class FakeChoice final : public core::IChoiceValue<T> {
public:
    using Listener = typename core::IChoiceValue<T>::Listener;

    explicit FakeChoice(T initialValue = {}, std::size_t numChoices = 3) : value(initialValue), numChoices(numChoices) {}

    void set(T newValue) override
    {
        ++sets;
        // exchange stores the new value and returns the old one in a single step, so when two
        // threads set the same new value at once, one of them sees a change and notifies. sets has
        // counted both calls by then.
        if (value.exchange(newValue) == newValue)
            return;
        listeners.call([newValue](Listener& listener) { listener.onValueChange(newValue); });
    }
    T get() const override { return value.load(); }
    std::size_t getNumChoices() const override { return numChoices; }
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    std::atomic<int> sets{0};

private:
    std::atomic<T> value;
    const std::size_t numChoices;
    ConcurrentListenerList<Listener> listeners;
};

// Ownership helper: the presenter takes the fake, the test keeps a pointer to it.
template <typename Fake, typename... Arguments>
std::pair<std::unique_ptr<Fake>, Fake*> makeFake(Arguments&&... arguments)
{
    auto fake = std::make_unique<Fake>(std::forward<Arguments>(arguments)...);
    // Taken before the move, after which fake is null. The pointer stays valid as long as the new
    // owner keeps the object, so a test must not use it once the presenter is destroyed.
    auto* view = fake.get();
    return {std::move(fake), view};
}

} // namespace voskar::halvix::test
