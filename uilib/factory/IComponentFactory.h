#pragma once

#include <memory>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "uilib/factory/IParameterSetUpdater.h"
#include "uilib/layout/ComponentDescription.h"
#include "uilib/layout/IComponentManager.h"

namespace voskar::voskUI {

// The one way from layout documents to live widgets. Message thread only.
class IComponentFactory {
public:
    virtual ~IComponentFactory() = default;

    // A manager filled from the document; whatever reading the document raises passes through.
    virtual std::unique_ptr<core::IComponentManager> createComponentManager(const std::string& document) = 0;
    // The widget of the description's type, placed and identified by it.
    virtual std::unique_ptr<juce::Component> createComponent(const ComponentDescription& description) = 0;
    virtual std::unique_ptr<IParameterSetUpdater> createParameterSetUpdater() = 0;
};

} // namespace voskar::voskUI
