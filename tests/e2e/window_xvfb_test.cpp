// The real windowed player under a private X server, bare and under a real
// window manager (openbox): Alt+Enter switches to full screen and back (and
// says so in the settings file), the window takes the expected place, and
// clicks and typing reach the game at game pixels in both modes, also when
// the full screen is letterboxed.
#include "window_xvfb.h"

#include <gtest/gtest.h>

#include "scene/oxt_format.h"
#include "scripted_game.h"

namespace oxa {
namespace {

using testing::GeometryOf;
using testing::WaitFor;
using testing::WindowGeometry;

// Not 4:3, so full screen shows bars: the picture is scaled by 1.25 to
// 1280 x 960 and placed 32 pixels down.
constexpr int kDesktopW = 1280, kDesktopH = 1024;
constexpr int kBarTop = 32;
constexpr double kScale = 1.25;

// Every press on the shape that covers the picture reports its game
// position under a key of its own, typing goes into a focused text that
// reports each change, keys report their code.
const char* kProbeGame = R"(TOxaDB {
  Id = "WINTEST"
  InitScreen = 1
  IniFile = "test.ini"
  exKeyDown = <<END
    SetIni('T', 'Key', IntToStr(KEYDOWNED));
  END
  TOxaScreen {
    Key = 1
    Id = "MAIN"
    exInit = <<END
      SHOWN := '';
    END
    exShow = <<END
      SetFocus(OXADB.MAIN.TYPED);
      SetIni('T', 'Ready', '1');
    END
    exProcess = <<END
      IF OXADB.MAIN.TYPED.TEXT <> SHOWN THEN BEGIN
        SHOWN := OXADB.MAIN.TYPED.TEXT;
        SetIni('T', 'Typed', SHOWN);
      END;
    END
    TOxaText {
      Id = "TYPED"
    }
    TOxaShape {
      SizeX = 1024
      SizeY = 768
      exInit = <<END
        PRESSES := 0;
      END
      exMouseDown = <<END
        PRESSES := PRESSES + 1;
        SetIni('T', 'Down' + IntToStr(PRESSES), IntToStr(MSX) + ',' + IntToStr(MSY));
      END
    }
  }
}
)";

// The parameter tells whether a window manager runs on the server.
class WindowUnderXvfb : public testing::ScriptedGame,
                        public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ScriptedGame::SetUp();
    if (!testing::HaveProgram("Xvfb") || !testing::HaveProgram("xdotool")) {
      GTEST_SKIP() << "Xvfb and xdotool are needed to test the real window";
    }
    if (GetParam() && !testing::HaveProgram("openbox")) {
      GTEST_SKIP() << "openbox is needed to test under a window manager";
    }
    ASSERT_TRUE(x_.Start(kDesktopW, kDesktopH, (dir_ / "xvfb.log").string()))
        << "Xvfb did not start";
    if (GetParam()) {
      ASSERT_TRUE(x_.StartWindowManager((dir_ / "wm.log").string()));
    }
  }
  void TearDown() override {
    player_.Stop();  // before its folder goes
    ScriptedGame::TearDown();
  }

  void StartPlayer() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildGameFile(kProbeGame, bytes, error)) << error;
    testing::WriteFile(dir_ / "game.oxf", std::string(bytes.begin(), bytes.end()));
    // Start windowed, as a player who chose it before.
    File("test.ini", "[Def]\r\nFS=0\r\n");
    // The suite may run with SDL's dummy video driver set for everyone. In
    // sanitizer builds the X and GL libraries' own allocations at exit are
    // not ours to report; the headless tests cover the player's leaks.
    const std::vector<std::string> env = {"DISPLAY=" + x_.Display(), "SDL_VIDEODRIVER=x11",
                                          "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    ASSERT_TRUE(player_.Start({testing::PlayerPath(), (dir_ / "game.oxf").string()}, env,
                              (dir_ / "player.log").string()));
    // Tried again when it fails: SDL makes and drops helper windows at start,
    // and xdotool gives up when a window it listed is gone.
    std::string out;
    const bool found = WaitFor(
        [&] {
          bool ok = false;
          out = x_.Run("xdotool search --sync --name '^WINTEST$'", &ok, 5);
          return ok && !out.empty();
        },
        15);
    ASSERT_TRUE(found) << "no player window: " << out << testing::ReadFile(dir_ / "player.log");
    window_ = out.substr(0, out.find('\n'));
    ASSERT_TRUE(WaitFor([&] { return Reported("Ready") == "1"; }, 15))
        << testing::ReadFile(dir_ / "player.log");
  }

  std::string Setting(const std::string& section, const std::string& key) const {
    IniFile ini((dir_ / "test.ini").string());
    return ini.ReadString(section, key, "<none>");
  }
  bool WaitReported(const std::string& key, const std::string& value) {
    return WaitFor([&] { return Reported(key) == value; }, 5);
  }
  bool WaitGeometry(const WindowGeometry& want) {
    return WaitFor([&] { return GeometryOf(x_, window_) == want; }, 5);
  }
  // Moves the pointer to the screen position and clicks there.
  void ClickAt(int x, int y) {
    bool ok = false;
    const std::string out = x_.Run(
        "xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1",
        &ok);
    ASSERT_TRUE(ok) << out;
  }
  void Keys(const std::string& what) {
    bool ok = false;
    const std::string out = x_.Run("xdotool windowfocus --sync " + window_ + " " + what, &ok);
    ASSERT_TRUE(ok) << out;
  }

  testing::XvfbServer x_;
  testing::ChildProcess player_;
  std::string window_;
};

