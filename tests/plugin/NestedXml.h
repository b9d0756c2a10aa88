#pragma once

#include <string>

namespace voskar::halvix::test {

// Elements nested `depth` deep: the shape that overflows the stack of a recursive XML parser.
inline std::string nestedElements(int depth)
{
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += "<e>";
    for (int level = 0; level < depth; ++level)
        text += "</e>";
    return text;
}

} // namespace voskar::halvix::test
