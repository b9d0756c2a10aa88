// Our VST3 test host: loads a built bundle through JUCE's VST3 hosting, as a host does.
//   vst3host scan BUNDLE [--check]
//   vst3host layouts BUNDLE
//   vst3host render BUNDLE (--in WAV | --signal CHANNELS) --out WAV [--outputs N] [--rate HZ]
//            [--block N] [--seconds S] [--param NAME=TEXT]... [--ramp NAME=FROM:TO]
//            [--compensate-latency] [--expect-binaural] [--compare REFERENCE.wav]
//   vst3host state BUNDLE [--param NAME=TEXT]...
//   vst3host save-state BUNDLE --out FILE [--param NAME=TEXT]...
//   vst3host restore BUNDLE --state FILE
//   vst3host editor BUNDLE [--instances N] [--signal CHANNELS] [--param NAME=TEXT]...
// Every command exits 0 when all its checks pass, 1 when one fails and 2 for a usage error.
// save-state writes the component's stream of an instance; restore hands such a stream (damaged
// or not) to a fresh instance and then renders and saves with it: it exits 0 when the stream
// changed a parameter, 3 when it changed nothing, 4 when the output held a sample that is not
// finite and 1 when saving fails afterwards. editor opens the editors of N instances (1 by
// default) that play noise on CHANNELS inputs (2 by default) in real time, driven by the line
// protocol of EditorSession.h.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include "tools/vst3host/EditorSession.h"
#include "tools/vst3host/HostedPlugin.h"
#include "tools/vst3host/ModuleInfo.h"

namespace voskar::vst3host {

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One set of options for all commands. parse does not check that an option suits the command; a
// command that cannot do without one checks for it itself.
struct Options {
    std::string command;
    std::string bundle;
    std::vector<std::pair<juce::String, juce::String>> parameters;
    std::optional<std::pair<juce::String, std::pair<juce::String, juce::String>>> ramp;
    std::string inputFile;
    std::string outputFile;
    std::string referenceFile;
    std::string stateFile;
    // 0 stands for not given: render then wants --in, and editor takes 2.
    int signalChannels = 0;
    int outputChannels = 2;
    double sampleRate = 48000.0;
    int blockSize = 512;
    double seconds = 2.0;
    int instances = 1;
    bool check = false;
    bool compensateLatency = false;
    bool expectBinaural = false;
};

// Splits at the first separator, so the value may hold the separator too: "A=b=c" gives "A" and
// "b=c". Either side may be empty.
std::pair<juce::String, juce::String> splitAt(const std::string& text, char separator)
{
    const auto position = text.find(separator);
    if (position == std::string::npos)
        throw UsageError("expected NAME" + std::string(1, separator) + "VALUE: " + text);
    return {juce::String(text.substr(0, position)), juce::String(text.substr(position + 1))};
}

// A number option's value; text that is no number is a usage error, not a failed check.
template <typename Number, typename Convert>
Number numberFrom(const std::string& option, const std::string& text, Convert convert)
{
    // std::stoi and std::stod throw std::invalid_argument for no number and std::out_of_range for
    // one too large; both are std::logic_error and end in the usage error below. So does text
    // converted only in part: for "48k" std::stoi stops with `used` at 2 of 3 characters.
    try {
        std::size_t used = 0;
        const Number number = convert(text, &used);
        if (used == text.size())
            return number;
    } catch (const std::logic_error&) {
    }
    throw UsageError(option + " takes a number: " + text);
}

int intFrom(const std::string& option, const std::string& text)
{
    return numberFrom<int>(option, text, [](const std::string& t, std::size_t* used) { return std::stoi(t, used); });
}

double doubleFrom(const std::string& option, const std::string& text)
{
    return numberFrom<double>(option, text, [](const std::string& t, std::size_t* used) { return std::stod(t, used); });
}

// Reads the command and the bundle by position, then the options in any order. A repeated --param
// adds to the list; repeating another option that takes a value overwrites the earlier one.
Options parse(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
        throw UsageError("missing command or bundle");
    Options options;
    options.command = arguments[0];
    // JUCE takes the bundle by its plain absolute path.
    options.bundle = std::filesystem::weakly_canonical(std::filesystem::absolute(arguments[1])).string();
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        // Steps `i` onto the option's value, so the loop goes on after it; call it once for an
        // option. `argument` was bound before the step and still names the option, which the error
        // messages rely on.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw UsageError(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--check")
            options.check = true;
        else if (argument == "--compensate-latency")
            options.compensateLatency = true;
        else if (argument == "--expect-binaural")
            options.expectBinaural = true;
        else if (argument == "--param")
            options.parameters.push_back(splitAt(value(), '='));
        else if (argument == "--ramp") {
            // "Gain=-6:0" splits into the name "Gain" and the range "-6:0", and the range into
            // "-6" and "0". They stay texts because turning them into values takes the loaded
            // plug-in's parameter.
            const auto [name, range] = splitAt(value(), '=');
            const auto [from, to] = splitAt(range.toStdString(), ':');
            options.ramp = {name, {from, to}};
        } else if (argument == "--in")
            options.inputFile = value();
        else if (argument == "--out")
            options.outputFile = value();
        else if (argument == "--compare")
            options.referenceFile = value();
        else if (argument == "--state")
            options.stateFile = value();
        else if (argument == "--signal")
            options.signalChannels = intFrom(argument, value());
        else if (argument == "--outputs")
            options.outputChannels = intFrom(argument, value());
        else if (argument == "--rate")
            options.sampleRate = doubleFrom(argument, value());
        else if (argument == "--block")
            options.blockSize = intFrom(argument, value());
        else if (argument == "--seconds")
            options.seconds = doubleFrom(argument, value());
        else if (argument == "--instances")
            options.instances = intFrom(argument, value());
        else
            throw UsageError("unknown option " + argument);
    }
    return options;
}

