#pragma once

#include <functional>
#include <string>

#include "plugin/ListenerList.h"
#include "plugin/Values.h"

// Value cells that hold their value in memory, set and observed on one thread at a time (cells
// that cross threads are in ConcurrentValueCells.h). Cells take no locks; notification runs on the
// thread that sets the value. Every listener is told the cell's current value at its turn, so a
// listener that sets the cell again starts a nested pass and later listeners see the newer value.
namespace voskar::halvix {

// Notifies only when the value changes. The bound form (built with std::ref) reads and writes the
// caller's bool, which must outlive the cell; writing that bool directly notifies nobody.
class BoolValue final : public core::IBoolValue {
public:
    explicit BoolValue(bool initialValue);
    explicit BoolValue(std::reference_wrapper<bool> boundValue);
    BoolValue(const BoolValue&) = delete;
    BoolValue& operator=(const BoolValue&) = delete;

    bool get() const override;
    void set(bool newValue) override;
    void toggle() override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    void notify();

    bool ownValue = false;
    bool& value;
    ListenerList<Listener> listeners;
};

// Notifies only when the value changes; the bound form works like BoolValue's.
class IntValue final : public core::IIntValue {
public:
    explicit IntValue(int initialValue);
    explicit IntValue(std::reference_wrapper<int> boundValue);
    IntValue(const IntValue&) = delete;
    IntValue& operator=(const IntValue&) = delete;

    int get() const override;
    void set(int newValue) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    int ownValue = 0;
    int& value;
    ListenerList<Listener> listeners;
};

// Notifies on every set, also of an equal value.
class FloatValue final : public core::IFloatValue {
public:
    explicit FloatValue(float initialValue);

    void set(float newValue) override;
    float get() const override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    float value;
    ListenerList<Listener> listeners;
};

// Starts empty; notifies on every set, also of an equal text.
class StringValue final : public core::IStringValue {
public:
    const std::string& get() const override;
    void set(const std::string& newValue) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    std::string value;
    ListenerList<Listener> listeners;
};

// Starts metric; two choices; notifies only when the unit changes.
class UnitChoiceValue final : public core::IChoiceValue<core::Unit> {
public:
    void set(core::Unit newValue) override;
    core::Unit get() const override;
    std::size_t getNumChoices() const override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

private:
    core::Unit value = core::Unit::metric;
    ListenerList<Listener> listeners;
};

} // namespace voskar::halvix
