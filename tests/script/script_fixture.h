/*
 * Each test gets a TPasCalc whose game folder is a fresh temporary directory, which is removed
 * again on teardown. Run clears the variables, prepares the source and runs it. Var and Text then
 * read the resulting local variables. WriteFile puts files into that folder for USES and INCLUDE,
 * and LogLines reads the error log "oxa.err" back from it.
 */
#pragma once
// Test fixture: an interpreter whose error log goes to a private folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/pas_calc.h"

namespace oxa::test {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent tests apart. Removing the folder first drops
    // leftovers from an earlier crash.
    folder_ = std::filesystem::temp_directory_path() /
              ("oxa_script_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    calc.State().game_folder = folder_.string() + "/";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Prepares and runs source on a fresh variable list.
  bool Run(const std::string& source) {
    calc.Variables().Clear();
    std::string prepared = calc.Prepare(source);
    // A preparation error skips the run and leaves its message and code on calc.
    if (calc.ErrorCode() != 0) return false;
    return calc.Run(prepared);
  }

  Value Var(const std::string& name) {
    TVar v;
    // A missing variable reads as Empty instead of failing the test here.
    if (!calc.Variables().FetchLocal(name, v)) return Value::Empty();
    return v.value;
  }
  std::string Text(const std::string& name) { return ToText(Var(name)); }

  std::string LogText() {
    std::ifstream in(folder_ / "oxa.err", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::string all = LogText();
    size_t p = 0;
    // Only lines ended by CRLF are collected; an unterminated tail is dropped.
    while (true) {
      size_t e = all.find("\r\n", p);
      if (e == std::string::npos) break;
      lines.push_back(all.substr(p, e - p));
      p = e + 2;
    }
    return lines;
  }
  void WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / name, std::ios::binary) << content;
  }

  std::filesystem::path folder_;
  TPasCalc calc;
};

}  // namespace oxa::test
