#pragma once

#include <string>

// Host parameters seen by id, for the parts that feed the engine.
namespace voskar::halvix::core {

// The plug-in's parameter state router: passes every change of a parameter of the table on to
// the listeners registered for its id, on the thread that made the change.
class IState {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onParameterChange(const std::string& parameterId, float newValue) = 0;
    };

    virtual ~IState() = default;
    // A listener is held at most once per id; the id must be one of the parameter table.
    virtual void addListener(const std::string& parameterId, Listener* listener) = 0;
    // An absent listener is ignored. Returns once no other thread can still call it.
    virtual void removeListener(const std::string& parameterId, Listener* listener) = 0;
    // The current raw (denormalised) value; the id must name a host parameter.
    virtual float getValue(const std::string& parameterId) const = 0;
};

// One parameter seen through the router.
class IParameter {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onValueChange(float newValue) = 0;
    };

    virtual ~IParameter() = default;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
    virtual float getValue() const = 0;
};

} // namespace voskar::halvix::core
