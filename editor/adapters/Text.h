#pragma once

#include <string>

#include <juce_core/juce_core.h>

namespace voskar::halvix::internal {

// The interfaces speak UTF-8 std::string, the widgets juce::String.
inline juce::String toJuceString(const std::string& text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

} // namespace voskar::halvix::internal
