#include "tools/vst3host/EditorSession.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "tools/vst3host/HostedPlugin.h"

namespace voskar::vst3host {

namespace {

// Whole lines to stdout from any thread, flushed at once so that a driver reading a pipe sees them.
void printLine(const std::string& line)
{
    static std::mutex mutex;
    const std::scoped_lock lock{mutex};
    std::cout << line << '\n' << std::flush;
}

// Plays a signal through one instance in real time, block by block, as a host's audio thread does,
// and sets the parameter values the message thread hands it before the next block.
class AudioThread final {
public:
    AudioThread(juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& signal, double sampleRate, int blockSize)
        : plugin(plugin), signal(signal), blockSize(blockSize),
          blockDuration(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(blockSize / sampleRate))),
          block(std::max(signal.getNumChannels(), plugin.getTotalNumOutputChannels()), blockSize), thread([this] { run(); })
    {
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    // Message thread. Returns the change's ticket, or 0 when the changes of the last blocks have
    // not all been taken yet.
    std::uint64_t post(juce::AudioProcessorParameter& parameter, float value)
    {
        if (changes.getFreeSpace() == 0)
            return 0;
        changes.write(1).forEach([&](int index) { pending[static_cast<std::size_t>(index)] = {&parameter, value}; });
        return ++posted;
    }

    // Any thread. Whether the plug-in has rendered a block with the change of `ticket`.
    bool hasRendered(std::uint64_t ticket) const { return rendered.load() >= ticket; }

private:
    using Clock = std::chrono::steady_clock;
    struct Change {
        juce::AudioProcessorParameter* parameter = nullptr;
        float value = 0.0f;
    };
    static constexpr int queueSize = 64;

    void run()
    {
        auto due = Clock::now();
        int position = 0;
        while (running) {
            const auto taken = changes.getNumReady();
            {
                const auto scope = changes.read(taken);
                scope.forEach([this](int index) {
                    const auto& change = pending[static_cast<std::size_t>(index)];
                    change.parameter->setValue(change.value);
                });
            }
            // The signal loops: copy it in pieces that stop at its end.
            block.clear();
            for (int done = 0; done < blockSize;) {
                const auto start = (position + done) % signal.getNumSamples();
                const auto length = std::min(blockSize - done, signal.getNumSamples() - start);
                for (int channel = 0; channel < signal.getNumChannels(); ++channel)
                    block.copyFrom(channel, done, signal, channel, start, length);
                done += length;
            }
            position = (position + blockSize) % signal.getNumSamples();
            plugin.processBlock(block, midi);
            rendered += static_cast<std::uint64_t>(taken);

            // Keep to real time, but after a stall (a loaded machine) start afresh rather than catch up.
            due += blockDuration;
            const auto now = Clock::now();
            if (due < now - 10 * blockDuration)
                due = now;
            std::this_thread::sleep_until(due);
        }
    }

    juce::AudioPluginInstance& plugin;
    const juce::AudioBuffer<float>& signal;
    const int blockSize;
    const Clock::duration blockDuration;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    juce::AbstractFifo changes{queueSize};
    std::array<Change, queueSize> pending;
    std::uint64_t posted = 0;
    std::atomic<std::uint64_t> rendered{0};
    std::atomic<bool> running{true};
    std::thread thread;
};

// A top-level window around an editor, with the system's title bar so that the window's own X
// window holds exactly the editor's pixels.
class EditorWindow final : public juce::DocumentWindow {
public:
    EditorWindow(const juce::String& title, juce::AudioProcessorEditor& editor, std::function<void()> onClose)
        : juce::DocumentWindow(title, juce::Colours::black, juce::DocumentWindow::closeButton), onClose(std::move(onClose))
    {
        setUsingNativeTitleBar(true);
        setContentNonOwned(&editor, true);
        setResizable(editor.isResizable(), false);
    }

    void closeButtonPressed() override { onClose(); }

private:
    std::function<void()> onClose;
};

// One plug-in instance with its audio thread and, while it is open, its editor window. Reports every
// edit and gesture the plug-in sends the host, except the values JUCE's hosting passes on to the
// listeners itself when a state is restored.
class Instance final : private juce::AudioProcessorParameter::Listener {
public:
    Instance(int number, const EditorSessionOptions& options, const juce::AudioBuffer<float>& signal)
        : number(number), plugin(loadPlugin(options.bundle, options.sampleRate, options.blockSize))
    {
        if (!plugin->setBusesLayout(layoutFor(signal.getNumChannels(), 2)))
            throw std::runtime_error("the plug-in refuses " + std::to_string(signal.getNumChannels()) + " inputs");
        for (const auto& [name, text] : options.parameters)
            setParameterText(*plugin, name, text);
        plugin->prepareToPlay(options.sampleRate, options.blockSize);
        for (auto* const parameter : plugin->getParameters())
            parameter->addListener(this);
        audio = std::make_unique<AudioThread>(*plugin, signal, options.sampleRate, options.blockSize);
    }

