#include "plugin/PreferenceHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace voskar::halvix {

namespace {

using core::PreferenceDefaults;
using core::Unit;

constexpr const char* rootName = "Preferences";
constexpr const char* valueProperty = "Value";
constexpr const char* metricText = "metric";
constexpr const char* imperialText = "imperial";
constexpr float minimumScaleFactor = 0.5f;
constexpr float maximumScaleFactor = 2.0f;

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

} // namespace

namespace {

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
    const auto root = juce::XmlDocument::parse(file.loadFileAsString());
    const auto* element = root.get();
    const auto scale = readEntry(element, "scaleFactor", readFloat, PreferenceDefaults::scaleFactor);
    set.getScaleFactor().set(std::clamp(scale, minimumScaleFactor, maximumScaleFactor));
    set.getTooltipsEnabled().set(readEntry(element, "tooltipsEnabled", readBool, PreferenceDefaults::tooltipsEnabled));
    set.getRoomViewEnabled().set(readEntry(element, "roomViewEnabled", readBool, PreferenceDefaults::roomViewEnabled));
    set.getLfeLevelEnabled().set(readEntry(element, "lfeLevelEnabled", readBool, PreferenceDefaults::lfeLevelEnabled));
    set.getItdScaleFactor().set(readEntry(element, "itdScaleFactor", readInt, PreferenceDefaults::itdScaleFactor));
    set.getHeadCircumference().set(readEntry(element, "headCircumference", readFloat, PreferenceDefaults::headCircumference));
    set.getIntertragusDistance().set(
        readEntry(element, "intertragusDistance", readFloat, PreferenceDefaults::intertragusDistance));
    set.getUnitChoice().set(readEntry(element, "unitChoice", readUnit, PreferenceDefaults::unitChoice));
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
