/*
 * Links three things through listeners: the preferred scale, the scale in use and the editor's
 * size in pixels. UiScaleSynchronizer writes the scale in use, ConstrainedResizeComponentPresenter
 * turns it into a size and writes the width of a resize back as the preference, and ScalePresenter
 * passes a scale on to a component. The resize presenter applies nothing until the editor scale is
 * next set, so it has to be listening before the fit that should size the editor.
 */
#include "plugin/UiScaleSynchronizer.h"

#include <algorithm>
#include <cmath>

namespace voskar::halvix::core {

namespace {

// A base length times a scale, rounded to whole pixels, halves away from zero.
int scaled(int length, float scale)
{
    return static_cast<int>(std::lround(static_cast<float>(length) * scale));
}

} // namespace

float fitScale(float persistentScale, Size baseSize, Size displaySize) noexcept
{
    const bool measurable = displaySize.width > 0 && displaySize.height > 0;
    // Rounds halves the same way as scaled(), so the comparison uses the pixel size the editor
    // would really get.
    const auto width = std::round(static_cast<float>(baseSize.width) * persistentScale);
    const auto height = std::round(static_cast<float>(baseSize.height) * persistentScale);
    // A base of 1000 x 600 at 1.5 needs 1500 x 900. On a 1440 x 900 display both directions fail,
    // the height because equal does not count as smaller, and the result is 1.25.
    if (!measurable || (width < static_cast<float>(displaySize.width) && height < static_cast<float>(displaySize.height)))
        return persistentScale;
    // Finds the first step not below the scale, so the step before it is strictly smaller: 1.6
    // gives 1.5, and 1.5 gives 1.25. Above 2.0 the search ends past the last step and yields 2.0.
    const auto above = std::lower_bound(scaleSteps.begin(), scaleSteps.end(), persistentScale);
    return above == scaleSteps.begin() ? scaleSteps.front() : *std::prev(above);
}

UiScaleSynchronizer::UiScaleSynchronizer(IScreenSizeChangeNotifier& notifier, IFloatValue& persistentScale,
                                         IFloatValue& editorScale, Size baseSize)
    : notifier(notifier), persistentScale(persistentScale), editorScale(editorScale), baseSize(baseSize)
{
    notifier.addListener(this);
    persistentScale.addListener(this);
    fit();
}

UiScaleSynchronizer::~UiScaleSynchronizer()
{
    persistentScale.removeListener(this);
    notifier.removeListener(this);
}

// The reported size is ignored because fit() asks the notifier itself, which lets both callbacks
// share one path.
void UiScaleSynchronizer::onScreenSizeChange(int, int)
{
    fit();
}

void UiScaleSynchronizer::onValueChange(float)
{
    fit();
}

void UiScaleSynchronizer::fit()
{
    editorScale.set(fitScale(persistentScale.get(), baseSize, notifier.getScreenSize()));
}

ConstrainedResizeComponentPresenter::ConstrainedResizeComponentPresenter(IConstrainedResizeComponent& editor,
                                                                         IFloatValue& persistentScale, IFloatValue& editorScale,
                                                                         Size baseSize)
    : editor(editor), persistentScale(persistentScale), editorScale(editorScale), baseSize(baseSize)
{
    editorScale.addListener(this);
    editor.addListener(this);
}

ConstrainedResizeComponentPresenter::~ConstrainedResizeComponentPresenter()
{
    editor.removeListener(this);
    editorScale.removeListener(this);
}

void ConstrainedResizeComponentPresenter::onValueChange(float newEditorScale)
{
    // Ratio and limits are set before the size, so they are already in place when the size
    // changes. They are repeated on every change because the constructor sets none.
    editor.setFixedAspectRatio(static_cast<float>(baseSize.width) / static_cast<float>(baseSize.height));
    editor.setSizeLimits({scaled(baseSize.width, minimumScale), scaled(baseSize.height, minimumScale)},
                         {scaled(baseSize.width, maximumScale), scaled(baseSize.height, maximumScale)});
    editor.setSize(scaled(baseSize.width, newEditorScale), scaled(baseSize.height, newEditorScale));
}

void ConstrainedResizeComponentPresenter::onResize(int width, int)
{
    // The height can be ignored since the aspect ratio is fixed. With a base width of 800, a width
    // of 1000 stores 1.25, and a width of 2000 is clamped from 2.5 to 2.0.
    persistentScale.set(std::clamp(static_cast<float>(width) / static_cast<float>(baseSize.width), minimumScale, maximumScale));
}

ScalePresenter::ScalePresenter(IScaleComponent& component, IFloatValue& scale) : component(component), scale(scale)
{
    scale.addListener(this);
    // Applies the current scale at once, so the component does not wait for a first change.
    component.setScale(scale.get());
}

ScalePresenter::~ScalePresenter()
{
    scale.removeListener(this);
}

void ScalePresenter::onValueChange(float newScale)
{
    component.setScale(newScale);
}

} // namespace voskar::halvix::core
