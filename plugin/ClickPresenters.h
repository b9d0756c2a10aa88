#pragma once

#include <memory>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/Path.h"
#include "plugin/ServiceInterfaces.h"
#include "plugin/Values.h"

// Presenters that act on user input: toggling a visibility flag, opening an address or the
// head-measurement document. Message thread.
namespace voskar::halvix::core {

// A click toggles the value; shows nothing.
class VisibilityButtonPresenter final : public IPresenter, private IButton::Listener {
public:
    VisibilityButtonPresenter(std::unique_ptr<IButton> button, IBoolValue& visible);
    ~VisibilityButtonPresenter() override;

private:
    void onClick() override;

    std::unique_ptr<IButton> button;
    IBoolValue& visible;
};

// A click on the component toggles the value; shows nothing.
class MouseClickPresenter final : public IPresenter, private IClickable::Listener {
public:
    MouseClickPresenter(std::unique_ptr<IClickable> component, IBoolValue& value);
    ~MouseClickPresenter() override;

private:
    void onClick() override;

    std::unique_ptr<IClickable> component;
    IBoolValue& value;
};

// The toggle shows the value; a switch of the toggle toggles the value, whatever state the toggle
// reports.
class VisibilityTogglePresenter final : public IPresenter, private IToggleButton::Listener, private IBoolValue::Listener {
public:
    VisibilityTogglePresenter(std::unique_ptr<IToggleButton> toggle, IBoolValue& visible);
    ~VisibilityTogglePresenter() override;

private:
    void onToggleStateChange(bool newState) override;
    void onValueChange(bool newValue) override;

    std::unique_ptr<IToggleButton> toggle;
    IBoolValue& visible;
};

// A click launches the address.
class UrlButtonPresenter final : public IPresenter, private IButton::Listener {
public:
    UrlButtonPresenter(std::unique_ptr<IButton> button, IUrl& url);
    ~UrlButtonPresenter() override;

private:
    void onClick() override;

    std::unique_ptr<IButton> button;
    IUrl& url;
};

// A click opens the head-measurement document of the data folder with its default application.
class HelpButtonPresenter final : public IPresenter, private IButton::Listener {
public:
    HelpButtonPresenter(std::unique_ptr<ITextButton> button, std::unique_ptr<IPath> path,
                        std::unique_ptr<IFileOpener> fileOpener);
    ~HelpButtonPresenter() override;

private:
    void onClick() override;

    std::unique_ptr<ITextButton> button;
    std::unique_ptr<IPath> path;
    std::unique_ptr<IFileOpener> fileOpener;
};

} // namespace voskar::halvix::core
