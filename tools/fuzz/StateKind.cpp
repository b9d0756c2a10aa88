/*
 * Damages a saved plug-in state and has the test host restore it, taking the verdict from the
 * host's exit code. prepare() sets up the environment, has the host save one state and splits it
 * into XML text and trailer. makeCase() damages either the whole state or one part, rebuilding the
 * rest so that it stays well formed, and run() hands the result to the host as a file. The host
 * programs inherit the environment set in prepare(), so that call must precede every run.
 */
#include "tools/datgen/DataFolder.h"
#include "tools/fuzz/Kind.h"
#include "tools/fuzz/Programs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// Plug-in states restored into a fresh instance through the VST3 interface, by our test host:
// the component's stream is our binary-XML state followed by JUCE's private-data trailer.
namespace voskar::fuzz {

namespace {

// JUCE's binary XML: a magic number, the text's length and the text with its terminator.
constexpr std::uint32_t binaryXmlMagic = 0x21324356;
constexpr std::size_t binaryXmlHeader = 8;

// The caller must make sure that four bytes follow from `at`; nothing is checked here.
std::uint32_t littleEndian32(const Bytes& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) | (std::uint32_t{bytes[at + 2]} << 16) |
           (std::uint32_t{bytes[at + 3]} << 24);
}

void putLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// The length word leaves out the terminator, which is the last byte of the zero fill: a text of
// 100 bytes gives 109 bytes with 100 stored at offset 4.
Bytes binaryXml(const std::string& text)
{
    Bytes bytes(binaryXmlHeader + text.size() + 1, 0);
    putLittleEndian32(bytes, 0, binaryXmlMagic);
    putLittleEndian32(bytes, 4, static_cast<std::uint32_t>(text.size()));
    std::copy(text.begin(), text.end(), bytes.begin() + binaryXmlHeader);
    return bytes;
}

// The text with the first occurrence of `from` replaced; unchanged when there is none.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    if (const auto at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class StateKind final : public IKind {
public:
    explicit StateKind(StateOptions options) : options_(std::move(options)) {}

