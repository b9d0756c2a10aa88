/*
 * Moves whole files and strings in and out of the byte vectors that the fuzz kinds damage, with
 * stream failures reported as exceptions.
 */
#include "tools/fuzz/Kind.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace voskar::fuzz {

Bytes readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    // Stream buffer iterators take every byte, including whitespace, and an empty file gives an
    // empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // Truncation keeps a longer earlier file from leaving its tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

} // namespace voskar::fuzz
