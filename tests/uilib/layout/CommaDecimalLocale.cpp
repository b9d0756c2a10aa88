/*
 * Puts the process under de_DE.UTF-8 while an object lives, and compiles that locale into a
 * temporary folder when the system cannot supply it. The C locale is saved first and put back at
 * the end. If no attempt succeeds, installed stays false.
 */
#include "CommaDecimalLocale.h"

#include <clocale>
#include <cstdlib>
#include <locale>

// glibc's newlocale keeps the search path it builds from LOCPATH (33 bytes, once per process);
// LeakSanitizer would fail the suite for it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n";
}

namespace voskar::voskUI::testing {

namespace {
constexpr const char* localeName = "de_DE.UTF-8";
}

CommaDecimalLocale::CommaDecimalLocale()
    : folder(juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("ovra_locale", "")),
      previous(std::setlocale(LC_ALL, nullptr))
{
    if (std::setlocale(LC_ALL, localeName) == nullptr) {
        folder.createDirectory();
        const auto command = "localedef -c -i de_DE -f UTF-8 '" +
                             folder.getChildFile(localeName).getFullPathName().toStdString() + "' >/dev/null 2>&1";
        [[maybe_unused]] const auto status = std::system(command.c_str());
        setenv("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);
        if (std::setlocale(LC_ALL, localeName) == nullptr)
            return;
    }
    std::locale::global(std::locale(localeName));
    installed = true;
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    // Setting a named C++ global locale also sets the C locale, here to "C", so the saved one has
    // to be put back after this call and not before.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, previous.c_str());
    unsetenv("LOCPATH");
    folder.deleteRecursively();
}

} // namespace voskar::voskUI::testing
