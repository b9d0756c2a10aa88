#pragma once

#include <filesystem>
#include <functional>

#include "plugin/ServiceInterfaces.h"

namespace voskar::halvix {

// Hands an existing file to the operating system's default application.
class FileOpener final : public core::IFileOpener {
public:
    // Starts the default application for an existing file.
    using Launcher = std::function<void(const std::filesystem::path&)>;

    explicit FileOpener(Launcher launcher = launchWithDefaultApplication);

    void open(const std::filesystem::path& path) const override;

    // On Linux "xdg-open" with the absolute path as its one argument, started directly (never
    // through a shell, so no character of a file name can change the command); elsewhere JUCE's
    // File::startAsProcess. Failures are not reported.
    static void launchWithDefaultApplication(const std::filesystem::path& path);

private:
    Launcher launcher;
};

} // namespace voskar::halvix