// Counts failed checks and reports each.
class Checks final {
public:
    // A failed check is printed and counted but does not stop the command, so the checks after it
    // still run. A passed one prints nothing.
    void expect(bool condition, const std::string& what)
    {
        if (!condition) {
            std::cout << "FAILED: " << what << '\n';
            ++failures;
        }
    }
    int exitCode() const { return failures == 0 ? 0 : 1; }

private:
    int failures = 0;
};

// Looks at the bundle twice: readModuleInfo reads the factory directly and has closed its library
// again before loadPlugin makes an instance through JUCE. Without --check no check is counted and
// the result is 0.
int scan(const Options& options)
{
    const auto module = readModuleInfo(options.bundle);
    std::cout << "exports:";
    for (const auto& name : module.exports)
        std::cout << ' ' << name;
    std::cout << "\nvendor: " << module.vendor << '\n';
    for (const auto& entry : module.classes)
        std::cout << "class \"" << entry.name << "\" category \"" << entry.category << "\" sub-categories \""
                  << entry.subCategories << "\" vendor \"" << entry.vendor << "\" version \"" << entry.version << "\" sdk \""
                  << entry.sdkVersion << "\" cardinality " << entry.cardinality << " flags " << entry.classFlags << " id "
                  << entry.classId << '\n';

    const auto plugin = loadPlugin(options.bundle, options.sampleRate, options.blockSize);
    const auto description = plugin->getPluginDescription();
    std::cout << "plug-in \"" << description.name << "\" descriptive \"" << description.descriptiveName << "\" maker \""
              << description.manufacturerName << "\" version \"" << description.version << "\" category \""
              << description.category << "\"\n";
    const auto& parameters = plugin->getParameters();
    std::cout << parameters.size() << " parameters\n";
    int ownAutomatable = 0;
    for (auto* const parameter : parameters) {
        const auto isBypass = parameter == plugin->getBypassParameter();
        ownAutomatable += !isBypass && parameter->isAutomatable();
        std::cout << "  " << parameter->getParameterIndex() << " \"" << parameter->getName(1024) << "\" value \""
                  << parameter->getCurrentValueAsText() << "\" steps " << parameter->getNumSteps()
                  << (parameter->isAutomatable() ? " automatable" : "") << (isBypass ? " bypass" : "") << '\n';
    }

    Checks checks;
    if (options.check) {
        checks.expect(module.vendor == "Virelan", "factory vendor Virelan");
        checks.expect(std::find(module.exports.begin(), module.exports.end(), "GetPluginFactory") != module.exports.end(),
                      "GetPluginFactory exported");
        checks.expect(!module.classes.empty(), "at least one class");
        // The length test comes before substr, which would throw for a text shorter than 16. The
        // expected digits are in lower case because that is what hexDigits writes.
        for (const auto& entry : module.classes) {
            checks.expect(entry.name == "OVRA", "class name OVRA");
            // The last eight bytes are the ASCII codes of "QVALOVRA".
            checks.expect(entry.classId.size() == 32 && entry.classId.substr(16) == "5156414c4f565241",
                          "class id ends in QVALOVRA");
            if (entry.category == "Audio Module Class" || entry.category == "Component Controller Class")
                checks.expect(entry.subCategories == "Fx|Spatial" && entry.version == "1.0.0" && entry.vendor == "Virelan",
                              entry.category + ": Fx|Spatial, 1.0.0, Virelan");
        }
        checks.expect(description.name == "OVRA" && description.manufacturerName == "Virelan", "plug-in OVRA by Virelan");
        checks.expect(parameters.size() == 22 && plugin->getBypassParameter() != nullptr, "21 parameters and the bypass");
        checks.expect(ownAutomatable == 0, "no parameter of ours is automatable");
    }
    return checks.exitCode();
}

