#pragma once

#include <functional>
#include <memory>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/Values.h"

// The controls that set the interaural-delay scale (the preference "itdScaleFactor", percent)
// directly. Message thread.
namespace voskar::halvix::core {

// The value field shows the scale; a value entered sets the scale, truncated toward zero.
class ITDValueFieldPresenter final : public IPresenter, private ISlider::Listener, private IIntValue::Listener {
public:
    ITDValueFieldPresenter(std::unique_ptr<ISlider> field, IIntValue& itdScaleFactor);
    ~ITDValueFieldPresenter() override;

private:
    void onValueChange(float newValue) override;
    void onValueChange(int newScale) override;

    std::unique_ptr<ISlider> field;
    IIntValue& itdScaleFactor;
};

// The dummy-head view shows the scale; a percentage chosen on it sets the scale.
class ITDZK40Presenter final : public IPresenter, private IIntValue::Listener {
public:
    ITDZK40Presenter(std::unique_ptr<IZK40> view, IIntValue& itdScaleFactor);
    ~ITDZK40Presenter() override;

private:
    // Hears the view; the presenter itself hears the scale, whose callback has the same form.
    class ViewListener final : public IZK40::Listener {
    public:
        explicit ViewListener(IIntValue& itdScaleFactor) : itdScaleFactor(itdScaleFactor) {}
        void onValueChange(int percent) override { itdScaleFactor.set(percent); }

    private:
        IIntValue& itdScaleFactor;
    };

    void onValueChange(int newScale) override;

    std::unique_ptr<IZK40> view;
    IIntValue& itdScaleFactor;
    ViewListener viewListener;
};

// A text button that sets the scale on each click and shows nothing. No bound is applied.
class ITDButtonPresenter : public IPresenter, private IButton::Listener {
public:
    ~ITDButtonPresenter() override;

protected:
    // nextScale: the scale after a click, from the current one.
    ITDButtonPresenter(std::unique_ptr<ITextButton> button, IIntValue& itdScaleFactor, std::function<int(int)> nextScale);

private:
    void onClick() override;

    std::unique_ptr<ITextButton> button;
    IIntValue& itdScaleFactor;
    std::function<int(int)> nextScale;
};

// -5 per click.
class ITDDecrementButtonPresenter final : public ITDButtonPresenter {
public:
    ITDDecrementButtonPresenter(std::unique_ptr<ITextButton> button, IIntValue& itdScaleFactor);
};

// +5 per click.
class ITDIncrementButtonPresenter final : public ITDButtonPresenter {
public:
    ITDIncrementButtonPresenter(std::unique_ptr<ITextButton> button, IIntValue& itdScaleFactor);
};

// Back to 100 %.
class ITDResetButtonPresenter final : public ITDButtonPresenter {
public:
    ITDResetButtonPresenter(std::unique_ptr<ITextButton> button, IIntValue& itdScaleFactor);
};

} // namespace voskar::halvix::core
