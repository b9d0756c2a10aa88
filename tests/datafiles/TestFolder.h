/*
 * Makes a directory with a unique name in the constructor, lets a test put byte fixtures into it,
 * and deletes the whole tree in the destructor, so the paths it hands out are good only while the
 * object lives.
 */
#pragma once

#include "tools/datgen/DatFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder per test under the system's temporary folder, removed again at the end.
class TestFolder final {
public:
    TestFolder()
    {
        // The process id keeps test processes running side by side apart, and the counter
        // separates two folders made within one test.
        static std::atomic<int> counter{0};
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "datafiles";
        path_ = std::filesystem::temp_directory_path() /
                ("ovra-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder()
    {
        // With an error_code a failed removal is ignored; the throwing overload would end the
        // program from inside a destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& name, const voskar::datgen::Bytes& bytes) const
    {
        const auto file = path_ / name;
        voskar::datgen::writeFile(file, bytes);
        return file;
    }

private:
    std::filesystem::path path_;
};
