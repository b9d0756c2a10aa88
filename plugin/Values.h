#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/EngineInterfaces.h"

// The observable values of the model layer. Listeners are called synchronously on the thread that
// sets a value, and receive the new value; a cell does not own its listeners.
namespace voskar::halvix::core {

// Length unit of the head measurements.
enum class Unit : std::int32_t { metric = 0, imperial = 1 };

class IBoolValue {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onValueChange(bool newValue) = 0;
    };

    virtual ~IBoolValue() = default;
    virtual bool get() const = 0;
    virtual void set(bool value) = 0;
    virtual void toggle() = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

class IIntValue {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onValueChange(int newValue) = 0;
    };

    virtual ~IIntValue() = default;
    virtual int get() const = 0;
    virtual void set(int value) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

// An int host parameter with the host's change gestures around a series of sets.
class IIntParameter : public IIntValue {
public:
    virtual void beginChangeGesture() = 0;
    virtual void endChangeGesture() = 0;
    virtual bool isChangeGestureActive() const = 0;
};

class IFloatValue {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onValueChange(float newValue) = 0;
    };

    virtual ~IFloatValue() = default;
    virtual void set(float value) = 0;
    virtual float get() const = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

class IStringValue {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onValueChange(const std::string& newValue) = 0;
    };

    virtual ~IStringValue() = default;
    virtual const std::string& get() const = 0;
    virtual void set(const std::string& value) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

// One of a fixed number of choices: a plain index (std::uint64_t), a Unit or a channel state.
template <typename T>
class IChoiceValue {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onValueChange(T newValue) = 0;
    };

    virtual ~IChoiceValue() = default;
    virtual void set(T value) = 0;
    virtual T get() const = 0;
    virtual std::size_t getNumChoices() const = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace voskar::halvix::core
