// The window's mode and pause rules, on the form itself with an offscreen
// display and a clock the test moves by hand.
#include "e2e_support.h"
#include "platform/ini_file.h"
#include "platform/png_write.h"
#include "scene/db.h"
#include "shell/shell_fixture.h"

namespace oxa {
namespace {

using testing::PlayerFixture;

constexpr int kNormalPhase = 102;  // ticks until the first screen shows

const char* kSettingsGame = R"(TOxaDB {
  InitScreen = 1
  IniFile = "s.ini"
  TOxaScreen {
    Key = 1
    Id = "MAIN"
    TOxaImage {
      imImage = "box.png"
      rX = 10.0
      rY = 10.0
    }
  }
}
)";

class WindowMode : public PlayerFixture {
 protected:
  // A new form with these options (and the test's clock) on the game.
  void Restart(const std::string& oxt, const Options& options) {
    form.reset();
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildGameFile(oxt, bytes, error)) << error;
    testing::WriteFile(dir_ / "game.oxf", std::string(bytes.begin(), bytes.end()));
    display = CreateHeadlessDisplay();
    ASSERT_TRUE(display);
    form = std::make_unique<TFormMain>(options, *display, images, archive, nullptr);
    form->Context().hook_runner = hooks;
    form->clock = [this] { return now; };
    form->OpenGame((dir_ / "game.oxf").string());
  }
  void StartWindowed() {
    testing::WriteFile(dir_ / "s.ini", "[Def]\r\nFS=0\r\n");
    Restart(kSettingsGame, Options{});
  }
  std::string Setting(const std::string& key) const {
    IniFile ini((dir_ / "s.ini").string());
    return ini.ReadString("Def", key, "<none>");
  }
  void WriteBox(Argb colour) {
    Bitmap b;
    b.width = b.height = 100;
    b.pixels.assign(100 * 100, colour);
    ASSERT_TRUE(WritePng((dir_ / "box.png").string(), b));
  }
  Argb PixelAt(int x, int y) {
    display->GetCanvas().Clear(0);
    form->Render();
    return display->GetCanvas().ReadFrame().At(x, y) & 0xFFFFFFu;
  }
  double now = 0;
};

// Each step changes the window's state; after it, the timer runs or not,
// and a running timer owes no ticks for the time that passed before.
TEST_F(WindowMode, PauseStopsTheTimerAndResumingOwesNoTicks) {
  struct Step {
    bool active, minimised, running;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"deactivated", {{false, false, false}, {true, false, true}}},
      {"minimised", {{false, true, false}, {true, true, false}, {true, false, true}}},
  };
  for (const auto& c : cases) {
    Restart(testing::kTwoScreenGame, Options{});
    for (const Step& s : c.steps) {
      now += 60;  // a minute in each state
      form->SetWindowActivity(s.active, s.minimised);
      EXPECT_EQ(form->Timer().enabled, s.running) << c.name;
    }
    EXPECT_EQ(form->Timer().Accrue(now), 0) << c.name;
    now += 0.11;
    EXPECT_EQ(form->Timer().Accrue(now), 3) << c.name;
  }
}

TEST_F(WindowMode, FullScreenRequestWaitsForTheNextNormalTick) {
  WriteBox(0xFF808080u);
  StartWindowed();
  ASSERT_TRUE(display->Windowed());
  Ticks(50);  // logos: the request waits for normal play
  ASSERT_TRUE(form->Root()->SetValue("FULLSCREEN", Value::Integer(1)));
  EXPECT_EQ(Setting("FS"), "1");
  Ticks(kNormalPhase - 50);
  EXPECT_TRUE(display->Windowed());
  Ticks(1);
  EXPECT_FALSE(display->Windowed());
  EXPECT_TRUE(form->Timer().enabled);
}

TEST_F(WindowMode, TestModeHoldsFullScreenForOneTick) {
  WriteBox(0xFF808080u);
  Options options;
  options.test_mode = true;
  Restart(kSettingsGame, options);  // "FS" defaults to on, test mode says no
  EXPECT_TRUE(display->Windowed());
  Ticks(kNormalPhase);
  form->KeyDown(kVkReturn, {true, false, false});
  EXPECT_FALSE(display->Windowed());
  EXPECT_EQ(Setting("FS"), "1");
  Ticks(1);
  EXPECT_TRUE(display->Windowed());
  EXPECT_EQ(Setting("FS"), "0");  // the switch back writes the request, now off
}

TEST_F(WindowMode, ModeSwitchRebuildsEveryPictureFromItsFile) {
  WriteBox(0xFF808080u);
  StartWindowed();
  Ticks(kNormalPhase);
  ASSERT_EQ(PixelAt(50, 50), 0x808080u);
  WriteBox(0xFF20C040u);
  EXPECT_EQ(PixelAt(50, 50), 0x808080u);  // pictures are read once...
  form->KeyDown(kVkReturn, {true, false, false});
  EXPECT_EQ(PixelAt(50, 50), 0x20C040u);  // ...and again by the switch
  EXPECT_EQ(Setting("FS"), "1");
}

}  // namespace
}  // namespace oxa