// Asks about layouts without applying them. A row marked false passes when the plug-in refuses it,
// so accepting 6 -> 6 fails the command just as refusing 12 -> 2 does.
int layouts(const Options& options)
{
    struct Case {
        int inputs;
        int outputs;
        bool supported;
    };
    constexpr Case cases[]{{12, 2, true}, {8, 8, true}, {6, 6, false}, {2, 2, true}, {1, 2, false}};
    const auto plugin = loadPlugin(options.bundle, options.sampleRate, options.blockSize);
    Checks checks;
    for (const auto& c : cases) {
        const auto supported = plugin->checkBusesLayoutSupported(layoutFor(c.inputs, c.outputs));
        std::cout << c.inputs << " -> " << c.outputs << ": " << (supported ? "supported" : "refused") << '\n';
        checks.expect(supported == c.supported, std::to_string(c.inputs) + " -> " + std::to_string(c.outputs));
    }
    return checks.exitCode();
}

// Noise bursts, a different quarter of each second on each channel, so that every loudspeaker is
// heard on its own.
juce::AudioBuffer<float> testSignal(int channels, double sampleRate, double seconds)
{
    juce::AudioBuffer<float> signal(channels, static_cast<int>(sampleRate * seconds));
    signal.clear();
    // The fixed seed gives the same noise on each run, so renderings made with the same arguments
    // can be compared.
    juce::Random random{20261226};
    // At 48000 Hz a burst is 12000 samples. Channel 5 has 5 % 4 = 1 and so sounds in samples 12000
    // to 23999 of each second; channels four apart share a quarter. The noise lies between -0.25
    // and 0.25.
    const auto burst = static_cast<int>(sampleRate / 4);
    for (int channel = 0; channel < channels; ++channel)
        for (int sample = 0; sample < signal.getNumSamples(); ++sample)
            if ((sample / burst) % 4 == channel % 4)
                signal.setSample(channel, sample, 0.25f * (random.nextFloat() * 2.0f - 1.0f));
    return signal;
}

