#pragma once

#include <utility>

#include <juce_core/juce_core.h>

#include "plugin/ControlInterfaces.h"

namespace voskar::halvix {

// An address opened in the default web browser.
class Url final : public core::IUrl {
public:
    explicit Url(juce::URL url) : url(std::move(url)) {}

    void launch() override;
    const juce::URL& getUrl() const noexcept { return url; }

private:
    juce::URL url;
};

} // namespace voskar::halvix
