// Plays the bundled demo game headless from scripted input, with clicks held
// down for a few ticks as a hand does: menu, name, settings, both
// hidden-object scenes, saves, the pipe puzzle, the end, quit; then a second
// run that loads the saved game, leaves and continues. Checks what the game
// writes (settings, saved state, error log), what it plays, and probes
// screenshots at the key points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "e2e_support.h"
#include "wav_reading.h"

namespace oxa {
namespace {

using namespace oxa::testing;
namespace fs = std::filesystem;

struct Point {
  int x, y;
};

// Where things are on screen (window pixels).
constexpr Point kContinue{512, 232}, kNewGame{512, 312}, kSettings{512, 392}, kLoad{512, 472},
    kExit{512, 552}, kNameBox{512, 654};
// The settings dialog (menu and pause screen alike).
constexpr Point kMusicTrackAt74{599, 305}, kFullScreenBox{422, 420}, kLanguage{512, 482},
    kCloseSettings{512, 544};
// The load dialog, the yes/no question and the game menu.
constexpr Point kLoadSlot1{512, 336}, kLoadSlot2{512, 412}, kLoadBack{512, 524};
constexpr Point kYes{432, 446}, kNo{592, 446};
constexpr Point kSaveSlot1{512, 318}, kSaveSlot2{512, 380}, kMainMenu{512, 476}, kResume{512, 516};
// In a scene: the hint orb and the menu in the bar; the end screen's way back.
constexpr Point kHintSocket{66, 710}, kMenuSocket{958, 710}, kFinishBack{512, 625};
const std::vector<Point> kStudyObjects{{850, 395}, {700, 612}, {508, 372},
                                       {250, 374}, {244, 624}, {352, 394}};
const std::vector<Point> kGardenObjects{{620, 590}, {846, 494}, {184, 294},
                                        {485, 380}, {714, 468}, {380, 605}};
// Pipe tiles to turn and how often: (column, row from the bottom, turns).
constexpr struct {
  int a, b, turns;
} kPipeTurns[] = {{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {2, 3, 1},
                  {3, 3, 1}, {4, 3, 2}, {4, 4, 1}, {5, 5, 1}};
constexpr int kEnter = 13, kEsc = 27;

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
  // A hand's click: the button stays down for a few ticks.
  Script& Press(Point p, int hold = 5, int gap = 10) {
    out_ << tick_ << " down " << p.x << ' ' << p.y << '\n'
         << tick_ + hold << " up " << p.x << ' ' << p.y << '\n';
    tick_ += hold + gap;
    return *this;
  }
  Script& Move(Point p, int gap = 2) {
    out_ << tick_ << " move " << p.x << ' ' << p.y << '\n';
    tick_ += gap;
    return *this;
  }
  Script& Key(int code, int gap = 4) {
    out_ << tick_ << " key " << code << '\n';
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

// The logo ends and the menu shows by this tick.
constexpr int kMenuShown = 110;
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
  int Play(const Script& script, int ticks, const std::string& options = "") {
    const fs::path events = dir_ / "events.txt";
    WriteFile(events, script.Text());
    return RunPlayer("--headless --ticks " + std::to_string(ticks) + " --events " +
                         events.string() + " " + options + " " + (game_ / "demo.oxf").string(),
                     (dir_ / "player.log").string());
  }

  std::string Settings() { return ReadFile(game_ / "settings.ini"); }
  bool Has(const std::string& text) { return Settings().find(text) != std::string::npos; }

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

// Pixels of the hover red (dark ink turns 0x9A1E10) in a box of lines.
int LitPixels(const Bitmap& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Argb c = Rgb(b, x, y);
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, bl = c & 0xFF;
      if (r > 110 && g < 70 && bl < 60) ++n;
    }
  }
  return n;
}

Script FirstRun(const fs::path& dir) {
  Script s(dir);
  s.At(kMenuShown).Shot("menu");
  // A click selects the whole name, the first key replaces it, Enter ends.
  s.Click(kNameBox, 4).Shot("name_selected").Type("Ada").Wait(4).Key(kEnter);
  // Settings: music to 74 %, full screen on, German and back.
  s.Click(kSettings).Shot("settings");
  s.Drag({580, 305}, kMusicTrackAt74).Click(kFullScreenBox).Click(kLanguage).Shot("settings_de");
  s.Click(kLanguage);
  // A double-click on Close: the second click lands on Exit, which only asks.
  s.Click(kCloseSettings, 3).Click(kCloseSettings, 6).Shot("ask_quit").Key(kEsc);
  s.Click(kNewGame, 4).Shot("loading").Wait(kSceneChange - 6).Shot("study");
  s.Click(kHintSocket, 20).Shot("hint");
  for (Point p : kStudyObjects) s.Press(p);
  s.Wait(11).Shot("study_stars").Wait(22).Shot("study_done");
  // The game menu holds the scene: long after the banner's time, still here.
  s.Click(kMenuSocket, 200).Key(kEsc).Shot("held");
  s.Wait(kSceneDone - 42 - 4).Shot("garden");
  for (size_t i = 0; i < 3; ++i) s.Press(kGardenObjects[i]);
  // Save in the empty slot 2 (at once), then again (asked first).
  s.Wait(30).Click(kMenuSocket, 6).Shot("game_menu").Click(kSaveSlot2, 4).Shot("saved");
  s.Click(kSaveSlot2, 6).Shot("overwrite").Click(kYes, 4);
  s.Click(kResume).Shot("garden_half");
  for (size_t i = 3; i < kGardenObjects.size(); ++i) s.Press(kGardenObjects[i]);
  s.Wait(40).Shot("garden_done").Wait(kSceneDone - 42).Shot("puzzle");
  for (const auto& t : kPipeTurns) {
    for (int i = 0; i < t.turns; ++i) s.Click({141 + 75 * t.a + 37, 506 - 75 * t.b + 37}, 12);
  }
  s.Wait(20).Shot("puzzle_done").Wait(200).Shot("finish");
  s.Click(kFinishBack).Wait(kSceneChange).Shot("menu_again");
  // German for next time, then quit: asked, and yes.
  s.Click(kSettings).Click(kLanguage).Click(kCloseSettings);
  s.Click(kExit, 4).Shot("ask_quit_de").Click(kYes, 10).Shot("after_quit");
  return s;
}

TEST_F(DemoGame, PlaysToTheEndThenLoadsTheSavedGame) {
  const Script first = FirstRun(dir_);
  ASSERT_EQ(Play(first, first.Tick() + 200), 0);

  // Exit asked and then closed the player: the shot after the yes never ran.
  EXPECT_TRUE(fs::exists(dir_ / "ask_quit_de.png"));
  EXPECT_FALSE(fs::exists(dir_ / "after_quit.png"));
  EXPECT_FALSE(fs::exists(game_ / "oxa.err")) << ReadFile(game_ / "oxa.err");
  for (const char* kept : {"Muz=74", "FS=1", "Snd=100", "Lang=deu.lng", "Name=Ada",
                           "Scene=Garden.Title", "Found=3/6"}) {
    EXPECT_TRUE(Has(kept)) << kept << "\n" << Settings();
  }
  EXPECT_GT(fs::file_size(game_ / "slot2.sav"), 1000u);
  EXPECT_FALSE(fs::exists(game_ / "slot1.sav"));

  // The double-click on Close left the game running, with the question up.
  const Bitmap menu = Shot("menu");
  EXPECT_GT(Difference(menu, Shot("ask_quit"), {512, 384}, 60), 12.0);
  // The name box shows the selection; the language switch re-reads texts.
  EXPECT_GT(Difference(menu, Shot("name_selected"), {420, 654}, 16), 12.0);
  EXPECT_GT(Difference(Shot("settings"), Shot("settings_de"), {512, 241}, 20), 8.0);

  // Every object found lands in its own slot; the hint sparkles over the
  // first one and names it.
  const Bitmap study = Shot("study"), study_done = Shot("study_done"), hint = Shot("hint");
  for (int i = 0; i < 6; ++i) EXPECT_GT(Difference(study, study_done, Slot(i)), 12.0) << i;
  EXPECT_GT(Difference(study, hint, kStudyObjects[0], 30), 6.0);
  EXPECT_GT(Difference(study, hint, {512, 80}, 14), 6.0);
  EXPECT_LT(Difference(study_done, Shot("held"), {300, 300}, 60), 4.0);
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
  // Saving lit the line under the pointer; saving again asked first.
  const Bitmap saved = Shot("saved");
  EXPECT_GT(LitPixels(saved, 252, 352, 772, 408), 40);
  EXPECT_GT(Difference(saved, Shot("overwrite"), {512, 384}, 40), 10.0);

  // The solved board sends water out of the exit pipe; the end shows a
  // panel of statistics over the menu's picture.
  EXPECT_GT(Difference(Shot("puzzle"), Shot("puzzle_done"), {700, 300}, 10), 20.0);
  EXPECT_GT(Difference(Shot("menu_again"), Shot("finish"), {512, 420}, 60), 12.0);
  KeepShots({"menu", "settings", "settings_de", "ask_quit", "loading", "study", "hint",
             "study_stars", "study_done", "garden", "game_menu", "overwrite", "garden_half",
             "puzzle", "puzzle_done", "finish", "menu_again"});

  // Second run: German and the name come back; slot 2 brings back the
  // garden with the same three objects found, its lines unlit.
  Script second(dir_);
  second.At(kMenuShown).Shot("menu_de").Click(kLoad).Shot("load_dialog").Click(kLoadSlot2, 4);
  second.Wait(kSceneChange).Shot("loaded").Click(kMenuSocket, 6).Shot("loaded_menu");
  // Leaving for the main menu asks, keeps the game, and Continue brings it back.
  second.Click(kMainMenu, 4).Shot("leave_ask").Click(kYes).Wait(kSceneChange).Shot("menu_continue");
  second.Click(kContinue, 4).Wait(kSceneChange).Shot("continued");
  // Esc opens the game menu and closes it again.
  second.Key(kEsc).Shot("esc_menu").Key(kEsc).Shot("esc_back");
  ASSERT_EQ(Play(second, second.Tick() + 10), 0);
  EXPECT_FALSE(fs::exists(game_ / "oxa.err")) << ReadFile(game_ / "oxa.err");
  EXPECT_GT(Difference(menu, Shot("menu_de"), {512, 102}, 20), 8.0);
  const Bitmap loaded = Shot("loaded");
  for (int i = 0; i < 3; ++i) EXPECT_LT(Difference(garden_half, loaded, Slot(i)), 2.0) << i;
  EXPECT_EQ(BarFilledTo(loaded), half);
  // The objects still to find stand where they were.
  for (size_t i = 3; i < kGardenObjects.size(); ++i) {
    EXPECT_LT(Difference(garden_half, loaded, kGardenObjects[i], 8), 6.0) << i;
  }
  EXPECT_EQ(LitPixels(Shot("loaded_menu"), 252, 352, 772, 408), 0);
  EXPECT_GT(Difference(loaded, Shot("leave_ask"), {512, 384}, 40), 10.0);
  const Bitmap continued = Shot("continued");
  EXPECT_GT(Difference(menu, Shot("menu_continue"), kContinue, 30), 12.0);
  for (int i = 0; i < 3; ++i) EXPECT_LT(Difference(loaded, continued, Slot(i)), 2.0) << i;
  EXPECT_GT(Difference(continued, Shot("esc_menu"), {512, 384}, 60), 12.0);
  EXPECT_LT(Difference(continued, Shot("esc_back"), {512, 300}, 60), 4.0);
  EXPECT_TRUE(Has("Lang=deu.lng"));
  KeepShots({"load_dialog", "loaded", "menu_continue"});
}

// The miss sound belongs to presses that find nothing: a find held down for
// a few ticks (the object flies off before the release) stays silent.
TEST_F(DemoGame, FindsMakeNoMissSound) {
  WriteFile(game_ / "sounds.ini", "[Ui]\r\nWrong=100:wrong.ogg\r\n");
  Script s(dir_);
  s.At(kMenuShown).Click(kNewGame, 4).Wait(kSceneChange);
  const int finds = s.Tick();
  for (Point p : kStudyObjects) s.Press(p, 6, 12);
  const int miss = s.Tick();
  s.Press({600, 200}, 6, 30);  // the bare wall
  const fs::path wav = dir_ / "run.wav";
  ASSERT_EQ(Play(s, s.Tick(), "--wav " + wav.string()), 0);
  const auto samples = WavSamples(ReadFile(wav));
  ASSERT_GE(samples.size(), static_cast<size_t>(s.Tick() - 1) * kAudioFramesPerTick);
  for (int tick = finds; tick < miss; ++tick) ASSERT_FALSE(Audible(samples, tick)) << tick;
  bool heard = false;
  for (int tick = miss; tick < miss + 10; ++tick) heard = heard || Audible(samples, tick);
  EXPECT_TRUE(heard);
  EXPECT_FALSE(fs::exists(game_ / "oxa.err")) << ReadFile(game_ / "oxa.err");
}

// A German player without a name sees the German default name, which turns
// English with the language. An empty slot loads nothing and leaves no file
// behind; a cut-off save is refused and the menu stays. Volumes edited by
// hand beyond 0-100 are pulled back.
TEST_F(DemoGame, DefaultNameFollowsTheLanguageAndBadSlotsLoadNothing) {
  Script keep(dir_);
  keep.At(kMenuShown).Click(kExit, 4).Click(kYes);
  ASSERT_EQ(Play(keep, keep.Tick() + 20), 0);
  const std::string fresh = ReadFile(game_ / "newgame.sav");
  ASSERT_GT(fresh.size(), 1000u);
  WriteFile(game_ / "slot2.sav", fresh.substr(0, fresh.size() / 2));
  WriteFile(game_ / "settings.ini",
            "[Def]\r\nSnd=500\r\nMuz=-20\r\nFS=0\r\n[Player]\r\nLang=deu.lng\r\n"
            "[Slot2]\r\nSeal=20260101120000000\r\nScene=Garden.Title\r\nFound=3/6\r\n"
            "Date=2026-01-01 12:00\r\n");

  Script s(dir_);
  s.At(kMenuShown).Shot("gast").Click(kLoad).Click(kLoadSlot1, 4).Shot("empty");
  s.Click(kLoadSlot2, 4).Wait(kSceneChange).Shot("damaged").Click(kLoadBack).Shot("closed");
  s.Click(kSettings).Click(kLanguage).Click(kCloseSettings).Shot("guest");
  ASSERT_EQ(Play(s, s.Tick() + 10), 0);
  EXPECT_FALSE(fs::exists(game_ / "slot1.sav"));
  // Hand-edited volumes out of range come back within it once shown.
  EXPECT_TRUE(Has("Snd=100")) << Settings();
  EXPECT_TRUE(Has("Muz=0")) << Settings();
  const Bitmap empty = Shot("empty"), damaged = Shot("damaged"), closed = Shot("closed");
  // Both times a message under the slots, and still the dialog, not a scene.
  EXPECT_GT(Difference(closed, empty, {512, 472}, 16), 6.0);
  EXPECT_GT(Difference(closed, damaged, {512, 472}, 16), 6.0);
  EXPECT_GT(Difference(closed, damaged, {512, 300}, 40), 20.0);
  EXPECT_GT(Difference(Shot("gast"), Shot("guest"), {420, 654}, 16), 6.0);
  EXPECT_FALSE(fs::exists(game_ / "oxa.err")) << ReadFile(game_ / "oxa.err");
}

}  // namespace
}  // namespace oxa