juce::AudioBuffer<float> readWav(const std::string& path, double& sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader{formats.createReaderFor(juce::File(path))};
    if (reader == nullptr)
        throw std::runtime_error("cannot read " + path);
    juce::AudioBuffer<float> buffer(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    reader->read(&buffer, 0, buffer.getNumSamples(), 0, true, true);
    sampleRate = reader->sampleRate;
    return buffer;
}

void writeWav(const std::string& path, const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    const juce::File file{path};
    // createOutputStream appends to a file that exists, so the old one has to go first.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        throw std::runtime_error("cannot write " + path);
    juce::WavAudioFormat wav;
    // With 32 bits JUCE's WAV writer stores float samples, so peaks above full scale are not
    // clipped.
    const std::unique_ptr<juce::AudioFormatWriter> writer{
        wav.createWriterFor(stream.get(), sampleRate, static_cast<unsigned>(buffer.getNumChannels()), 32, {}, 0)};
    if (writer == nullptr)
        throw std::runtime_error("cannot write " + path);
    // The writer owns the stream once it exists. Releasing it before the null check would leak it
    // when no writer is made; not releasing it would delete it twice.
    stream.release();
    writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples());
}

// Renders on a thread of its own, as a host's audio thread; a ramp moves its parameter from that
// thread before every block, as a host passes automation with each block of a VST3 processor.
juce::AudioBuffer<float> renderThroughPlugin(juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                             int outputChannels, int blockSize, juce::AudioProcessorParameter* ramped,
                                             float rampFrom, float rampTo)
{
    // processBlock works in place: the block carries the inputs in and the outputs out, so it
    // needs the larger width. 12 inputs and 2 outputs take 12 channels; 2 inputs and 8 outputs
    // take 8.
    const auto width = std::max(input.getNumChannels(), outputChannels);
    juce::AudioBuffer<float> output(outputChannels, input.getNumSamples());
    std::thread audioThread([&] {
        juce::AudioBuffer<float> block(width, blockSize);
        juce::MidiBuffer midi;
        for (int start = 0; start < input.getNumSamples(); start += blockSize) {
            const auto length = std::min(blockSize, input.getNumSamples() - start);
            // The value belongs to the block's start, so it moves in steps and ends short of
            // `rampTo`: with 96000 samples in blocks of 512 the last block starts at 95744, 99.7 %
            // of the way.
            if (ramped != nullptr)
                ramped->setValue(rampFrom +
                                 (rampTo - rampFrom) * static_cast<float>(start) / static_cast<float>(input.getNumSamples()));
            // The last argument keeps the allocated storage, so a shorter last block does not make
            // the audio thread allocate.
            block.setSize(width, length, false, false, true);
            // Without this, outputs of the block before would come back as input on channels the
            // signal does not fill.
            block.clear();
            for (int channel = 0; channel < input.getNumChannels(); ++channel)
                block.copyFrom(channel, 0, input, channel, start, length);
            plugin.processBlock(block, midi);
            for (int channel = 0; channel < outputChannels; ++channel)
                output.copyFrom(channel, start, block, channel, 0, length);
        }
    });
    // The thread uses `input`, `output` and the other locals by reference, so it must end before
    // this function returns.
    audioThread.join();
    return output;
}

