#pragma once

#include <memory>
#include <string>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/ToggleButtonListener.h"
#include "plugin/Values.h"

// Head measurements in centimetres or inches, and the interaural-delay scale derived from them.
// The lengths are preferences kept in the current unit. Everything here runs on the message thread.
namespace voskar::halvix::core {

// The two factors are not exact inverses: 61.0 cm becomes 24.015760 in and then 61.000031 cm.
inline constexpr float inchesPerCentimetre = 0.393701f;
inline constexpr float centimetresPerInch = 2.54f;

// What the settings page lets the user enter: the two lengths in centimetres, and the
// interaural-delay scale in percent, which the calculator also keeps to.
inline constexpr float minimumHeadCircumferenceCm = 54.0f;
inline constexpr float maximumHeadCircumferenceCm = 65.0f;
inline constexpr float minimumIntertragusDistanceCm = 13.0f;
inline constexpr float maximumIntertragusDistanceCm = 22.0f;
inline constexpr int minimumItdScaleFactor = 70;
inline constexpr int maximumItdScaleFactor = 130;

// " cm" or " in".
std::string unitSuffix(Unit unit);

// The length with exactly one decimal and the unit's suffix: "28.0 cm", "11.0 in".
std::string formatLength(float length, Unit unit);

// The interaural-delay scale in percent, from 70 to 130, for a head circumference and an
// intertragus distance in centimetres. A regression over both lengths, pulled towards 115 % for
// heads near 64.7 cm and 21.1 cm.
int itdScaleFromHead(double circumferenceCm, double intertragusDistanceCm);

// On each click sets the interaural-delay scale from the two lengths, read in the current unit.
class ITDCalculatorPresenter final : public IPresenter, private IButton::Listener {
public:
    ITDCalculatorPresenter(std::unique_ptr<ITextButton> button, IFloatValue& headCircumference, IFloatValue& intertragusDistance,
                           IIntValue& itdScaleFactor, IChoiceValue<Unit>& unit);
    ~ITDCalculatorPresenter() override;

private:
    void onClick() override;

    std::unique_ptr<ITextButton> button;
    IFloatValue& headCircumference;
    IFloatValue& intertragusDistance;
    IIntValue& itdScaleFactor;
    IChoiceValue<Unit>& unit;
};

// A value field that shows one length in the unit the user chose, with the range given in
// centimetres, and converts the length when the unit changes (so the stored length always
// matches the stored unit).
class ConvertibleLengthPresenter final : public IPresenter, private IFloatValue::Listener, private IChoiceValue<Unit>::Listener {
public:
    ConvertibleLengthPresenter(std::unique_ptr<IValueField> field, IFloatValue& length, IChoiceValue<Unit>& unit, float minimumCm,
                               float maximumCm);
    ~ConvertibleLengthPresenter() override;

private:
    // Hears the field; the presenter itself hears the length, whose callback has the same form.
    class FieldListener final : public ISlider::Listener {
    public:
        explicit FieldListener(IFloatValue& length) : length(length) {}
        void onValueChange(float newValue) override { length.set(newValue); }

    private:
        IFloatValue& length;
    };

    void onValueChange(float newLength) override;
    void onValueChange(Unit newUnit) override;
    void setRangeFor(Unit shownUnit);

    std::unique_ptr<IValueField> field;
    IFloatValue& length;
    IChoiceValue<Unit>& unit;
    const float minimumCm;
    const float maximumCm;
    FieldListener fieldListener;
};

// The centimetre toggle is on exactly for metric, the inch toggle exactly for imperial; switching
// either sets the unit it stands for (on) or the other one (off).
class UnitPresenter final : public IPresenter, private IChoiceValue<Unit>::Listener {
public:
    UnitPresenter(std::unique_ptr<IToggleButton> centimetreToggle, std::unique_ptr<IToggleButton> inchToggle,
                  IChoiceValue<Unit>& unit);
    ~UnitPresenter() override;

private:
    void onValueChange(Unit newUnit) override;

    std::unique_ptr<IToggleButton> centimetreToggle;
    std::unique_ptr<IToggleButton> inchToggle;
    IChoiceValue<Unit>& unit;
    UnitChoiceListener centimetreListener;
    UnitChoiceListener inchListener;
};

// A label that shows a fixed reference length, given in centimetres, in the current unit.
class HeadMeasurementPresenter final : public IPresenter, private IChoiceValue<Unit>::Listener {
public:
    HeadMeasurementPresenter(std::unique_ptr<ILabel> label, IChoiceValue<Unit>& unit, float lengthCm);
    ~HeadMeasurementPresenter() override;

private:
    void onValueChange(Unit newUnit) override;

    std::unique_ptr<ILabel> label;
    IChoiceValue<Unit>& unit;
    const float lengthCm;
};

} // namespace voskar::halvix::core
