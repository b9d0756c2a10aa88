#pragma once

#include <string>
#include <vector>

// What a VST3 module tells a host before any plug-in object exists: its exports and the class
// list of its plug-in factory, read through the VST3 interfaces themselves.
namespace voskar::vst3host {

struct FactoryClass {
    std::string name;
    std::string category;
    std::string subCategories;
    std::string vendor;
    std::string version;
    std::string sdkVersion;
    // The 16 bytes of the class id as 32 hex digits.
    std::string classId;
    int cardinality = 0;
    unsigned classFlags = 0;
};

struct ModuleInfo {
    std::vector<std::string> exports;
    std::string vendor;
    std::vector<FactoryClass> classes;
};

// Loads the module of a bundle ("<bundle>/Contents/x86_64-linux/<name>.so"), calls ModuleEntry,
// reads the factory and calls ModuleExit. Throws std::runtime_error when the module cannot be
// loaded or has no factory.
ModuleInfo readModuleInfo(const std::string& bundlePath);

} // namespace voskar::vst3host