// The layout, the parameters and the ends of the ramp are settled before prepareToPlay. A failed
// check does not stop the run, so the output file is still written and can be listened to.
int render(const Options& options)
{
    // The two sides are equal when neither source was given and when both were, so exactly one has
    // to be.
    if (options.outputFile.empty() || (options.inputFile.empty() == (options.signalChannels == 0)))
        throw UsageError("render needs --out and one of --in and --signal");
    // A copy, because readWav replaces it with the file's rate; the plug-in then runs at that rate
    // and the output is written at it, whatever --rate says.
    auto sampleRate = options.sampleRate;
    auto input = options.inputFile.empty() ? testSignal(options.signalChannels, sampleRate, options.seconds)
                                           : readWav(options.inputFile, sampleRate);

    const auto plugin = loadPlugin(options.bundle, sampleRate, options.blockSize);
    Checks checks;
    const auto layout = layoutFor(input.getNumChannels(), options.outputChannels);
    checks.expect(plugin->setBusesLayout(layout), "the plug-in takes the layout");
    for (const auto& [name, text] : options.parameters)
        setParameterText(*plugin, name, text);
    juce::AudioProcessorParameter* ramped = nullptr;
    float rampFrom = 0.0f;
    float rampTo = 0.0f;
    if (options.ramp) {
        ramped = findParameter(*plugin, options.ramp->first);
        if (ramped == nullptr)
            throw UsageError("no parameter named " + options.ramp->first.toStdString());
        // From here on the ramp is linear between two normalised values, which need not be linear
        // in the units the texts show.
        rampFrom = ramped->getValueForText(options.ramp->second.first);
        rampTo = ramped->getValueForText(options.ramp->second.second);
    }

    plugin->prepareToPlay(sampleRate, options.blockSize);
    // Asked for after prepareToPlay, since a latency can depend on the sample rate and block size
    // given there.
    const auto latency = reportedLatencySamples(*plugin);
    std::cout << "latency " << latency << " samples\n";
    if (options.compensateLatency) {
        // Feed the latency's worth of silence after the signal and drop as much from the start.
        input.setSize(input.getNumChannels(), input.getNumSamples() + latency, true, true);
    }
    auto output = renderThroughPlugin(*plugin, input, options.outputChannels, options.blockSize, ramped, rampFrom, rampTo);
    plugin->releaseResources();
    if (options.compensateLatency) {
        // With 96000 samples and a latency of 480 the render covers 96480, and the copy from 480
        // on has 96000 again, so output sample n lines up with input sample n.
        juce::AudioBuffer<float> aligned(output.getNumChannels(), output.getNumSamples() - latency);
        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            aligned.copyFrom(channel, 0, output, channel, latency, aligned.getNumSamples());
        output = std::move(aligned);
    }

    bool finite = true;
    for (int channel = 0; channel < output.getNumChannels(); ++channel) {
        const auto* const samples = output.getReadPointer(channel);
        finite = finite && std::all_of(samples, samples + output.getNumSamples(), [](float s) { return std::isfinite(s); });
        std::cout << "channel " << channel << " peak " << output.getMagnitude(channel, 0, output.getNumSamples()) << '\n';
    }
    checks.expect(finite, "every output sample is finite");
    if (options.expectBinaural) {
        // The first two channels have to carry sound and the others exact zeros: with --outputs 8,
        // channels 2 to 7 need a peak of 0, not merely a low one.
        for (int channel = 0; channel < output.getNumChannels(); ++channel) {
            const auto peak = output.getMagnitude(channel, 0, output.getNumSamples());
            checks.expect(channel < 2 ? peak > 1.0e-4f : peak == 0.0f,
                          "channel " + std::to_string(channel) + (channel < 2 ? " carries sound" : " is silent"));
        }
    }
    if (!options.referenceFile.empty()) {
        // Another rendering of the same input, such as the engine's own offline renderer: the
        // plug-in must hand the host exactly what the engine makes.
        double referenceRate = 0.0;
        const auto reference = readWav(options.referenceFile, referenceRate);
        const auto comparable = reference.getNumChannels() <= output.getNumChannels() &&
                                reference.getNumSamples() == output.getNumSamples() && referenceRate == sampleRate;
        checks.expect(comparable, "the reference has the output's length and rate");
        float largestDifference = 0.0f;
        // `comparable` guards the loop, since buffers of different sizes would be read out of
        // range. std::max keeps its old value when the difference is NaN; a NaN in the output is
        // counted by the finite check above.
        for (int channel = 0; comparable && channel < reference.getNumChannels(); ++channel)
            for (int sample = 0; sample < reference.getNumSamples(); ++sample)
                largestDifference = std::max(largestDifference,
                                             std::abs(reference.getSample(channel, sample) - output.getSample(channel, sample)));
        std::cout << "largest difference from the reference " << largestDifference << '\n';
        checks.expect(largestDifference <= 1.0e-5f, "the output equals the reference");
    }
    writeWav(options.outputFile, output, sampleRate);
    return checks.exitCode();
}

// A snapshot for comparing an instance before and after a step. Values that show the same text
// count as equal, and parameters sharing a name would share one entry.
std::map<juce::String, juce::String> parameterTexts(juce::AudioPluginInstance& plugin)
{
    std::map<juce::String, juce::String> texts;
    for (auto* const parameter : plugin.getParameters())
        texts[parameter->getName(1024)] = parameter->getCurrentValueAsText();
    return texts;
}

