#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace voskar::tools {

// "--name value" pairs and bare "--flag"s of a command line. Unknown names are reported by
// the caller through unusedNames().
class Options final {
public:
    Options(int argc, char** argv, const std::vector<std::string>& flagNames);

    std::optional<std::string> get(const std::string& name);
    std::string get(const std::string& name, const std::string& fallback);
    double getNumber(const std::string& name, double fallback);
    bool hasFlag(const std::string& name);
    std::vector<std::string> unusedNames() const;

private:
    std::map<std::string, std::string> values_;
    std::map<std::string, bool> used_;
};

} // namespace voskar::tools
