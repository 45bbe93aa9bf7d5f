// A headless player built around a game given in text form, with a hook
// runner that records which events ran at which tick.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "media/archive.h"
#include "media/image_manager.h"
#include "scene/db.h"
#include "scene/oxt_format.h"
#include "shell/display.h"
#include "shell/form_main.h"

namespace oxa::testing {

struct HookCall {
  std::string element;
  std::string event;
  int tick;
};

class RecordingRunner : public HookRunner {
 public:
  int tick = 0;
  std::vector<HookCall> calls;
  void RunHook(TOxaElement& e, Hook, std::string_view event, bool) override {
    calls.push_back({e.id, std::string(event), tick});
  }
  std::string PrepareHook(TOxaElement&, const std::string& source) override { return source; }
  // First tick at which element ran event; -1 if never.
  int TickOf(const std::string& element, const std::string& event) const {
    for (const auto& c : calls) {
      if (c.element == element && c.event == event) return c.tick;
    }
    return -1;
  }
};

// Builds the game given in text form into `path`; false (with a test
// failure) when the text does not build.
inline bool WriteGameFile(const std::filesystem::path& path, const std::string& oxt) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(BuildGameFile(oxt, bytes, error)) << error;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return error.empty();
}

class PlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("oxa_shell_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    form.reset();
    std::filesystem::remove_all(dir_);
  }
  void Start(const std::string& oxt) {
    const auto path = dir_ / "game.oxf";
    ASSERT_TRUE(WriteGameFile(path, oxt));
    display = CreateHeadlessDisplay();
    ASSERT_TRUE(display);
    form = std::make_unique<TFormMain>(Options{}, *display, images, archive, sound);
    form->Context().hook_runner = hooks;
    form->OpenGame(path.string());
  }
  // Processes n ticks, counting them in the runner.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      ++runner.tick;
      form->Tick();
    }
  }
  std::filesystem::path dir_;
  RecordingRunner runner;
  HookRunner* hooks = &runner;  // what the form's elements run hooks on
  ImageManager images;
  TASDb archive;
  SoundSystem* sound = nullptr;  // none: the player runs without audio
  std::unique_ptr<Display> display;
  std::unique_ptr<TFormMain> form;
};

inline const char* kTwoScreenGame = R"(
TOxaDB {
  Id = "Game"
  InitScreen = 1
  TOxaScreen {
    Key = 1
    Id = "FIRST"
  }
  TOxaScreen {
    Key = 2
    Id = "OTHER"
  }
}
)";

}  // namespace oxa::testing
