#include "plugin/FileOpener.h"

#include <system_error>
#include <utility>

#include <juce_core/juce_core.h>

#if JUCE_LINUX
#include <algorithm>
#include <mutex>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace voskar::halvix {

#if JUCE_LINUX
namespace {

// Children started by earlier opens. They are reaped without waiting the next time a document is
// opened, so none lingers as a zombie of the host for long and no thread of ours outlives a call.
class StartedChildren final {
public:
    void add(pid_t child)
    {
        const std::lock_guard lock(mutex);
        children.push_back(child);
    }

    void reapFinished()
    {
        const std::lock_guard lock(mutex);
        std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    }

private:
    std::mutex mutex;
    std::vector<pid_t> children;
};

StartedChildren& startedChildren()
{
    static StartedChildren children;
    return children;
}

} // namespace
#endif

FileOpener::FileOpener(Launcher launcher) : launcher(std::move(launcher)) {}

void FileOpener::open(const std::filesystem::path& path) const
{
    if (path.empty())
        return;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return;
    launcher(path);
}

void FileOpener::launchWithDefaultApplication(const std::filesystem::path& path)
{
#if JUCE_LINUX
    // An absolute path starts with '/', so it can never be taken for an option.
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    if (error)
        return;
    const std::string program = "xdg-open";
    const std::string argument = absolute.string();
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    startedChildren().reapFinished();
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0)
        startedChildren().add(child);
#else
    juce::File(juce::String(reinterpret_cast<const char*>(path.u8string().c_str()))).startAsProcess();
#endif
}

} // namespace voskar::halvix
