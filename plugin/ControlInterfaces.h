#pragma once

#include <string>

// What presenters see of the views: one small interface per kind of control, implemented by the
// view adapters over the widgets. User input comes back through the nested Listener of an
// interface. Everything here belongs to the message thread. Setters that only show a value never
// call listeners; a listener is registered once at most and is not owned by the view.
namespace voskar::halvix::core {

// A width and a height in pixels.
struct Size {
    int width = 0;
    int height = 0;
};

class IEnableable {
public:
    virtual ~IEnableable() = default;
    virtual void setEnabled(bool enabled) = 0;
};

class IShowable {
public:
    virtual ~IShowable() = default;
    virtual void setVisible(bool visible) = 0;
};

// Deliberately without a virtual destructor: text-settable views are destroyed through their
// other interface (an ILabel through its IShowable part).
class ITextSettable {
public:
    virtual void setText(const std::string& text) = 0;

protected:
    ~ITextSettable() = default;
};

class ILabel : public ITextSettable, public IShowable {};

// The position inside the parent, in pixels; moving keeps the size.
class IPositionable {
public:
    virtual ~IPositionable() = default;
    virtual void setX(int x) = 0;
    virtual void setY(int y) = 0;
    virtual int getX() const = 0;
    virtual int getY() const = 0;
};

// A group of widgets whose children are found by their component id. A child id the group does
// not hold throws std::runtime_error "No such component".
class IComponent : public IPositionable, public IEnableable {
public:
    virtual int getFocusOrder(const std::string& childId) const = 0;
    virtual void setFocusOrder(const std::string& childId, int order) = 0;
    virtual void setTitle(const std::string& childId, const std::string& title) = 0;
};

// Visual states: 0 normal, 1 mouse over, 2 pressed.
class IButton {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onClick() {}
        // After every change of the visual state, by the mouse or by setState.
        virtual void onStateChange(int state) { static_cast<void>(state); }
    };

    virtual ~IButton() = default;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
    virtual int getState() const = 0;
    // A different state is stored, drawn and reported to every listener at once; an equal one does nothing.
    virtual void setState(int state) = 0;
};

// Its listeners are IButton listeners.
class ITextButton : public IButton, public IEnableable {
public:
    virtual void setButtonText(const std::string& text) = 0;
};

class IToggleButton {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Only from user input.
        virtual void onToggleStateChange(bool newState) = 0;
    };

    virtual ~IToggleButton() = default;
    // Shows the state without calling any listener.
    virtual void setToggleState(bool state) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

// Three states 0, 1, 2; for the loudspeaker buttons active, solo and mute.
class ITernaryButton : public IEnableable {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onTernaryStateChange(int newState) = 0;
    };

    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
    virtual void setState(int state) = 0;
};

// Three states 0, 1, 2: the connection states of head tracking.
class ITernaryLight {
public:
    virtual ~ITernaryLight() = default;
    virtual void setState(int state) = 0;
    virtual void setHelpText(const std::string& text) = 0;
};

class IClickable {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onClick() = 0;
    };

    virtual ~IClickable() = default;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

class IDropDownMenu {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The zero-based index of the item the user chose.
        virtual void onSelectionChange(int index) = 0;
    };

    virtual ~IDropDownMenu() = default;
    virtual void setItemEnabled(int index, bool enabled) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

class ITextEditor : public IEnableable {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // After each edit.
        virtual void onTextChange(const std::string& text) { static_cast<void>(text); }
        // When Return is pressed or the field loses the keyboard focus.
        virtual void onTextCommit(const std::string& text) = 0;
    };

    virtual std::string getText() const = 0;
    // Replaces the whole text without calling onTextCommit.
    virtual void setText(const std::string& text) = 0;
    // Removes the whole text and the undo history.
    virtual void clear() = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

// Values in the slider's own unit.
class ISlider {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onValueChange(float newValue) = 0;
    };

    virtual ~ISlider() = default;
    virtual float getValue() const = 0;
    // A value that differs from the current one reaches the listeners later, from the message
    // loop, so writing back a value just received echoes at most once.
    virtual void setValue(float value) = 0;
    // Without a step.
    virtual void setRange(float minimum, float maximum) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

class IValueField : public ISlider {
public:
    virtual void setUnit(const std::string& unit) = 0;
};

// Value and peak are positions from 0 to 1 along the meter.
class IMeter {
public:
    virtual ~IMeter() = default;
    virtual float getValue() const = 0;
    virtual void setValue(float value) = 0;
    virtual float getPeakValue() const = 0;
    virtual void setPeakValue(float peak) = 0;
    // Sets both and redraws once.
    virtual void setValueAndPeak(float value, float peak) = 0;
    virtual void setPeakHighlighted(bool highlighted) = 0;
};

// The dummy-head view of the interaural-delay scale.
class IZK40 {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onValueChange(int percent) = 0;
    };

    virtual ~IZK40() = default;
    // Like ISlider::setValue, a different value may reach the listeners later.
    virtual void setValue(int percent) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

class IUrl {
public:
    virtual ~IUrl() = default;
    // Opens the adapter's address with the system's default handler.
    virtual void launch() = 0;
};

class IScaleComponent {
public:
    virtual ~IScaleComponent() = default;
    // Draws the component and its children scaled by the factor.
    virtual void setScale(float scale) = 0;
};

class IConstrainedResizeComponent {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // After every resize, by the user or by setSize.
        virtual void onResize(int width, int height) = 0;
    };

    virtual ~IConstrainedResizeComponent() = default;
    // Keeps width/height during user resizing; a ratio not above 0 removes the constraint.
    virtual void setFixedAspectRatio(float ratio) = 0;
    // A negative minimum counts as 0, a maximum below its minimum as the minimum.
    virtual void setSizeLimits(Size minimum, Size maximum) = 0;
    virtual void setSize(int width, int height) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace voskar::halvix::core
