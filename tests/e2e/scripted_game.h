// A small game written in the text form inside a test, played by the real
// binary headless; scripts report through SetIni into the settings file.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "e2e_support.h"
#include "platform/ini_file.h"
#include "scene/oxt_format.h"

namespace oxa::testing {

class ScriptedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void File(const std::string& name, const std::string& text) { WriteFile(dir_ / name, text); }
  // box.png: an opaque 100 x 100 picture for images that take the mouse.
  void Box() {
    Bitmap b;
    b.width = b.height = 100;
    b.pixels.assign(100 * 100, 0xFF808080u);
    ASSERT_TRUE(WritePng((dir_ / "box.png").string(), b));
  }

  // Builds game.oxf from the text and plays it; returns the exit status.
  int Play(const std::string& oxt, const std::string& events, int ticks,
           const std::string& extra = "") {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(BuildGameFile(oxt, bytes, error)) << error;
    WriteFile(dir_ / "game.oxf", std::string(bytes.begin(), bytes.end()));
    File("events.txt", events);
    return RunPlayer("--headless --ticks " + std::to_string(ticks) + " --events " +
                         (dir_ / "events.txt").string() + " " + extra + " " +
                         (dir_ / "game.oxf").string(),
                     (dir_ / "player.log").string());
  }
  // What the scripts wrote to section T of test.ini.
  std::string Reported(const std::string& key) const {
    IniFile ini((dir_ / "test.ini").string());
    return ini.ReadString("T", key, "<none>");
  }
  std::string ErrorLog() const { return ReadFile(dir_ / "oxa.err"); }

  std::filesystem::path dir_;
};

// A root with a settings file and one screen holding `screen_body`.
inline std::string GameWith(const std::string& root_body, const std::string& screen_body) {
  return "TOxaDB {\n  Id = \"T\"\n  InitScreen = 1\n  IniFile = \"test.ini\"\n" + root_body +
         "  TOxaScreen {\n    Key = 1\n    Id = \"MAIN\"\n" + screen_body + "  }\n}\n";
}

// The player's tick at which the first screen is shown (no logo pictures).
inline constexpr int kFirstShowTick = 102;

}  // namespace oxa::testing
