// Plays the bundled demo game headless from scripted input: menu, settings,
// both hidden-object scenes, a save, the pipe puzzle, quit; then a second
// run that loads the saved game. Checks what the game writes (settings,
// saved state, error log) and probes screenshots at the key points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "e2e_support.h"

namespace oxa {
namespace {

using namespace oxa::testing;
namespace fs = std::filesystem;

struct Point {
  int x, y;
};

// Where things are on screen (window pixels).
constexpr Point kPlay{512, 266}, kSettings{512, 356}, kLoad{512, 446}, kExit{512, 536};
constexpr Point kNameBox{512, 652}, kMusicTrackAt74{619, 305}, kFullScreenBox{422, 420};
constexpr Point kLanguage{512, 482}, kCloseSettings{512, 544}, kLoadSlot2{512, 406};
constexpr Point kHintSocket{66, 710}, kMenuSocket{958, 710}, kHintDialog{512, 330};
constexpr Point kSaveSlot2{512, 330}, kResume{512, 430}, kFinishBack{512, 505};
const std::vector<Point> kStudyObjects{{850, 395}, {700, 612}, {525, 350},
                                       {200, 345}, {262, 600}, {345, 346}};
const std::vector<Point> kGardenObjects{{620, 590}, {840, 460}, {300, 290},
                                        {485, 380}, {660, 430}, {380, 605}};
// Pipe tiles to turn and how often: (column, row from the bottom, turns).
constexpr struct {
  int a, b, turns;
} kPipeTurns[] = {{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {2, 3, 1},
                  {3, 3, 1}, {4, 3, 2}, {4, 4, 1}, {5, 5, 1}};

Point Slot(int i) {
  return {194 + 112 * i, 710};
}

// Builds an events file tick by tick.
class Script {
 public:
  explicit Script(fs::path dir) : dir_(std::move(dir)) {}
  Script& At(int tick) {
    tick_ = tick;
    return *this;
  }
  Script& Wait(int ticks) {
    tick_ += ticks;
    return *this;
  }
  Script& Click(Point p, int gap = 10) {
    out_ << tick_ << " click " << p.x << ' ' << p.y << '\n';
    tick_ += gap;
    return *this;
  }
  Script& Drag(Point from, Point to) {
    out_ << tick_ << " down " << from.x << ' ' << from.y << '\n'
         << tick_ + 2 << " move " << to.x << ' ' << to.y << '\n'
         << tick_ + 4 << " up " << to.x << ' ' << to.y << '\n';
    tick_ += 10;
    return *this;
  }
  Script& Type(const std::string& text) {
    for (char c : text) out_ << tick_++ << " char " << static_cast<int>(c) << '\n';
    return *this;
  }
  Script& Shot(const std::string& name) {
    out_ << tick_ << " shot " << (dir_ / (name + ".png")).string() << '\n';
    tick_ += 2;
    return *this;
  }
  int Tick() const { return tick_; }
  std::string Text() const { return out_.str(); }

 private:
  fs::path dir_;
  std::ostringstream out_;
  int tick_ = 0;
};

// The logos end and the menu shows by this tick.
constexpr int kMenuShown = 210;
// A scene change: the loading screen loads, holds the full bar, fades.
constexpr int kSceneChange = 40;
// From the last find to the next scene: flight, banner, pause, loading.
constexpr int kSceneDone = 230;

class DemoGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(BuiltGame("demo")).parent_path();
    if (!fs::exists(built / "demo.oxf")) GTEST_SKIP() << "demo game not built";
    dir_ = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    game_ = dir_ / "game";
    fs::create_directories(game_);
    for (const auto& entry : fs::directory_iterator(built)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), game_ / entry.path().filename());
    }
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the game until it quits (or the tick limit) with the script.
  int Play(const Script& script, int ticks) {
    const fs::path events = dir_ / "events.txt";
    WriteFile(events, script.Text());
    return RunPlayer("--headless --ticks " + std::to_string(ticks) + " --events " +
                         events.string() + " " + (game_ / "demo.oxf").string(),
                     (dir_ / "player.log").string());
  }

