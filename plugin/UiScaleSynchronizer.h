#pragma once

#include <array>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"
#include "plugin/ServiceInterfaces.h"
#include "plugin/Values.h"

// The editor's scale. The user resizes the editor with its corner; the persistent scale (the
// preference "scaleFactor") follows the new width; the editor scale, which is what the editor
// applies, follows the persistent scale unless the editor would not fit on its display. The loop
// corner → persistent scale → editor scale → editor size ends as soon as setting the size leaves
// it unchanged, which happens at the latest when the scale reaches the smallest step. Message
// thread. The base size is the editor's size at scale 1.
namespace voskar::halvix::core {

// The scales tried, ascending, when the persistent scale does not fit.
inline constexpr std::array<float, 7> scaleSteps{0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};

// The scale limits of user resizing, relative to the base size.
inline constexpr float minimumScale = 0.5f;
inline constexpr float maximumScale = 2.0f;

// The editor scale for a persistent scale: the persistent scale when the scaled base size is
// strictly smaller than the display in both directions, otherwise the largest step below it (0.5
// when there is none), whether or not that fits. A display without a measurable size (width or
// height not above 0) counts as one that everything fits on.
float fitScale(float persistentScale, Size baseSize, Size displaySize) noexcept;

// Keeps the editor scale at fitScale of the persistent scale on the display that shows the editor.
class UiScaleSynchronizer final : public ISynchronizer,
                                  private IScreenSizeChangeNotifier::Listener,
                                  private IFloatValue::Listener {
public:
    UiScaleSynchronizer(IScreenSizeChangeNotifier& notifier, IFloatValue& persistentScale, IFloatValue& editorScale,
                        Size baseSize);
    ~UiScaleSynchronizer() override;

private:
    void onScreenSizeChange(int width, int height) override;
    void onValueChange(float newPersistentScale) override;
    void fit();

    IScreenSizeChangeNotifier& notifier;
    IFloatValue& persistentScale;
    IFloatValue& editorScale;
    const Size baseSize;
};

// Sizes the editor for the editor scale, with its aspect ratio and size limits, and lets the
// persistent scale follow the width the editor was resized to. Changes nothing at construction.
class ConstrainedResizeComponentPresenter final : public IPresenter,
                                                  private IFloatValue::Listener,
                                                  private IConstrainedResizeComponent::Listener {
public:
    ConstrainedResizeComponentPresenter(IConstrainedResizeComponent& editor, IFloatValue& persistentScale,
                                        IFloatValue& editorScale, Size baseSize);
    ~ConstrainedResizeComponentPresenter() override;

private:
    void onValueChange(float newEditorScale) override;
    void onResize(int width, int height) override;

    IConstrainedResizeComponent& editor;
    IFloatValue& persistentScale;
    IFloatValue& editorScale;
    const Size baseSize;
};

// Draws a component (the root component, the resize corner) at a scale.
class ScalePresenter final : public IPresenter, private IFloatValue::Listener {
public:
    ScalePresenter(IScaleComponent& component, IFloatValue& scale);
    ~ScalePresenter() override;

private:
    void onValueChange(float newScale) override;

    IScaleComponent& component;
    IFloatValue& scale;
};

} // namespace voskar::halvix::core
