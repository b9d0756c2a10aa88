#pragma once

#include <filesystem>

#include <juce_data_structures/juce_data_structures.h>

#include "plugin/PersistentPropertySet.h"

namespace voskar::halvix {

namespace core {

// The per-user preferences file.
class IPreferenceHandler {
public:
    virtual ~IPreferenceHandler() = default;
    // True when the path names an existing file (a folder of that name does not count).
    virtual bool exists() const = 0;
    // Creates every missing folder on the path and an empty file; does nothing when the path exists.
    virtual void createDirectory() const = 0;
    // Stores every entry of the file in its cell; a missing, unreadable or non-finite entry takes
    // the key's default, and a value outside what the settings page lets the user enter is
    // clamped into that range. A file that cannot be read at all (no regular file, too large, no
    // well-formed XML) gives every key its default and is kept beside the path under another
    // name, so that the next save does not overwrite it.
    virtual void load(IPersistentPropertySet& set) const = 0;
    // Replaces the file whole with the eight values. A failure is not reported.
    virtual void save(const IPersistentPropertySet& set) const = 0;
};

} // namespace core

// Reads and writes "preferences.xml": a tree "Preferences" with one child per key holding its
// value in the property "Value", as JUCE writes a value tree as XML (CR LF line ends). Holds no
// state but its path, so all plug-in instances of the module share one.
class PreferenceHandler final : public core::IPreferenceHandler {
public:
    explicit PreferenceHandler(const std::filesystem::path& file);

    bool exists() const override;
    void createDirectory() const override;
    void load(core::IPersistentPropertySet& set) const override;
    void save(const core::IPersistentPropertySet& set) const override;

private:
    juce::File file;
};

// The user's preferences file: under APPDATA on Windows, under $XDG_CONFIG_HOME (by default
// ~/.config) on Linux, in the folder "Virelan/OVRA", named "preferences.xml".
std::filesystem::path getPreferencesFilePath();

// The module's one handler of the user's preferences file, made by the first caller (thread-safe)
// and destroyed when the module is unloaded.
core::IPreferenceHandler& getSharedPreferenceHandler();

} // namespace voskar::halvix