    void prepare(const std::filesystem::path& workFolder) override
    {
        // A machine of its own: the tiny data folder, and preferences nobody else reads.
        const auto machine = workFolder / "machine";
        // The folder and both variables must be in place before the host starts, because a child
        // process gets its environment at that moment.
        datgen::writeDataFolder(machine / "share" / "Virelan" / "OVRA", datgen::tinyDataFolder());
        setenv("XDG_DATA_DIRS", (machine / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (machine / "config").c_str(), 1);

        const auto validPath = workFolder / "valid.state";
        const auto code = runProgram(options_.vst3host, {"save-state", options_.bundle.string(), "--out", validPath.string(),
                                                         "--param", "Setup=7.1.4", "--param", "Master Gain=-3", "--param",
                                                         "Channel 3 State=Mute", "--param", "Yaw=30"},
                                     true);
        if (code != 0)
            throw std::runtime_error("the test host cannot save a state of " + options_.bundle.string());
        valid_ = readBytes(validPath);
        // The size is tested first: more than eight bytes means that the words at 0 and 4 can both
        // be read.
        if (valid_.size() <= binaryXmlHeader || littleEndian32(valid_, 0) != binaryXmlMagic)
            throw std::runtime_error("the saved state is not binary XML");
        // With a length of 100 the text is bytes 8 to 107, the terminator is byte 108 and the
        // trailer starts at 109. An empty trailer passes the check.
        const auto textLength = littleEndian32(valid_, 4);
        if (binaryXmlHeader + textLength + 1 > valid_.size())
            throw std::runtime_error("the saved state is cut short");
        text_.assign(valid_.begin() + binaryXmlHeader, valid_.begin() + static_cast<std::ptrdiff_t>(binaryXmlHeader + textLength));
        trailer_.assign(valid_.begin() + static_cast<std::ptrdiff_t>(binaryXmlHeader + textLength + 1), valid_.end());
    }

    Case makeCase(Random& random) const override
    {
        // Puts the undamaged trailer back behind a rebuilt XML part, so that a case tests the XML
        // alone.
        const auto withTrailer = [&](Bytes state) {
            state.insert(state.end(), trailer_.begin(), trailer_.end());
            return state;
        };
        // Bit flips have two of the ten numbers, so they come up twice as often as any other case.
        switch (pick(random, 0, 9)) {
        case 0:
            return {"truncated", {truncated(valid_, random)}};
        case 1:
        case 2:
            return {"bit flips", {withFlippedBits(valid_, random)}};
        case 3: {
            // Nested elements deep enough to overflow a recursive parser's stack.
            const auto depth = pick(random, 1000, 10000);
            // Opened and closed equally often, so the XML stays well formed and depth is its only
            // oddity; 10000 levels add 70000 bytes.
            std::string nested;
            for (std::size_t level = 0; level < depth; ++level)
                nested += "<a>";
            for (std::size_t level = 0; level < depth; ++level)
                nested += "</a>";
            return {"deep nesting", {withTrailer(binaryXml(replaced(text_, "</PARAMETERS>", nested + "</PARAMETERS>")))}};
        }
        case 4: {
            // Only the length word changes. Read as a signed 32-bit number, the first value is the
            // largest possible and the second is -16.
            auto state = valid_;
            putLittleEndian32(state, 4, pick(random, 0, 1) == 0 ? 0x7fffffffu : 0xfffffff0u);
            return {"huge declared size", {state}};
        }
        case 5:
            // The bytes go in front of the first value, whose old text stays behind them.
            return {"invalid UTF-8", {withTrailer(binaryXml(replaced(text_, "value=\"", "value=\"" + invalidUtf8(random, 64))))}};
        case 6: {
            // The trailer alone damaged: JUCE's wrapper reads it before our code sees the state.
            auto trailer = trailer_;
            auto damagedTrailer = damaged(trailer, random);
            auto state = binaryXml(text_);
            state.insert(state.end(), damagedTrailer.begin(), damagedTrailer.end());
            return {"damaged private-data trailer", {state}};
        }
        case 7: {
            static const char* const types[] = {"abc", "", "true", "0x10", "[1,2]", "1,5"};
            // The added attribute takes up the old value and its closing quote, so the XML stays
            // well formed: value="0.5" becomes value="abc" x="0.5".
            return {"wrong type", {withTrailer(binaryXml(replaced(text_, "value=\"", std::string("value=\"") +
                                                                                 types[pick(random, 0, std::size(types) - 1)] +
                                                                                 "\" x=\"")))}};
        }
        case 8: {
            static const char* const values[] = {"1e30", "-1e30", "nan", "inf", "-2147483648", "99999999999", "-1"};
            const auto value = values[pick(random, 0, std::size(values) - 1)];
            // Aims at the port or at the first parameter value, with y taking up the old value as
            // x does above. A text without the target stays unchanged.
            const auto target = pick(random, 0, 1) == 0 ? std::string("oscPort=\"") : std::string("value=\"");
            return {"out-of-range value", {withTrailer(binaryXml(replaced(text_, target, target + value + "\" y=\"")))}};
        }
        default:
            return {"damaged", {damaged(valid_, random)}};
        }
    }

    RunResult run(const Case& fuzzCase, const std::filesystem::path& runFolder) const override
    {
        const auto statePath = runFolder / "state.bin";
        writeBytes(statePath, fuzzCase.inputs.front());
        // The codes 0, 3 and 4 are an agreement with the host. Any other result counts as failed,
        // including 127 for a host that cannot be executed and -1 for one killed by a signal.
        switch (runProgram(options_.vst3host, {"restore", options_.bundle.string(), "--state", statePath.string()})) {
        case 0:
            return RunResult::accepted;
        case 3:
            return RunResult::rejected;
        case 4:
            return RunResult::nonFinite;
        default:
            return RunResult::failed;
        }
    }

private:
    StateOptions options_;
    // The whole saved state, for damage that may hit any byte; the text and trailer below are its
    // two parts without header and terminator.
    Bytes valid_;
    std::string text_;
    Bytes trailer_;
};

} // namespace

std::unique_ptr<IKind> makeStateKind(const StateOptions& options)
{
    return std::make_unique<StateKind>(options);
}

} // namespace voskar::fuzz