// Saves one instance, then loads the result and damaged forms of it into others. `expected` is
// what the first instance held and `defaults` what a new one starts with; --param makes the two
// differ, so that a load that did nothing would show.
int state(const Options& options)
{
    Checks checks;
    juce::MemoryBlock saved;
    std::map<juce::String, juce::String> expected;
    {
        const auto plugin = loadPlugin(options.bundle, options.sampleRate, options.blockSize);
        for (const auto& [name, text] : options.parameters)
            setParameterText(*plugin, name, text);
        expected = parameterTexts(*plugin);
        plugin->getStateInformation(saved);
    }
    const auto xml = pluginStateXml(saved);
    checks.expect(xml != nullptr && xml->hasTagName("PARAMETERS"), "the plug-in's state is a PARAMETERS document");
    // The checks below edit that document.
    if (xml == nullptr)
        return checks.exitCode();
    std::cout << xml->toString(juce::XmlElement::TextFormat().singleLine()) << '\n';
    const auto* const userData = xml->getChildByName("UserData");
    checks.expect(userData != nullptr && userData->getIntAttribute("oscPort") == 7001, "UserData with oscPort 7001");

    const auto fresh = loadPlugin(options.bundle, options.sampleRate, options.blockSize);
    // Has to be taken before the state is loaded, because the trailer and illegal-value checks
    // compare with it.
    const auto defaults = parameterTexts(*fresh);
    fresh->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    checks.expect(parameterTexts(*fresh) == expected, "a fresh instance takes every value back");

    // Damaged project data must change nothing: bytes that are no state, and a state cut short.
    const auto before = parameterTexts(*fresh);
    // Rebuilding the state from the document leaves JUCE's trailer out, so cutting it in half cuts
    // into the XML itself.
    juce::MemoryBlock componentState;
    juce::AudioProcessor::copyXmlToBinary(*xml, componentState);
    juce::MemoryBlock truncated(componentState.getData(), componentState.getSize() / 2);
    const juce::MemoryBlock garbage("not a state at all", 18);
    for (const auto* damaged : std::array<const juce::MemoryBlock*, 2>{&truncated, &garbage}) {
        const auto host = hostStateWithComponentState(*damaged);
        fresh->setStateInformation(host.getData(), static_cast<int>(host.getSize()));
        checks.expect(parameterTexts(*fresh) == before, "a damaged state changes nothing");
    }

    // JUCE's VST3 wrapper appends a trailer to the plug-in's state: eight zero bytes, a section of
    // its own (the bypass), that section's size as a 64-bit number and "JUCEPrivateData". A trailer
    // whose size does not fit the block is ignored, and so is a section other than the one the
    // wrapper writes: the plug-in's state before them still loads, not bypassed.
    constexpr std::string_view trailerTag = "JUCEPrivateData";
    const auto component = componentStateOf(saved);
    const auto* const componentBytes = static_cast<const char*>(component.getData());
    // Works back from the end. In a state of 1000 bytes the 15-byte tag starts at 985 and the
    // 8-byte size at 977; a size of 40 puts the section at 937 and the zero bytes at 929, with the
    // plug-in's state before them. The std::min calls stop the unsigned subtractions at 0 when the
    // state is shorter than the trailer.
    const auto tagOffset = component.getSize() - std::min(component.getSize(), trailerTag.size());
    const auto sizeOffset = tagOffset - std::min(tagOffset, sizeof(std::uint64_t));
    std::uint64_t sectionSize = 0;
    std::memcpy(&sectionSize, componentBytes + sizeOffset, std::min(component.getSize(), sizeof sectionSize));
    sectionSize = juce::ByteOrder::swapIfBigEndian(sectionSize);
    // The order matters: the first test makes room for the zero bytes, which keeps the subtraction
    // in the second from wrapping and the view of the tag inside the state.
    const bool hasTrailer = sizeOffset >= sizeof(std::uint64_t) && sectionSize <= sizeOffset - sizeof(std::uint64_t) &&
                            std::string_view(componentBytes + tagOffset, trailerTag.size()) == trailerTag;
    checks.expect(hasTrailer, "the component's state ends in JUCE's trailer");
    if (!hasTrailer)
        return checks.exitCode();
    std::vector<juce::MemoryBlock> damagedTrailers;
    // Three sizes that cannot fit: the whole state's, which is more than lies before the size
    // field, then 2^62, and 2^64 - 1, which wraps when more is added and reads as -1 when taken as
    // signed.
    for (const std::uint64_t declaredSize : {static_cast<std::uint64_t>(component.getSize()), std::uint64_t{1} << 62,
                                             ~std::uint64_t{0}}) {
        auto damaged = component;
        const auto littleEndian = juce::ByteOrder::swapIfBigEndian(declaredSize);
        damaged.copyFrom(&littleEndian, static_cast<int>(sizeOffset), sizeof littleEndian);
        damagedTrailers.push_back(damaged);
    }
    {
        // A section whose size fits but which declares two billion properties.
        juce::MemoryOutputStream section;
        section.writeString(juce::String(trailerTag.data(), trailerTag.size()));
        // The string takes 16 bytes with its terminating zero and this number 5, so the section is
        // 21 bytes long and ends where its first property would begin.
        section.writeCompressedInt(0x7fffffff);
        juce::MemoryOutputStream stream;
        // Keeps the plug-in's own state, 929 bytes in the example above, and puts a complete
        // trailer after it: 8 zero bytes, the 21-byte section, its true size and the tag, 981
        // bytes in all.
        stream.write(componentBytes, sizeOffset - sectionSize - sizeof(std::uint64_t));
        stream.writeInt64(0);
        stream.write(section.getData(), section.getDataSize());
        stream.writeInt64(static_cast<juce::int64>(section.getDataSize()));
        stream.write(trailerTag.data(), trailerTag.size());
        damagedTrailers.push_back(stream.getMemoryBlock());
    }
    // Takes the map by value, so the erase works on a copy. The bypass travels in the trailer,
    // which the states below damage or lack, so it cannot be expected to match the saved value.
    const auto withoutBypass = [](std::map<juce::String, juce::String> texts) {
        texts.erase("Bypass");
        return texts;
    };
    for (const auto& damaged : damagedTrailers) {
        // A new instance for each case, so that values left by an earlier load cannot make a
        // failed one look right.
        const auto target = loadPlugin(options.bundle, options.sampleRate, options.blockSize);
        const auto host = hostStateWithComponentState(damaged);
        target->setStateInformation(host.getData(), static_cast<int>(host.getSize()));
        const auto texts = parameterTexts(*target);
        checks.expect(withoutBypass(texts) == withoutBypass(expected) && texts.at("Bypass") == defaults.at("Bypass"),
                      "a state with a damaged trailer still loads, not bypassed");
    }

    // Values no parameter can hold come back as defaults.
    auto illegal = std::make_unique<juce::XmlElement>(*xml);
    // One parameter gets a text for not-a-number and the others a very large number, so a single
    // load tries both kinds. `xml` itself stays as it was, since this edits a copy.
    for (auto* const element : illegal->getChildWithTagNameIterator("PARAM"))
        element->setAttribute("value", element->getStringAttribute("id") == "master_gain" ? "nan" : "1e9");
    juce::MemoryBlock illegalState;
    juce::AudioProcessor::copyXmlToBinary(*illegal, illegalState);
    const auto host = hostStateWithComponentState(illegalState);
    fresh->setStateInformation(host.getData(), static_cast<int>(host.getSize()));
    checks.expect(withoutBypass(parameterTexts(*fresh)) == withoutBypass(defaults),
                  "non-finite and out-of-range values load as defaults");
    return checks.exitCode();
}

