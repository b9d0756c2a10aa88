#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/Processor.h"
#include "tools/datgen/DataFolder.h"

namespace voskar::halvix::test {

// Sets an environment variable for the lifetime of the object and restores it afterwards.
class ScopedVariable final {
public:
    ScopedVariable(const char* name, const std::string& value) : name(name)
    {
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

// A machine as the plug-in finds it on Linux: the tiny synthetic data folder (44100 and 48000 Hz)
// under XDG_DATA_DIRS, and the user's preferences in a folder of their own.
class PluginMachine final {
public:
    PluginMachine()
        : root(std::filesystem::temp_directory_path() / ("ovra-processor-" + juce::Uuid().toString().toStdString())),
          dataDirs("XDG_DATA_DIRS", (root / "share").string()), configHome("XDG_CONFIG_HOME", (root / "config").string())
    {
        datgen::writeDataFolder(root / "share" / "Virelan" / "OVRA", datgen::tinyDataFolder());
        std::filesystem::create_directories(root / "empty");
    }
    ~PluginMachine() { std::filesystem::remove_all(root); }

    // A folder list in which no data folder exists.
    std::string emptyDataDirs() const { return (root / "empty").string(); }

private:
    std::filesystem::path root;
    ScopedVariable dataDirs;
    ScopedVariable configHome;
};

// The processor's tests share one machine per test program, made before the first processor (the
// preferences file's place is fixed when the first processor asks for it) and removed at exit.
class ProcessorTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { getMachine(); }

    static const PluginMachine& getMachine()
    {
        static const PluginMachine machine;
        return machine;
    }
};

inline juce::AudioProcessor::BusesLayout layoutOf(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(input);
    layout.outputBuses.add(output);
    return layout;
}

// Sets a host parameter by its value text, as the host's generic view does.
inline void setParameterText(Processor& processor, const char* id, const juce::String& text)
{
    auto* const parameter = processor.getAudioProcessorValueTreeState().getParameter(id);
    ASSERT_NE(parameter, nullptr) << id;
    parameter->setValueNotifyingHost(parameter->getValueForText(text));
}

inline juce::String parameterText(Processor& processor, const char* id)
{
    return processor.getAudioProcessorValueTreeState().getParameter(id)->getCurrentValueAsText();
}

inline float rawValue(Processor& processor, const char* id)
{
    return processor.getAudioProcessorValueTreeState().getRawParameterValue(id)->load();
}

// Noise on every channel, the same for every call with the same seed.
inline void fillWithNoise(juce::AudioBuffer<float>& buffer, int seed)
{
    juce::Random random(seed);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int sample = 0; sample < buffer.getNumSamples(); ++sample)
            buffer.setSample(channel, sample, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
}

} // namespace voskar::halvix::test