TEST_P(WindowUnderXvfb, AltEnterSwitchesModesAndInputLandsOnGamePixels) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer());
  // Centred; a manager keeps the place asked for its frame, so the picture
  // sits below the frame's top edge.
  const WindowGeometry centred{(kDesktopW - 1024) / 2, (kDesktopH - 768) / 2, 1024, 768};
  const WindowGeometry windowed = GeometryOf(x_, window_);
  const WindowGeometry full{0, 0, kDesktopW, kDesktopH};
  if (GetParam()) {
    EXPECT_EQ(windowed.width, 1024);
    EXPECT_EQ(windowed.height, 768);
    EXPECT_NEAR(windowed.x, centred.x, 8);
    EXPECT_NEAR(windowed.y, centred.y, 40);
  } else {
    EXPECT_EQ(windowed, centred);
  }

  // Windowed: one window pixel is one game pixel.
  ClickAt(windowed.x + 300, windowed.y + 400);
  EXPECT_TRUE(WaitReported("Down1", "300,400")) << Reported("Down1");

  Keys("type --delay 30 'hi'");
  EXPECT_TRUE(WaitReported("Typed", "hi")) << Reported("Typed");
  EXPECT_EQ(Reported("Key"), "73");  // virtual key of I

  Keys("key alt+Return");
  EXPECT_TRUE(WaitFor([&] { return Setting("Def", "FS") == "1"; }, 5)) << Setting("Def", "FS");
  EXPECT_TRUE(WaitGeometry(full)) << ::testing::PrintToString(GeometryOf(x_, window_));
  EXPECT_TRUE(WaitReported("Key", "13"));  // the game hears the Enter key too

  // Full screen: scaled and letterboxed, positions map back.
  ClickAt(static_cast<int>(100 * kScale), kBarTop + static_cast<int>(200 * kScale));
  EXPECT_TRUE(WaitReported("Down2", "100,200")) << Reported("Down2");
  // The last picture pixel, and a press on the bar below it, which is held
  // to the picture's edge.
  ClickAt(kDesktopW - 1, kBarTop + 960 - 1);
  EXPECT_TRUE(WaitReported("Down3", "1023,767")) << Reported("Down3");
  ClickAt(640, kDesktopH - 5);
  EXPECT_TRUE(WaitReported("Down4", "512,767")) << Reported("Down4");

  Keys("key alt+Return");
  EXPECT_TRUE(WaitFor([&] { return Setting("Def", "FS") == "0"; }, 5));
  EXPECT_TRUE(WaitGeometry(windowed)) << ::testing::PrintToString(GeometryOf(x_, window_));
  ClickAt(windowed.x + 10, windowed.y + 20);
  EXPECT_TRUE(WaitReported("Down5", "10,20")) << Reported("Down5");

  // SIGTERM ends the player through its close sequence; the exit status
  // still says which signal asked for it.
  player_.Signal(SIGTERM);
  EXPECT_EQ(player_.Wait(10), 128 + SIGTERM) << testing::ReadFile(dir_ / "player.log");
}

