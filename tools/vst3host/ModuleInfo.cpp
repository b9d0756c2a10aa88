/*
 * Opens a bundle's shared library directly, without JUCE's plug-in hosting, and copies what its
 * VST3 factory says into plain structs. readModuleInfo keeps to a fixed order: ModuleEntry, the
 * factory calls, release of the factory interfaces, ModuleExit. The strings are copied into the
 * result, so it stays valid after the library closes on return.
 */
#include "tools/vst3host/ModuleInfo.h"

#include <array>
#include <stdexcept>

#include <juce_core/juce_core.h>
#include <pluginterfaces/base/ipluginbase.h>

namespace voskar::vst3host {

namespace {

using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();
using GetFactoryFunction = Steinberg::IPluginFactory* (*)();

constexpr std::array<const char*, 5> knownExports{"GetPluginFactory", "ModuleEntry", "ModuleExit", "InitDll", "ExitDll"};

// A byte of 5 gives "05", so the length is fixed at two digits a byte. The cast to unsigned char
// keeps a byte such as 0xe8 from being sign-extended into a longer number.
std::string hexDigits(const Steinberg::TUID& id)
{
    std::string text;
    for (const auto byte : id)
        text += juce::String::toHexString(static_cast<unsigned char>(byte)).paddedLeft('0', 2).toStdString();
    return text;
}

// For "/p/Foo.vst3" this is "/p/Foo.vst3/Contents/x86_64-linux/Foo.so".
juce::File moduleFile(const std::string& bundlePath)
{
    const juce::File bundle{bundlePath};
    return bundle.getChildFile("Contents")
        .getChildFile("x86_64-linux")
        .getChildFile(bundle.getFileNameWithoutExtension() + ".so");
}

} // namespace

ModuleInfo readModuleInfo(const std::string& bundlePath)
{
    const auto file = moduleFile(bundlePath);
    juce::DynamicLibrary library;
    if (!library.open(file.getFullPathName()))
        throw std::runtime_error("cannot load " + file.getFullPathName().toStdString());

    ModuleInfo info;
    for (const auto* name : knownExports)
        if (library.getFunction(name) != nullptr)
            info.exports.emplace_back(name);

    const auto moduleEntry = reinterpret_cast<ModuleEntryFunction>(library.getFunction("ModuleEntry"));
    const auto moduleExit = reinterpret_cast<ModuleExitFunction>(library.getFunction("ModuleExit"));
    const auto getFactory = reinterpret_cast<GetFactoryFunction>(library.getFunction("GetPluginFactory"));
    if (getFactory == nullptr)
        throw std::runtime_error("no GetPluginFactory in " + file.getFullPathName().toStdString());
    // A module without ModuleEntry is accepted; one whose ModuleEntry returns false is not.
    if (moduleEntry != nullptr && !moduleEntry(library.getNativeHandle()))
        throw std::runtime_error("ModuleEntry failed");

    auto* const factory = getFactory();
    if (factory == nullptr)
        throw std::runtime_error("GetPluginFactory gave no factory");

    Steinberg::PFactoryInfo factoryInfo{};
    factory->getFactoryInfo(&factoryInfo);
    info.vendor = factoryInfo.vendor;

    // Stays null when the factory lacks this newer interface; the loop then falls back to
    // getClassInfo.
    Steinberg::IPluginFactory2* factory2 = nullptr;
    factory->queryInterface(Steinberg::IPluginFactory2_iid, reinterpret_cast<void**>(&factory2));
    for (Steinberg::int32 index = 0; index < factory->countClasses(); ++index) {
        FactoryClass entry;
        Steinberg::PClassInfo2 classInfo2{};
        Steinberg::PClassInfo classInfo{};
        if (factory2 != nullptr && factory2->getClassInfo2(index, &classInfo2) == Steinberg::kResultOk) {
            entry = {classInfo2.name,           classInfo2.category,    classInfo2.subCategories,
                     classInfo2.vendor,         classInfo2.version,     classInfo2.sdkVersion,
                     hexDigits(classInfo2.cid), classInfo2.cardinality, classInfo2.classFlags};
        } else if (factory->getClassInfo(index, &classInfo) == Steinberg::kResultOk) {
            // PClassInfo has no sub-categories, vendor, versions or flags, so those members keep
            // their defaults.
            entry.name = classInfo.name;
            entry.category = classInfo.category;
            entry.classId = hexDigits(classInfo.cid);
            entry.cardinality = classInfo.cardinality;
        }
        // Added even when both queries failed, so the list has one entry for each index the
        // factory counts.
        info.classes.push_back(entry);
    }
    if (factory2 != nullptr)
        factory2->release();
    factory->release();
    if (moduleExit != nullptr)
        moduleExit();
    return info;
}

} // namespace voskar::vst3host
