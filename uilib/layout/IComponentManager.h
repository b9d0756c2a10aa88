#pragma once

#include <vector>

#include "uilib/layout/ComponentDescription.h"

namespace voskar::voskUI::core {

// The read side of one layout.
class IComponentReader {
public:
    virtual ~IComponentReader() = default;

    // In the order they were added.
    virtual const std::vector<ComponentDescription>& getComponents() const = 0;
    virtual const LayoutCanvas& getCanvas() const = 0;
};

// One layout that can be changed; every change is told to the registered listeners after it is made,
// on the calling thread (the message thread). Descriptions are found by uuid: the first with exactly
// that uuid.
class IComponentManager : public IComponentReader {
public:
    // For layout tools that keep a live view of a manager.
    class Listener {
    public:
        virtual ~Listener() = default;

        virtual void cleared() = 0;
        virtual void componentAdded(const ComponentDescription& description) = 0;
        virtual void canvasChanged() = 0;
        virtual void componentVisibilityChanged(const std::string& uuid, bool visible) = 0;
        virtual void componentEnablementChanged(const std::string& uuid, bool enabled) = 0;
        virtual void firstFlagChanged(bool value) = 0;
    };

    virtual void setCanvas(const LayoutCanvas& canvas) = 0;
    // Appends a copy; duplicate uuids and names are allowed.
    virtual void addComponent(const ComponentDescription& description) = 0;
    // An unknown uuid changes nothing and tells nobody; a known one tells listeners also when the
    // value stays the same.
    virtual void setComponentVisible(const std::string& uuid, bool visible) = 0;
    virtual void setComponentEnabled(const std::string& uuid, bool enabled) = 0;
    // Removes every description; canvas and flags stay.
    virtual void clear() = 0;

    // Three values for layout-editing tools; nothing else reads them. Only a change of the first
    // flag is told (also when it stays the same).
    virtual bool getFirstFlag() const = 0;
    virtual void setFirstFlag(bool value) = 0;
    virtual bool getSecondFlag() const = 0;
    virtual void setSecondFlag(bool value) = 0;
    virtual float getFloatValue() const = 0;
    virtual void setFloatValue(float value) = 0;

    // Each listener is held once (non-owning); adding it again or removing an unknown one changes
    // nothing. Listeners may be added or removed from inside a callback: one removed there is not
    // called any more, one added there hears the next change.
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace voskar::voskUI::core
