/*
 * Turns rms and peak levels into meter movement, one step per ping. onPing fetches the levels,
 * maps them through meterPosition and blends them with the values read back from the meter, which
 * holds the only state kept between pings. The pinger must outlive the presenter.
 */
#include "plugin/MeterPresenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace voskar::halvix::core {

namespace {

struct Breakpoint {
    float levelDb;
    float position;
};

// Levels must ascend strictly, as the search takes the first breakpoint at or above the level and
// the interpolation divides by the gap.
constexpr std::array<Breakpoint, 6> meterScale{
    {{-96.0f, 0.0f}, {-48.0f, 0.2f}, {-24.0f, 0.4f}, {-12.0f, 0.6f}, {-6.0f, 0.8f}, {0.0f, 1.0f}}};

constexpr float barSmoothing = 0.5f;
constexpr float peakFallPerPing = 0.01f;

} // namespace

float meterPosition(float levelDb) noexcept
{
    if (!(levelDb > meterScale.front().levelDb)) // NaN included
        return meterScale.front().position;
    if (levelDb > meterScale.back().levelDb)
        return meterScale.back().position;
    const auto upper = std::find_if(meterScale.begin(), meterScale.end(),
                                    [levelDb](const Breakpoint& breakpoint) { return levelDb <= breakpoint.levelDb; });
    // The early returns leave only levels above -96 and up to 0 dB, so upper is a real entry with
    // a predecessor.
    const auto lower = std::prev(upper);
    if (levelDb == upper->levelDb)
        return upper->position;
    // For -18 dB, between -24 and -12, the fraction is 0.5 and the position 0.4 + 0.5 * 0.2 = 0.5.
    const auto fraction = (levelDb - lower->levelDb) / (upper->levelDb - lower->levelDb);
    return lower->position + fraction * (upper->position - lower->position);
}

MeterPresenter::MeterPresenter(std::unique_ptr<IMeter> meter, IPinger& pinger, std::function<engine::Level()> levelGetter)
    : meter(std::move(meter)), pinger(pinger), levelGetter(std::move(levelGetter))
{
    onPing();
    pinger.addListener(this);
}

MeterPresenter::~MeterPresenter()
{
    pinger.removeListener(this);
}

void MeterPresenter::onPing()
{
    const auto level = levelGetter();
    const auto current = meter->getValue();
    const auto value = std::clamp(current + (meterPosition(level.rms) - current) * barSmoothing, 0.0f, 1.0f);
    const auto peakPosition = meterPosition(level.peak);
    const auto currentPeak = meter->getPeakValue();
    const auto peak = peakPosition >= currentPeak ? std::clamp(peakPosition, 0.0f, 1.0f)
                                                  : std::clamp(currentPeak - peakFallPerPing, 0.0f, 1.0f);
    meter->setValueAndPeak(value, peak);
    // Tests the raw level, since meterPosition gives 1 both at 0 dB and above it.
    meter->setPeakHighlighted(level.peak > 0.0f);
}

} // namespace voskar::halvix::core