// Writes the component's stream without JUCE's wrapping, which is the form restore reads and wraps
// again. An empty stream is an error, the same as a file that cannot be written.
int saveState(const Options& options)
{
    if (options.outputFile.empty())
        throw UsageError("save-state needs --out");
    const auto plugin = loadPlugin(options.bundle, options.sampleRate, options.blockSize);
    for (const auto& [name, text] : options.parameters)
        setParameterText(*plugin, name, text);
    juce::MemoryBlock saved;
    plugin->getStateInformation(saved);
    const auto componentState = componentStateOf(saved);
    if (componentState.isEmpty() || !juce::File(options.outputFile).replaceWithData(componentState.getData(), componentState.getSize()))
        throw std::runtime_error("cannot save the state to " + options.outputFile);
    return 0;
}

// The results are ranked: a sample that is not finite (4) comes before a failed save (1), and only
// after both does it matter whether a parameter changed (0 or 3).
int restore(const Options& options)
{
    juce::MemoryBlock componentState;
    if (options.stateFile.empty() || !juce::File(options.stateFile).loadFileAsData(componentState))
        throw UsageError("restore needs --state with a readable file");
    const auto plugin = loadPlugin(options.bundle, options.sampleRate, options.blockSize);
    const auto before = parameterTexts(*plugin);
    const auto host = hostStateWithComponentState(componentState);
    plugin->setStateInformation(host.getData(), static_cast<int>(host.getSize()));
    // Taken before rendering, so it tells what the load alone did. An intact stream that holds
    // just the default values counts as unchanged too and gives 3.
    const auto changed = parameterTexts(*plugin) != before;

    // The instance must still render and save whatever the stream held.
    plugin->setBusesLayout(layoutFor(12, 2));
    plugin->prepareToPlay(options.sampleRate, options.blockSize);
    // A quarter of a second is a single burst: at 48000 Hz these are 12000 samples with noise on
    // channels 0, 4 and 8 and silence on the others.
    const auto output = renderThroughPlugin(*plugin, testSignal(12, options.sampleRate, 0.25), 2, options.blockSize, nullptr, 0, 0);
    plugin->releaseResources();
    juce::MemoryBlock saved;
    plugin->getStateInformation(saved);
    for (int channel = 0; channel < output.getNumChannels(); ++channel)
        for (const auto sample : std::span(output.getReadPointer(channel), static_cast<std::size_t>(output.getNumSamples())))
            if (!std::isfinite(sample))
                return 4;
    if (componentStateOf(saved).isEmpty())
        return 1;
    return changed ? 0 : 3;
}

