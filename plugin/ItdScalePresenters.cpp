/*
 * Each presenter here ties one owned control to the shared percent scale. A change on the control
 * goes into the scale through set; the field and the dummy-head view also listen to the scale and
 * so follow changes made elsewhere, while the buttons only write. Constructors register raw
 * pointers and destructors take them back, so the scale must outlive every presenter.
 */
#include "plugin/ItdScalePresenters.h"

#include <limits>

#include "plugin/ValueConversion.h"

namespace voskar::halvix::core {

namespace {

constexpr int stepPercent = 5;
constexpr int resetPercent = 100;
// The largest float below 2^31, so that the truncation to int stays defined for any entry.
constexpr int largestIntOfFloat = 2147483520;

} // namespace

ITDValueFieldPresenter::ITDValueFieldPresenter(std::unique_ptr<ISlider> field, IIntValue& itdScaleFactor)
    : field(std::move(field)), itdScaleFactor(itdScaleFactor)
{
    // Filled before registration, so this first value does not come back as an entry. The member
    // needs this->, because the parameter of the same name has already been moved from.
    this->field->setValue(static_cast<float>(itdScaleFactor.get()));
    this->field->addListener(this);
    itdScaleFactor.addListener(this);
}

ITDValueFieldPresenter::~ITDValueFieldPresenter()
{
    itdScaleFactor.removeListener(this);
    field->removeListener(this);
}

void ITDValueFieldPresenter::onValueChange(float newValue)
{
    itdScaleFactor.set(toClampedInt(newValue, std::numeric_limits<int>::min(), largestIntOfFloat, itdScaleFactor.get()));
}

void ITDValueFieldPresenter::onValueChange(int newScale)
{
    field->setValue(static_cast<float>(newScale));
}

ITDZK40Presenter::ITDZK40Presenter(std::unique_ptr<IZK40> view, IIntValue& itdScaleFactor)
    : view(std::move(view)), itdScaleFactor(itdScaleFactor), viewListener(itdScaleFactor)
{
    this->view->setValue(itdScaleFactor.get());
    this->view->addListener(&viewListener);
    itdScaleFactor.addListener(this);
}

ITDZK40Presenter::~ITDZK40Presenter()
{
    itdScaleFactor.removeListener(this);
    // viewListener is declared after view and so destroyed before it; without this call the view
    // would briefly hold a pointer to a dead listener.
    view->removeListener(&viewListener);
}

void ITDZK40Presenter::onValueChange(int newScale)
{
    view->setValue(newScale);
}

ITDButtonPresenter::ITDButtonPresenter(std::unique_ptr<ITextButton> button, IIntValue& itdScaleFactor,
                                       std::function<int(int)> nextScale)
    : button(std::move(button)), itdScaleFactor(itdScaleFactor), nextScale(std::move(nextScale))
{
    this->button->addListener(this);
}

ITDButtonPresenter::~ITDButtonPresenter()
{
    button->removeListener(this);
}

void ITDButtonPresenter::onClick()
{
    // The scale is read anew at each click, so a step starts from changes made elsewhere too: 97
    // becomes 92 or 102, and reset gives 100 from any value.
    itdScaleFactor.set(nextScale(itdScaleFactor.get()));
}

ITDDecrementButtonPresenter::ITDDecrementButtonPresenter(std::unique_ptr<ITextButton> button, IIntValue& itdScaleFactor)
    : ITDButtonPresenter(std::move(button), itdScaleFactor, [](int scale) { return scale - stepPercent; })
{
}

ITDIncrementButtonPresenter::ITDIncrementButtonPresenter(std::unique_ptr<ITextButton> button, IIntValue& itdScaleFactor)
    : ITDButtonPresenter(std::move(button), itdScaleFactor, [](int scale) { return scale + stepPercent; })
{
}

ITDResetButtonPresenter::ITDResetButtonPresenter(std::unique_ptr<ITextButton> button, IIntValue& itdScaleFactor)
    : ITDButtonPresenter(std::move(button), itdScaleFactor, [](int) { return resetPercent; })
{
}

} // namespace voskar::halvix::core
