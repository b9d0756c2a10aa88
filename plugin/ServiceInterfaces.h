#pragma once

#include <filesystem>

#include "plugin/ControlInterfaces.h"
#include "plugin/IPresenter.h"

// Time sources and system services of the plug-in core. All of them belong to the message thread.
namespace voskar::halvix::core {

// A refresh tick for the meters.
class IPinger {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onPing() = 0;
    };

    virtual ~IPinger() = default;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

// A restartable one-shot timer.
class IDelayedAction {
public:
    virtual ~IDelayedAction() = default;
    // Starts the countdown, or starts it anew when it is running.
    virtual void start() = 0;
    virtual bool isRunning() const = 0;
    // The pending action does not run.
    virtual void stop() = 0;
};

// Watches the usable area of the display that shows the editor.
class IScreenSizeChangeNotifier : public IPresenter {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onScreenSizeChange(int width, int height) = 0;
    };

    virtual Size getScreenSize() const = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

// Opens a document with the operating system's default application.
class IFileOpener {
public:
    virtual ~IFileOpener() = default;
    // A missing file, an empty path or a folder does nothing; nothing is reported.
    virtual void open(const std::filesystem::path& path) const = 0;
};

} // namespace voskar::halvix::core
