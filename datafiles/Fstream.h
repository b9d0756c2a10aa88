#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace voskar::voskserial {

// Open modes and seek directions of Ifstream as integers. The stream maps each one to the
// standard library's flags itself; other values put the stream in its fail state.
inline constexpr int openModeInput = 1;
inline constexpr int openModeBinary = 32;
inline constexpr int seekBegin = 0;
inline constexpr int seekCurrent = 1;
inline constexpr int seekEnd = 2;

// A byte stream over one data file, opened for reading only.
class Ifstream {
public:
    virtual ~Ifstream() = default;
    // Only regular files open; a missing file or a folder leaves the stream failed.
    virtual void open(const std::filesystem::path& path, int mode) = 0;
    virtual void close() = 0;
    virtual bool good() const = 0;
    virtual bool is_open() const = 0;
    virtual void seekg(std::int64_t offset, int direction) = 0;
    virtual void seekg(std::int64_t position) = 0;
    virtual void read(char* buffer, std::int64_t count) = 0;
    // The current byte offset, or -1 when the stream has failed.
    virtual std::int64_t tellg() = 0;
};

class fstream final : public Ifstream {
public:
    void open(const std::filesystem::path& path, int mode) override;
    void close() override;
    bool good() const override;
    bool is_open() const override;
    void seekg(std::int64_t offset, int direction) override;
    void seekg(std::int64_t position) override;
    void read(char* buffer, std::int64_t count) override;
    std::int64_t tellg() override;

private:
    std::ifstream stream_;
};

} // namespace voskar::voskserial
