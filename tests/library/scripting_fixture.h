// Hooks run in-process with every function group registered, and a temporary game folder
// for what they write (the error log among it).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "library/scene_functions.h"
#include "scene/scripting.h"
#include "script/script_env.h"

namespace oxa::testing {

class ScriptingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("oxa_hooks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    GetScriptEnv() = ScriptEnv();
    GetScriptEnv().game_folder = folder_.string() + "/";
    StartScripting(AllFunctionGroups());
  }
  void TearDown() override {
    StopScripting();
    GetScriptEnv() = ScriptEnv();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

}  // namespace oxa::testing