// A game that takes a while to load (many elements, each with a hook to
// prepare), and whose start-up hook (tick 18) stalls long enough that the
// next frame runs several ticks to catch up.
std::string SlowGame() {
  std::string shapes;
  for (int i = 0; i < 5000; ++i) {
    shapes += "    TOxaShape {\n      exInit = <<END\n        V" + std::to_string(i) +
              " := " + std::to_string(i) + " + 1;\n      END\n    }\n";
  }
  return R"(TOxaDB {
  Id = "SLOWTEST"
  InitScreen = 1
  TOxaScreen {
    Key = 1
    Id = "MAIN"
    exInit = <<END
      I := 0;
      WHILE I < 3000000 DO I := I + 1;
    END
)" + shapes + "  }\n}\n";
}

// The window shows the game's title from its first appearance, and every
// shot asked for is written, also when one frame runs several ticks.
TEST_P(WindowUnderXvfb, FirstAppearsTitledAndWritesEveryShot) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(BuildGameFile(SlowGame(), bytes, error)) << error;
  testing::WriteFile(dir_ / "game.oxf", std::string(bytes.begin(), bytes.end()));
  std::string events;
  constexpr int kFirstShot = 16, kLastShot = 26;
  for (int tick = kFirstShot; tick <= kLastShot; ++tick) {
    events += std::to_string(tick) + " shot " + (dir_ / (std::to_string(tick) + ".png")).string() +
              "\n";
  }
  File("events.txt", events);
  const std::vector<std::string> env = {"DISPLAY=" + x_.Display(), "SDL_VIDEODRIVER=x11",
                                        "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
  // Three seconds past the last shot: on a loaded machine the window must still be there
  // when the first search for it runs.
  ASSERT_TRUE(player_.Start({testing::PlayerPath(), "--ticks", std::to_string(kLastShot + 90),
                             "--events", (dir_ / "events.txt").string(),
                             (dir_ / "game.oxf").string()},
                            env, (dir_ / "player.log").string()));
  // The names of the player's visible windows, as soon as there are any.
  std::string first_seen;
  // A search that fails is asked again: with a window manager, a window can go between
  // xdotool listing it and reading its name (BadWindow), which says nothing of the title.
  WaitFor(
      [&] {
        bool ok = false;
        first_seen = x_.Run("xdotool search --onlyvisible --class oxaplay getwindowname %@", &ok);
        if (!ok) first_seen.clear();
        return !first_seen.empty() || !player_.Running();
      },
      30);
  EXPECT_EQ(first_seen, "SLOWTEST\n");
  EXPECT_EQ(player_.Wait(60), 0) << testing::ReadFile(dir_ / "player.log");
  for (int tick = kFirstShot; tick <= kLastShot; ++tick) {
    EXPECT_TRUE(std::filesystem::exists(dir_ / (std::to_string(tick) + ".png"))) << tick;
  }
}

INSTANTIATE_TEST_SUITE_P(BareAndManaged, WindowUnderXvfb, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Openbox" : "Bare"; });

}  // namespace
}  // namespace oxa