  Bitmap Shot(const std::string& name) {
    Bitmap b;
    EXPECT_TRUE(ReadPng((dir_ / (name + ".png")).string(), b)) << name;
    return b;
  }

  // Screenshots for the authoring guide, when asked for.
  void KeepShots(const std::vector<std::string>& names) {
    const char* to = std::getenv("OXA_DEMO_SHOTS");
    if (to == nullptr) return;
    for (const auto& n : names) {
      fs::copy_file(dir_ / (n + ".png"), fs::path(to) / (n + ".png"),
                    fs::copy_options::overwrite_existing);
    }
  }

  fs::path dir_, game_;
};

// Mean absolute difference of the RGB channels over a square around p.
double Difference(const Bitmap& a, const Bitmap& b, Point p, int half = 20) {
  double sum = 0;
  int n = 0;
  for (int y = p.y - half; y <= p.y + half; ++y) {
    for (int x = p.x - half; x <= p.x + half; ++x) {
      const Argb u = Rgb(a, x, y), v = Rgb(b, x, y);
      for (int shift : {0, 8, 16}) {
        sum +=
            std::abs(static_cast<int>((u >> shift) & 0xFF) - static_cast<int>((v >> shift) & 0xFF));
        ++n;
      }
    }
  }
  return sum / n;
}

bool IsBarFill(Argb rgb) {
  // The fill is a warm orange; the empty groove is near black.
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r > 150 && g > 70 && b < 110 && r > b + 80;
}

// The in-game progress bar spans x 23..279 at y 27 (half-size fill).
int BarFilledTo(const Bitmap& b) {
  int x = 23;
  while (x < 285 && IsBarFill(Rgb(b, x + 4, 27))) ++x;
  return x + 4;
}

Script FirstRun(const fs::path& dir) {
  Script s(dir);
  s.At(kMenuShown).Shot("menu");
  // Name, then settings: music to 74 %, full screen on, German and back.
  s.Click(kNameBox, 2).Type("\b\b\b\b\bAda").Wait(2);
  s.Click(kSettings).Shot("settings");
  s.Drag({600, 305}, kMusicTrackAt74).Click(kFullScreenBox).Click(kLanguage).Shot("settings_de");
  s.Click(kLanguage).Click(kCloseSettings);
  s.Click(kPlay, 4).Shot("loading").Wait(kSceneChange - 6).Shot("study");
  s.Click(kHintSocket, 6).Shot("hint").Click(kHintDialog);
  for (Point p : kStudyObjects) s.Click(p);
  s.Wait(16).Shot("study_stars").Wait(22).Shot("study_done");
  s.Wait(kSceneDone - 42).Shot("garden");
  for (size_t i = 0; i < 3; ++i) s.Click(kGardenObjects[i]);
  s.Wait(30).Click(kMenuSocket, 6).Shot("game_menu").Click(kSaveSlot2, 4).Shot("saved");
  s.Click(kResume).Shot("garden_half");
  for (size_t i = 3; i < kGardenObjects.size(); ++i) s.Click(kGardenObjects[i]);
  s.Wait(40).Shot("garden_done").Wait(kSceneDone - 42).Shot("puzzle");
  for (const auto& t : kPipeTurns) {
    for (int i = 0; i < t.turns; ++i) s.Click({141 + 75 * t.a + 37, 506 - 75 * t.b + 37}, 12);
  }
  s.Wait(20).Shot("puzzle_done").Wait(200).Shot("finish");
  s.Click(kFinishBack).Wait(kSceneChange).Shot("menu_again").Click(kExit);
  return s;
}