    ~Instance() override
    {
        closeEditor();
        audio.reset();
        for (auto* const parameter : plugin->getParameters())
            parameter->removeListener(this);
        plugin->releaseResources();
    }

    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    void openEditor()
    {
        if (window != nullptr)
            return;
        editor.reset(plugin->createEditorIfNeeded());
        if (editor == nullptr)
            throw std::runtime_error("the plug-in made no editor");
        window = std::make_unique<EditorWindow>("OVRA " + juce::String(number), *editor, [this] {
            // The window may not be deleted inside its own button's callback.
            juce::MessageManager::callAsync([this] { closeEditor(); });
        });
        constexpr int columns = 2;
        window->setTopLeftPosition(20 + (number - 1) % columns * 940, 40 + (number - 1) / columns * 600);
        window->setVisible(true);
        window->toFront(true);
        std::ostringstream line;
        line << "window " << number << " 0x" << std::hex << reinterpret_cast<std::uintptr_t>(window->getWindowHandle());
        printLine(line.str());
    }

    void closeEditor()
    {
        window.reset();
        editor.reset();
    }

    // Returns whether the plug-in has rendered a block with the new value yet.
    std::function<bool()> set(const juce::String& name, const juce::String& text)
    {
        auto* const parameter = findParameter(*plugin, name);
        if (parameter == nullptr)
            throw std::runtime_error("no parameter named " + name.toStdString());
        const auto ticket = audio->post(*parameter, parameter->getValueForText(text));
        if (ticket == 0)
            throw std::runtime_error("the audio thread is behind");
        return [&audio = *audio, ticket] { return audio.hasRendered(ticket); };
    }

    void printParameters() const
    {
        for (auto* const parameter : plugin->getParameters())
            printLine(("param " + parameter->getName(1024) + "=" + parameter->getCurrentValueAsText()).toStdString());
    }

    void save(const juce::File& file) const
    {
        const auto componentState = componentStateOf(hostState());
        if (componentState.isEmpty() || !file.replaceWithData(componentState.getData(), componentState.getSize()))
            throw std::runtime_error("cannot save the state to " + file.getFullPathName().toStdString());
        printOscPort();
    }

    void restore(const juce::File& file)
    {
        juce::MemoryBlock componentState;
        if (!file.loadFileAsData(componentState))
            throw std::runtime_error("cannot read " + file.getFullPathName().toStdString());
        const auto state = hostStateWithComponentState(componentState);
        callsWhileRestoring.assign(static_cast<std::size_t>(plugin->getParameters().size()), 0);
        restoring = true;
        plugin->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        restoring = false;
        // JUCE's hosting tells the listeners of every parameter once after the state is set, and
        // once more when the plug-in asks it to reread them all: calls beyond those sweeps are
        // edits the plug-in sent.
        const auto sweeps = std::ranges::min(callsWhileRestoring);
        for (std::size_t index = 0; index < callsWhileRestoring.size(); ++index)
            for (int edit = sweeps; edit < callsWhileRestoring[index]; ++edit)
                printEdit(static_cast<int>(index));
        printOscPort();
    }

private:
    juce::MemoryBlock hostState() const
    {
        juce::MemoryBlock state;
        plugin->getStateInformation(state);
        return state;
    }

    void printOscPort() const
    {
        const auto xml = pluginStateXml(hostState());
        const auto* const userData = xml != nullptr ? xml->getChildByName("UserData") : nullptr;
        if (userData == nullptr)
            throw std::runtime_error("the state holds no UserData");
        printLine("oscPort " + userData->getStringAttribute("oscPort").toStdString());
    }

    juce::String nameOf(int parameterIndex) const { return plugin->getParameters()[parameterIndex]->getName(1024); }

    void printEdit(int parameterIndex) const
    {
        const auto text = plugin->getParameters()[parameterIndex]->getCurrentValueAsText();
        printLine(("edit " + juce::String(number) + " " + nameOf(parameterIndex) + "=" + text).toStdString());
    }

    void parameterValueChanged(int parameterIndex, float) override
    {
        if (restoring)
            ++callsWhileRestoring[static_cast<std::size_t>(parameterIndex)];
        else
            printEdit(parameterIndex);
    }

