/*
 * Binds the head-size controls to shared values for the two lengths, the unit and the delay scale.
 * Each presenter brings its widget up to date in its constructor where it shows a value, then
 * registers as a listener, and its destructor unregisters. A unit change fans out from the shared
 * unit value: toggles and reference labels redraw, while the convertible fields also rewrite their
 * stored length in the new unit. The calculator reads those same lengths on a click, so it has to
 * convert them back to centimetres.
 */
#include "plugin/HeadMeasurementPresenters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "plugin/Constants.h"

namespace voskar::halvix::core {

std::string unitSuffix(Unit unit)
{
    return std::string(unit == Unit::imperial ? inchSuffix : centimetreSuffix);
}

// to_chars ignores the process locale, which a host may have set to a comma-decimal one.
std::string formatLength(float length, Unit unit)
{
    // The longest float in fixed notation with one decimal takes 42 characters (sign, 39 digits,
    // point, decimal), so the conversion fits and its error code needs no check.
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(length),
                                      std::chars_format::fixed, 1);
    return std::string(text.data(), result.ptr) + unitSuffix(unit);
}

int itdScaleFromHead(double circumferenceCm, double intertragusDistanceCm)
{
    const auto c = circumferenceCm;
    const auto t = intertragusDistanceCm;
    // Quadratic in both lengths, yielding a ratio rather than a percentage: 54 cm and 13 cm give
    // about 0.842.
    const auto regression = -9.705 - 0.1461 * t + 0.3919 * c - 0.006202 * t * t + 0.005966 * c * t - 0.004066 * c * c;
    const auto distanceSquared = (c - 64.7) * (c - 64.7) + (t - 21.1) * (t - 21.1);
    // The weight of 1.15 is 1 at the centre and falls with squared distance, to about 0.37 at 32
    // square centimetres. For 54 cm and 13 cm the squared distance is 180.1, the weight about
    // 0.004, and the result 84.
    const auto pulled = regression + (1.15 - regression) * std::exp(-distanceSquared * 0.03125);
    return static_cast<int>(std::lround(100.0 * std::clamp(pulled, 0.7, 1.3)));
}

ITDCalculatorPresenter::ITDCalculatorPresenter(std::unique_ptr<ITextButton> button, IFloatValue& headCircumference,
                                               IFloatValue& intertragusDistance, IIntValue& itdScaleFactor,
                                               IChoiceValue<Unit>& unit)
    : button(std::move(button)), headCircumference(headCircumference), intertragusDistance(intertragusDistance),
      itdScaleFactor(itdScaleFactor), unit(unit)
{
    this->button->addListener(this);
}

ITDCalculatorPresenter::~ITDCalculatorPresenter()
{
    button->removeListener(this);
}

void ITDCalculatorPresenter::onClick()
{
    // The stored lengths follow the chosen unit, but the regression needs centimetres: 24 in
    // becomes 60.96 cm.
    const auto toCentimetres = unit.get() == Unit::imperial ? centimetresPerInch : 1.0f;
    const double circumferenceCm = headCircumference.get() * toCentimetres;
    const double intertragusDistanceCm = intertragusDistance.get() * toCentimetres;
    itdScaleFactor.set(itdScaleFromHead(circumferenceCm, intertragusDistanceCm));
}

ConvertibleLengthPresenter::ConvertibleLengthPresenter(std::unique_ptr<IValueField> field, IFloatValue& length,
                                                       IChoiceValue<Unit>& unit, float minimumCm, float maximumCm)
    : field(std::move(field)), length(length), unit(unit), minimumCm(minimumCm), maximumCm(maximumCm), fieldListener(length)
{
    setRangeFor(unit.get());
    this->field->setValue(length.get());
    this->field->setUnit(unitSuffix(unit.get()));
    this->field->addListener(&fieldListener);
    length.addListener(this);
    unit.addListener(this);
}

// The field listener is a member declared after the field and so is destroyed before it; it must
// be unregistered while both still exist.
ConvertibleLengthPresenter::~ConvertibleLengthPresenter()
{
    unit.removeListener(this);
    length.removeListener(this);
    field->removeListener(&fieldListener);
}

void ConvertibleLengthPresenter::onValueChange(float newLength)
{
    field->setValue(newLength);
}

// Every call converts, so it must run once per real change of unit; the constructor therefore sets
// up the field without it. The old value is read before the new range is applied, and the field
// receives the converted number through the length's own notification.
void ConvertibleLengthPresenter::onValueChange(Unit newUnit)
{
    const auto converted = field->getValue() * (newUnit == Unit::imperial ? inchesPerCentimetre : centimetresPerInch);
    setRangeFor(newUnit);
    field->setUnit(unitSuffix(newUnit));
    length.set(converted);
}

void ConvertibleLengthPresenter::setRangeFor(Unit shownUnit)
{
    // Derived from the centimetre limits each time, so repeated switching adds no rounding error:
    // 54 cm becomes about 21.26 in.
    const auto factor = shownUnit == Unit::imperial ? inchesPerCentimetre : 1.0f;
    field->setRange(minimumCm * factor, maximumCm * factor);
}

UnitPresenter::UnitPresenter(std::unique_ptr<IToggleButton> centimetreToggle, std::unique_ptr<IToggleButton> inchToggle,
                             IChoiceValue<Unit>& unit)
    : centimetreToggle(std::move(centimetreToggle)), inchToggle(std::move(inchToggle)), unit(unit),
      centimetreListener([this](bool on) { this->unit.set(on ? Unit::metric : Unit::imperial); }),
      inchListener([this](bool on) { this->unit.set(on ? Unit::imperial : Unit::metric); })
{
    // Done before the toggles have listeners, so setting their first state cannot write back to
    // the unit.
    onValueChange(unit.get());
    this->centimetreToggle->addListener(&centimetreListener);
    this->inchToggle->addListener(&inchListener);
    unit.addListener(this);
}

UnitPresenter::~UnitPresenter()
{
    unit.removeListener(this);
    inchToggle->removeListener(&inchListener);
    centimetreToggle->removeListener(&centimetreListener);
}

// Sets both toggles, so switching one off also turns the other on: centimetres off sets imperial,
// which arrives here and turns inches on.
void UnitPresenter::onValueChange(Unit newUnit)
{
    centimetreToggle->setToggleState(newUnit == Unit::metric);
    inchToggle->setToggleState(newUnit == Unit::imperial);
}

HeadMeasurementPresenter::HeadMeasurementPresenter(std::unique_ptr<ILabel> label, IChoiceValue<Unit>& unit, float lengthCm)
    : label(std::move(label)), unit(unit), lengthCm(lengthCm)
{
    onValueChange(unit.get());
    unit.addListener(this);
}

HeadMeasurementPresenter::~HeadMeasurementPresenter()
{
    unit.removeListener(this);
}

void HeadMeasurementPresenter::onValueChange(Unit newUnit)
{
    label->setText(formatLength(newUnit == Unit::imperial ? lengthCm * inchesPerCentimetre : lengthCm, newUnit));
}

} // namespace voskar::halvix::core
