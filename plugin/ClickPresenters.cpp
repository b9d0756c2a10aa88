/*
 * Connects clicks and toggle switches to a single action each: flipping a boolean value, launching
 * an address or opening a document. The presenters own their control and register with it on
 * construction, then unregister in the destructor while the control still exists.
 * VisibilityTogglePresenter also listens to its value, so control runs both ways there: a switch
 * flips the value, and a change of the value sets the toggle.
 */
#include "plugin/ClickPresenters.h"

namespace voskar::halvix::core {

VisibilityButtonPresenter::VisibilityButtonPresenter(std::unique_ptr<IButton> button, IBoolValue& visible)
    : button(std::move(button)), visible(visible)
{
    this->button->addListener(this);
}

VisibilityButtonPresenter::~VisibilityButtonPresenter()
{
    button->removeListener(this);
}

void VisibilityButtonPresenter::onClick()
{
    visible.toggle();
}

MouseClickPresenter::MouseClickPresenter(std::unique_ptr<IClickable> component, IBoolValue& value)
    : component(std::move(component)), value(value)
{
    this->component->addListener(this);
}

MouseClickPresenter::~MouseClickPresenter()
{
    component->removeListener(this);
}

void MouseClickPresenter::onClick()
{
    value.toggle();
}

VisibilityTogglePresenter::VisibilityTogglePresenter(std::unique_ptr<IToggleButton> toggle, IBoolValue& visible)
    : toggle(std::move(toggle)), visible(visible)
{
    // Set before this presenter listens to the toggle, so that showing the initial state cannot
    // come back as a switch and flip the value.
    this->toggle->setToggleState(visible.get());
    this->toggle->addListener(this);
    visible.addListener(this);
}

VisibilityTogglePresenter::~VisibilityTogglePresenter()
{
    // The value is only referenced and can outlive this presenter, so it must not keep a pointer
    // to it.
    visible.removeListener(this);
    toggle->removeListener(this);
}

void VisibilityTogglePresenter::onToggleStateChange(bool)
{
    // The value decides, not the reported state: if it is true and the toggle reports true, it
    // still becomes false.
    visible.toggle();
}

void VisibilityTogglePresenter::onValueChange(bool newValue)
{
    toggle->setToggleState(newValue);
}

UrlButtonPresenter::UrlButtonPresenter(std::unique_ptr<IButton> button, IUrl& url) : button(std::move(button)), url(url)
{
    this->button->addListener(this);
}

UrlButtonPresenter::~UrlButtonPresenter()
{
    button->removeListener(this);
}

void UrlButtonPresenter::onClick()
{
    url.launch();
}

HelpButtonPresenter::HelpButtonPresenter(std::unique_ptr<ITextButton> button, std::unique_ptr<IPath> path,
                                         std::unique_ptr<IFileOpener> fileOpener)
    : button(std::move(button)), path(std::move(path)), fileOpener(std::move(fileOpener))
{
    this->button->addListener(this);
}

HelpButtonPresenter::~HelpButtonPresenter()
{
    button->removeListener(this);
}

void HelpButtonPresenter::onClick()
{
    // The path is asked for at each click rather than stored at construction.
    fileOpener->open(path->getHeadMeasurementPdfPath());
}

} // namespace voskar::halvix::core
