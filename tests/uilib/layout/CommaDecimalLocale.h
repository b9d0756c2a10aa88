#pragma once

#include <string>

#include <juce_core/juce_core.h>

namespace voskar::voskUI::testing {

// Switches the process (C library and C++ global locale) to a German locale, whose decimal
// separator is a comma, as a host may run the plug-in; restores the previous locale when it goes.
// Debian ships the locale sources (package locales) but compiles no locale by default, so it
// compiles one into a folder of its own when the system has none.
class CommaDecimalLocale final {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();

    bool isInstalled() const { return installed; }

private:
    juce::File folder;
    std::string previous;
    bool installed = false;
};

} // namespace voskar::voskUI::testing