int editor(const Options& options)
{
    if (options.instances < 1)
        throw UsageError("--instances takes a count from 1");
    // One second holds each of the four quarters once, so looping it keeps the pattern of bursts;
    // --seconds has no effect here. The temporary buffer lives until runEditorSession returns.
    return runEditorSession({options.bundle, options.instances, options.parameters, options.sampleRate, options.blockSize},
                            testSignal(options.signalChannels == 0 ? 2 : options.signalChannels, options.sampleRate, 1.0));
}

// parse does not know the commands, so an unknown one is found here, after its options were read.
// What a command returns becomes the exit code; what it throws goes to main.
int run(const Options& options)
{
    if (options.command == "scan")
        return scan(options);
    if (options.command == "layouts")
        return layouts(options);
    if (options.command == "render")
        return render(options);
    if (options.command == "state")
        return state(options);
    if (options.command == "save-state")
        return saveState(options);
    if (options.command == "restore")
        return restore(options);
    if (options.command == "editor")
        return editor(options);
    throw UsageError("unknown command " + options.command);
}

} // namespace

} // namespace voskar::vst3host

int main(int argc, char** argv)
{
    // Stands outside the try block so that it outlives the plug-in objects of the command. The
    // thread that makes it becomes JUCE's message thread, on which loadPlugin has to run.
    const juce::ScopedJuceInitialiser_GUI juce;
    try {
        // parse is inside the try block so that its usage errors reach the handlers. The
        // UsageError handler must stay first: the type derives from std::exception, and the
        // general handler would turn it into exit code 1.
        return voskar::vst3host::run(voskar::vst3host::parse(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const voskar::vst3host::UsageError& error) {
        std::cerr << "vst3host: " << error.what() << "\nsee the head of tools/vst3host/vst3host.cpp for the commands\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "vst3host: " << error.what() << '\n';
        return 1;
    }
}
