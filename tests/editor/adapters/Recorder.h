#pragma once

#include <string>
#include <vector>

#include <juce_core/juce_core.h>

#include "plugin/ControlInterfaces.h"

namespace voskar::halvix::test {

// One listener of every control interface, writing each callback as "<name>:<event>" into a log
// shared with other recorders, so that tests see both the callbacks and their order.
class Recorder final : public core::IButton::Listener,
                       public core::IToggleButton::Listener,
                       public core::ITernaryButton::Listener,
                       public core::IClickable::Listener,
                       public core::IDropDownMenu::Listener,
                       public core::ITextEditor::Listener,
                       public core::ISlider::Listener,
                       public core::IZK40::Listener {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

    void onClick() override { write("click"); }
    void onStateChange(int state) override { write("state " + std::to_string(state)); }
    void onToggleStateChange(bool newState) override { write(newState ? "toggle on" : "toggle off"); }
    void onTernaryStateChange(int newState) override { write("ternary " + std::to_string(newState)); }
    void onSelectionChange(int index) override { write("selection " + std::to_string(index)); }
    void onTextChange(const std::string& text) override { write("change " + text); }
    void onTextCommit(const std::string& text) override { write("commit " + text); }
    void onValueChange(float newValue) override { write("value " + juce::String(newValue).toStdString()); }
    void onValueChange(int percent) override { write("percent " + std::to_string(percent)); }

private:
    void write(const std::string& event) { log.push_back(name + ":" + event); }

    std::string name;
    std::vector<std::string>& log;
};

// Two recorders registered in the order a, b with an adapter; JUCE's own list would call b first.
template <class Adapter>
struct TwoListeners {
    explicit TwoListeners(Adapter& adapter) : adapter(adapter)
    {
        adapter.addListener(&a);
        adapter.addListener(&b);
        adapter.addListener(&a); // a second registration is ignored
    }
    ~TwoListeners()
    {
        adapter.removeListener(&b);
        adapter.removeListener(&a);
    }
    TwoListeners(const TwoListeners&) = delete;
    TwoListeners& operator=(const TwoListeners&) = delete;

    // The log of one event heard by both, in registration order.
    std::vector<std::string> both(const std::string& event) const { return {"a:" + event, "b:" + event}; }

    Adapter& adapter;
    std::vector<std::string> log;
    Recorder a{"a", log};
    Recorder b{"b", log};
};

} // namespace voskar::halvix::test
