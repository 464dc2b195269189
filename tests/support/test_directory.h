// A fresh, empty folder per test, so that tests running side by side never share files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::string FreshTestDirectory() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("tavrik-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return directory.string();
}