TEST_F(DemoGame, PlaysToTheEndThenLoadsTheSavedGame) {
  const Script first = FirstRun(dir_);
  const int limit = first.Tick() + 200;
  ASSERT_EQ(Play(first, limit), 0);

  // ExitGame closed the player: the last events ran, and nothing failed.
  EXPECT_TRUE(fs::exists(dir_ / "menu_again.png"));
  EXPECT_FALSE(fs::exists(game_ / "oxa.err")) << ReadFile(game_ / "oxa.err");
  const std::string settings = ReadFile(game_ / "settings.ini");
  EXPECT_NE(settings.find("Muz=74"), std::string::npos) << settings;
  EXPECT_NE(settings.find("FS=1"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Snd=100"), std::string::npos) << settings;
  EXPECT_GT(fs::file_size(game_ / "slot2.sav"), 1000u);
  EXPECT_EQ(fs::file_size(game_ / "slot1.sav"), 0u);

  // The language switch re-reads every text: the dialog title changes.
  EXPECT_GT(Difference(Shot("settings"), Shot("settings_de"), {512, 241}, 20), 8.0);

  // Every object found lands in its own slot; the hint named the first.
  const Bitmap study = Shot("study"), study_done = Shot("study_done");
  for (int i = 0; i < 6; ++i) EXPECT_GT(Difference(study, study_done, Slot(i)), 12.0) << i;
  EXPECT_GT(Difference(study, Shot("hint"), {512, 330}, 60), 12.0);
  // A ring of stars bursts around the slot an object has just reached.
  EXPECT_GT(Difference(Shot("study_stars"), study_done, Slot(5), 56), 6.0);

  // The progress bar: empty, half way after three finds, then gone.
  EXPECT_LT(BarFilledTo(study), 40);
  const int half = BarFilledTo(Shot("garden_half"));
  EXPECT_GT(half, 23 + 128 - 12);
  EXPECT_LT(half, 23 + 128 + 12);
  const Bitmap garden_half = Shot("garden_half"), garden = Shot("garden");
  for (int i = 0; i < 3; ++i) EXPECT_GT(Difference(garden, garden_half, Slot(i)), 12.0) << i;
  for (int i = 3; i < 6; ++i) EXPECT_LT(Difference(garden, garden_half, Slot(i)), 2.0) << i;

  // The solved board sends water out of the exit pipe.
  EXPECT_GT(Difference(Shot("puzzle"), Shot("puzzle_done"), {700, 300}, 10), 20.0);
  KeepShots({"menu", "settings", "settings_de", "loading", "study", "hint", "study_stars",
             "study_done", "garden", "game_menu", "garden_half", "puzzle", "puzzle_done",
             "finish"});

  // Second run: the settings persist, and slot 2 brings back the garden
  // with the same three objects in the inventory.
  Script second(dir_);
  second.At(kMenuShown).Click(kLoad).Shot("load_dialog").Click(kLoadSlot2, 4);
  second.Wait(kSceneChange).Shot("loaded").Click(kMenuSocket, 6).Click({512, 380});
  second.Wait(kSceneChange).Click(kExit);
  ASSERT_EQ(Play(second, second.Tick() + 200), 0);
  EXPECT_FALSE(fs::exists(game_ / "oxa.err")) << ReadFile(game_ / "oxa.err");
  const Bitmap loaded = Shot("loaded");
  for (int i = 0; i < 6; ++i) EXPECT_LT(Difference(garden_half, loaded, Slot(i)), 2.0) << i;
  EXPECT_EQ(BarFilledTo(loaded), half);
  // The objects still to find stand where they were.
  for (size_t i = 3; i < kGardenObjects.size(); ++i) {
    EXPECT_LT(Difference(garden_half, loaded, kGardenObjects[i], 8), 6.0) << i;
  }
  EXPECT_NE(ReadFile(game_ / "settings.ini").find("Muz=74"), std::string::npos);
  KeepShots({"load_dialog", "loaded"});
}

// Loading an empty slot keeps the player on the menu with the dialog open.
TEST_F(DemoGame, EmptySlotLoadsNothing) {
  Script s(dir_);
  s.At(kMenuShown).Click(kLoad).Click({512, 336}, 4).Wait(kSceneChange).Shot("after");
  s.Click({512, 524}).Shot("closed").Click(kExit);
  ASSERT_EQ(Play(s, s.Tick() + 100), 0);
  const Bitmap after = Shot("after"), closed = Shot("closed");
  // Still the dialog (parchment in the middle), not a scene.
  EXPECT_GT(Difference(after, closed, {512, 300}, 40), 20.0);
  EXPECT_FALSE(fs::exists(game_ / "oxa.err")) << ReadFile(game_ / "oxa.err");
}

}  // namespace
}  // namespace oxa
