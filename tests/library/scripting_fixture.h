// Hooks run in-process with every function group registered, and a temporary game folder
// for what they write (the error log among it).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "library/scene_functions.h"
#include "scene/db.h"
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
    scripting_ = std::make_unique<Scripting>(AllFunctionGroups());
  }
  void TearDown() override {
    scripting_.reset();
    GetScriptEnv() = ScriptEnv();
    std::filesystem::remove_all(folder_);
  }
  // Lends the interpreters to a root, whose elements then run their hooks on them.
  void UseScripting(TOxaDB& root) { root.Context().hook_runner = &scripting_->Runner(); }
  std::filesystem::path folder_;
  std::unique_ptr<Scripting> scripting_;
};

}  // namespace oxa::testing
