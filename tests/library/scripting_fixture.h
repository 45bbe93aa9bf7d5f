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

namespace oxa::testing {

class ScriptingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("oxa_hooks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    scripting_.reset();
    std::filesystem::remove_all(folder_);
  }
  // Makes interpreters for the root's game and lends them to it, whose elements then run
  // their hooks on them; the game writes its log into the temporary folder.
  void UseScripting(TOxaDB& root) {
    root.Context().script.game_folder = folder_.string() + "/";
    scripting_ = std::make_unique<Scripting>(AllFunctionGroups(), root.Context().script);
    root.Context().hook_runner = &scripting_->Runner();
  }
  std::filesystem::path folder_;
  std::unique_ptr<Scripting> scripting_;
};

}  // namespace oxa::testing
