#include "plugin/PreferenceHandler.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plugin/CheckedXml.h"
#include "plugin/HeadMeasurementPresenters.h"
#include "plugin/UiScaleSynchronizer.h"

namespace voskar::halvix {

namespace {

using core::PreferenceDefaults;
using core::Unit;

constexpr const char* rootName = "Preferences";
constexpr const char* valueProperty = "Value";
constexpr const char* metricText = "metric";
constexpr const char* imperialText = "imperial";

// The text after leading blanks and one leading '+', which the number parsers do not take.
std::string_view numberStart(const std::string& text)
{
    std::string_view view = text;
    const auto first = view.find_first_not_of(" \t\r\n");
    view.remove_prefix(std::min(first, view.size()));
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    return view;
}

// The finite decimal number the text begins with.
std::optional<float> readFloat(const std::string& text)
{
    const auto view = numberStart(text);
    double value = 0.0;
    const auto result = std::from_chars(view.data(), view.data() + view.size(), value, std::chars_format::general);
    if (result.ec != std::errc{} || !std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

// The decimal integer the text begins with.
std::optional<int> readInt(const std::string& text)
{
    const auto view = numberStart(text);
    int value = 0;
    if (std::from_chars(view.data(), view.data() + view.size(), value).ec != std::errc{})
        return std::nullopt;
    return value;
}

// "true" and "yes" (any case, blanks around) or a non-zero integer are true; "false", "no" and 0
// are false.
std::optional<bool> readBool(const std::string& text)
{
    const auto word = juce::String(text).trim();
    if (word.equalsIgnoreCase("true") || word.equalsIgnoreCase("yes"))
        return true;
    if (word.equalsIgnoreCase("false") || word.equalsIgnoreCase("no"))
        return false;
    if (const auto number = readInt(text))
        return *number != 0;
    return std::nullopt;
}

std::optional<Unit> readUnit(const std::string& text)
{
    if (text == metricText)
        return Unit::metric;
    if (text == imperialText)
        return Unit::imperial;
    return std::nullopt;
}

// The "Value" of the first child with this name; nothing when the child or its value is missing.
std::optional<std::string> findValue(const juce::XmlElement* root, const char* key)
{
    const auto* child = root != nullptr ? root->getChildByName(key) : nullptr;
    if (child == nullptr || !child->hasAttribute(valueProperty))
        return std::nullopt;
    return child->getStringAttribute(valueProperty).toStdString();
}

template <typename T, typename Reader>
T readEntry(const juce::XmlElement* root, const char* key, Reader reader, T defaultValue)
{
    const auto text = findValue(root, key);
    if (!text)
        return defaultValue;
    return reader(*text).value_or(defaultValue);
}

juce::ValueTree makeEntry(const char* key, const juce::var& value)
{
    juce::ValueTree entry(key);
    entry.setProperty(valueProperty, value, nullptr);
    return entry;
}

// Closes a file descriptor when it goes out of scope.
class FileDescriptor final {
public:
    explicit FileDescriptor(int descriptor) : descriptor(descriptor) {}
    ~FileDescriptor()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor; }

private:
    int descriptor;
};

// The whole file, when the path names a regular file of at most the size the XML check takes;
// nothing otherwise. Opened without blocking, so that a FIFO at the path is refused rather than
// waited on and a device such as /dev/zero is never read.
std::optional<std::string> readRegularFile(const juce::File& file)
{
    const auto path = file.getFullPathName().toStdString();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const FileDescriptor input(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Checked again on what was opened, in case the path changed in between.
    if (input.get() < 0 || ::fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > core::maximumXmlTextBytes)
        return std::nullopt;
    // One byte more than allowed, to see a file that grew past the limit since fstat.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t length = 0;
    while (length < bytes.size()) {
        const auto count = ::read(input.get(), bytes.data() + length, bytes.size() - length);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        length += static_cast<std::size_t>(count);
    }
    if (length > static_cast<std::size_t>(status.st_size))
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

// Keeps a file that cannot be read beside it under another name, so that the defaults saved next
// never overwrite what the user had. Renamed, never copied: copying a FIFO would block.
void keepAside(const juce::File& file)
{
    const auto kept = file.getSiblingFile(file.getFileNameWithoutExtension() + "-unreadable" + file.getFileExtension())
                          .getNonexistentSibling();
    std::error_code error;
    std::filesystem::rename(file.getFullPathName().toStdString(), kept.getFullPathName().toStdString(), error);
}

// JUCE files need absolute paths; a relative one resolves against the working folder.
juce::File toJuceFile(const std::filesystem::path& path)
{
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    return juce::File(juce::String::fromUTF8(reinterpret_cast<const char*>(absolute.u8string().c_str())));
}

} // namespace

PreferenceHandler::PreferenceHandler(const std::filesystem::path& file) : file(toJuceFile(file)) {}

bool PreferenceHandler::exists() const
{
    return file.existsAsFile();
}

void PreferenceHandler::createDirectory() const
{
    if (!file.exists())
        static_cast<void>(file.create()); // a failure shows up as a missing file at the next start
}

void PreferenceHandler::load(core::IPersistentPropertySet& set) const
{
    const auto text = readRegularFile(file);
    const auto root = text ? core::parseCheckedXml(*text) : nullptr;
    // An empty file holds nothing worth keeping: it is what createDirectory leaves.
    if (root == nullptr && !(text && text->empty()))
        keepAside(file);
    const auto* element = root.get();
    const auto unit = readEntry(element, "unitChoice", readUnit, PreferenceDefaults::unitChoice);
    // The lengths are stored in the unit of the file, so their bounds are too.
    const auto lengthFactor = unit == Unit::imperial ? core::inchesPerCentimetre : 1.0f;
    const auto readLength = [&](const char* key, float defaultLength, float minimumCm, float maximumCm) {
        const auto length = readEntry(element, key, readFloat, defaultLength);
        return std::clamp(length, minimumCm * lengthFactor, maximumCm * lengthFactor);
    };
    const auto scale = readEntry(element, "scaleFactor", readFloat, PreferenceDefaults::scaleFactor);
    set.getScaleFactor().set(std::clamp(scale, core::minimumScale, core::maximumScale));
    set.getTooltipsEnabled().set(readEntry(element, "tooltipsEnabled", readBool, PreferenceDefaults::tooltipsEnabled));
    set.getRoomViewEnabled().set(readEntry(element, "roomViewEnabled", readBool, PreferenceDefaults::roomViewEnabled));
    set.getLfeLevelEnabled().set(readEntry(element, "lfeLevelEnabled", readBool, PreferenceDefaults::lfeLevelEnabled));
    const auto itdScale = readEntry(element, "itdScaleFactor", readInt, PreferenceDefaults::itdScaleFactor);
    set.getItdScaleFactor().set(std::clamp(itdScale, core::minimumItdScaleFactor, core::maximumItdScaleFactor));
    set.getHeadCircumference().set(readLength("headCircumference", PreferenceDefaults::headCircumference,
                                              core::minimumHeadCircumferenceCm, core::maximumHeadCircumferenceCm));
    set.getIntertragusDistance().set(readLength("intertragusDistance", PreferenceDefaults::intertragusDistance,
                                                core::minimumIntertragusDistanceCm, core::maximumIntertragusDistanceCm));
    set.getUnitChoice().set(unit);
}

void PreferenceHandler::save(const core::IPersistentPropertySet& set) const
{
    // JUCE would delete an empty folder standing at the path to put the file there.
    if (file.isDirectory())
        return;
    juce::ValueTree tree(rootName);
    tree.appendChild(makeEntry("scaleFactor", static_cast<double>(set.getScaleFactor().get())), nullptr);
    tree.appendChild(makeEntry("tooltipsEnabled", set.getTooltipsEnabled().get()), nullptr);
    tree.appendChild(makeEntry("roomViewEnabled", set.getRoomViewEnabled().get()), nullptr);
    tree.appendChild(makeEntry("lfeLevelEnabled", set.getLfeLevelEnabled().get()), nullptr);
    tree.appendChild(makeEntry("itdScaleFactor", set.getItdScaleFactor().get()), nullptr);
    tree.appendChild(makeEntry("headCircumference", static_cast<double>(set.getHeadCircumference().get())), nullptr);
    tree.appendChild(makeEntry("intertragusDistance", static_cast<double>(set.getIntertragusDistance().get())), nullptr);
    tree.appendChild(makeEntry("unitChoice", set.getUnitChoice().get() == Unit::metric ? metricText : imperialText), nullptr);
    // Written to a temporary file beside it that then takes its place; a failure leaves the old file.
    static_cast<void>(file.replaceWithText(tree.createXml()->toString(), false, false, "\r\n"));
}

std::filesystem::path getPreferencesFilePath()
{
    const std::filesystem::path relativePath = std::filesystem::path("Virelan") / "OVRA" / "preferences.xml";
#ifdef _WIN32
    // Without APPDATA the path stays relative and resolves against the working folder.
    const char* appData = std::getenv("APPDATA");
    return appData != nullptr ? std::filesystem::path(appData) / relativePath : relativePath;
#else
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && std::filesystem::path(configHome).is_absolute())
        return std::filesystem::path(configHome) / relativePath;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config" / relativePath;
    return relativePath;
#endif
}

core::IPreferenceHandler& getSharedPreferenceHandler()
{
    static PreferenceHandler handler(getPreferencesFilePath());
    return handler;
}

} // namespace voskar::halvix
