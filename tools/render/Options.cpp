/*
 * Parses "--name value" pairs and bare flags once, in the constructor, and answers lookups from
 * the stored text. The other lookups all go through the first get, which marks a name as used.
 * Call unusedNames after the last lookup, since it lists whatever was given but not yet asked for.
 */
#include "tools/render/Options.h"

#include <algorithm>
#include <stdexcept>

namespace voskar::tools {

Options::Options(int argc, char** argv, const std::vector<std::string>& flagNames)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0)
            throw std::invalid_argument("unexpected argument " + argument);
        const auto name = argument.substr(2);
        const bool isFlag = std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end();
        if (isFlag) {
            values_[name] = "1";
        } else {
            if (i + 1 >= argc)
                throw std::invalid_argument("missing value after " + argument);
            // The next argument is taken whatever it looks like, so "--gain -6" stores "-6". A
            // repeated name keeps its last value.
            values_[name] = argv[++i];
        }
        used_[name] = false;
    }
}

std::optional<std::string> Options::get(const std::string& name)
{
    const auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    used_[name] = true;
    return it->second;
}

std::string Options::get(const std::string& name, const std::string& fallback)
{
    return get(name).value_or(fallback);
}

double Options::getNumber(const std::string& name, double fallback)
{
    const auto text = get(name);
    if (!text)
        return fallback;
    std::size_t consumed = 0;
    const double value = std::stod(*text, &consumed);
    // stod stops at the first character it cannot use: "48k" consumes 2 of 3 characters and is
    // rejected here. Text with no leading number makes stod itself throw.
    if (consumed != text->size())
        throw std::invalid_argument("--" + name + " needs a number, not " + *text);
    return value;
}

bool Options::hasFlag(const std::string& name)
{
    return get(name).has_value();
}

std::vector<std::string> Options::unusedNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, used] : used_)
        if (!used)
            names.push_back(name);
    return names;
}

} // namespace voskar::tools
