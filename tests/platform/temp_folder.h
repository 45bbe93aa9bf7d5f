// A fresh folder per test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace oxa::testing {

// Each test gets its own folder under the system temp directory, named after its suite and test.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("oxa_platform_") + info->test_suite_name() + "_" + info->name());
    // Leftovers from an earlier run of the same test are cleared before the folder is created.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // An empty name gives the folder itself.
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Yields an empty string when the file cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteAll(const std::string& path, const std::string& text) {
    // Binary mode writes the text unchanged, so CRLF and LF stay exactly as given.
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace oxa::testing