    void parameterGestureChanged(int parameterIndex, bool starting) override
    {
        printLine(
            ("gesture " + juce::String(number) + " " + nameOf(parameterIndex) + (starting ? " begin" : " end")).toStdString());
    }

    const int number;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<AudioThread> audio;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<EditorWindow> window;
    // Message thread: JUCE's hosting restores on it and tells the listeners there.
    bool restoring = false;
    std::vector<int> callsWhileRestoring;
};

// Reads the driver's lines on the message thread as they arrive and runs each in turn. A "set"
// is answered once the plug-in has rendered with the value, and the lines after it wait for that,
// so that a driver that reads parameters or saves a state next sees the value in the plug-in.
class Session final : private juce::Timer {
public:
    Session(const EditorSessionOptions& options, const juce::AudioBuffer<float>& signal)
    {
        for (int number = 1; number <= options.instances; ++number)
            instances.push_back(std::make_unique<Instance>(number, options, signal));
        for (auto& instance : instances)
            instance->openEditor();
        printLine("ready");
        juce::LinuxEventLoop::registerFdCallback(STDIN_FILENO, [this](int fd) { readFrom(fd); });
    }

    ~Session() override
    {
        if (!endOfInput && !quitting)
            juce::LinuxEventLoop::unregisterFdCallback(STDIN_FILENO);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    void readFrom(int fd)
    {
        std::array<char, 4096> bytes;
        const auto count = ::read(fd, bytes.data(), bytes.size());
        if (count <= 0) {
            endOfInput = true;
            juce::LinuxEventLoop::unregisterFdCallback(STDIN_FILENO);
        } else {
            input.append(bytes.data(), static_cast<std::size_t>(count));
        }
        runLines();
    }

    void runLines()
    {
        for (auto end = input.find('\n'); end != std::string::npos && !quitting && !rendered; end = input.find('\n')) {
            const auto line = input.substr(0, end);
            input.erase(0, end + 1);
            try {
                run(juce::String::fromUTF8(line.data(), static_cast<int>(line.size())).trim());
                if (rendered)
                    startTimer(1);
                else
                    printLine("ok");
            } catch (const std::exception& error) {
                printLine(std::string("error ") + error.what());
            }
        }
        if (endOfInput && !rendered)
            quit();
    }

    void timerCallback() override
    {
        if (!rendered())
            return;
        stopTimer();
        rendered = nullptr;
        printLine("ok");
        runLines();
    }

    void run(const juce::String& line)
    {
        const auto command = line.upToFirstOccurrenceOf(" ", false, false);
        auto rest = line.fromFirstOccurrenceOf(" ", false, false).trim();
        if (command == "quit") {
            quit();
            return;
        }
        auto& instance = instanceAt(rest.upToFirstOccurrenceOf(" ", false, false));
        const auto argument = rest.fromFirstOccurrenceOf(" ", false, false).trim();
        if (command == "set" && argument.contains("="))
            rendered = instance.set(argument.upToFirstOccurrenceOf("=", false, false),
                                    argument.fromFirstOccurrenceOf("=", false, false));
        else if (command == "params")
            instance.printParameters();
        else if (command == "save" && argument.isNotEmpty())
            instance.save(juce::File::getCurrentWorkingDirectory().getChildFile(argument));
        else if (command == "restore" && argument.isNotEmpty())
            instance.restore(juce::File::getCurrentWorkingDirectory().getChildFile(argument));
        else if (command == "close")
            instance.closeEditor();
        else if (command == "open")
            instance.openEditor();
        else
            throw std::runtime_error("cannot read the command: " + line.toStdString());
    }

    Instance& instanceAt(const juce::String& text)
    {
        const auto number = text.getIntValue();
        if (text != juce::String(number) || number < 1 || number > static_cast<int>(instances.size()))
            throw std::runtime_error("no instance " + text.toStdString());
        return *instances[static_cast<std::size_t>(number - 1)];
    }

    void quit()
    {
        if (std::exchange(quitting, true))
            return;
        if (!endOfInput)
            juce::LinuxEventLoop::unregisterFdCallback(STDIN_FILENO);
        // Editors close before their instances go, while the dispatch loop still runs.
        for (auto& instance : instances)
            instance->closeEditor();
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }

    std::vector<std::unique_ptr<Instance>> instances;
    std::string input;
    // While set, the "set" being answered: whether the plug-in has rendered with its value.
    std::function<bool()> rendered;
    bool endOfInput = false;
    bool quitting = false;
};

} // namespace

int runEditorSession(const EditorSessionOptions& options, const juce::AudioBuffer<float>& signal)
{
    Session session{options, signal};
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}

} // namespace voskar::vst3host
