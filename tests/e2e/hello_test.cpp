/*
 * Runs the built hello game in the headless player and checks the screenshot's pixels. It also
 * checks that two runs with the same events write byte-identical shots, that bad arguments or
 * event files exit with 2 and write no shot, and that a quit event exits with 0. SetUp gives each
 * test its own temporary directory, and TearDown removes it.
 */
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace oxa {
namespace {

using namespace oxa::testing;

class HelloGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is named after the test, so tests in one process write to different
    // directories.
    dir_ = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// Layers draw in Order, and within a layer in child order; hidden shapes
// are not drawn.
TEST_F(HelloGame, ShowsBothLayersInOrder) {
  const auto shot = (dir_ / "hello.png").string();
  ASSERT_EQ(RunPlayer("--headless --ticks 150 --shot " + shot + " " + BuiltGame("hello")), 0);
  Bitmap b;
  ASSERT_TRUE(ReadPng(shot, b));
  ASSERT_EQ(b.width, 1024);
  ASSERT_EQ(b.height, 768);
  const struct {
    int x, y;
    Argb rgb;
    const char* what;
  } probes[] = {
      {10, 10, 0x3070C0, "sky (layer 0, first child of the layer)"},
      {10, 700, 0x2E8B3A, "ground drawn over the sky (child order)"},
      {700, 200, 0xFFB020, "sun (layer 1) although listed first"},
  };
  for (const auto& p : probes) EXPECT_EQ(Rgb(b, p.x, p.y), p.rgb) << p.what;
  // The mist is white at half alpha over the ground: a blend of the two.
  const Argb mist = Rgb(b, 200, 600);
  const int g = (mist >> 8) & 0xFF;
  // Green of white at alpha 128 over green 0x8B: (255*128 + 139*127)/255 = 50293/255 = 197; the
  // tolerance of 3 allows for the blend's rounding.
  EXPECT_NEAR(g, (255 * 128 + 0x8B * 127) / 255, 3);
}

TEST_F(HelloGame, HeadlessRunsRepeatExactly) {
  const std::string events = (dir_ / "events.txt").string();
  // Two shots asked for in one tick: both are written, of the same frame.
  WriteFile(events, "5 move 100 100\n30 click 700 200\n60 key 65\n120 shot " +
                        (dir_ / "mid.png").string() + "\n120 shot " +
                        (dir_ / "also.png").string() + "\n");
  // Each run renames mid.png, so the second run must write a new file instead of leaving the first
  // run's file in place.
  for (int run = 0; run < 2; ++run) {
    const auto shot = (dir_ / ("end" + std::to_string(run) + ".png")).string();
    ASSERT_EQ(RunPlayer("--headless --ticks 150 --events " + events + " --shot " + shot + " " +
                        BuiltGame("hello")),
              0);
    std::filesystem::rename(dir_ / "mid.png", dir_ / ("mid" + std::to_string(run) + ".png"));
  }
  EXPECT_EQ(ReadFile(dir_ / "end0.png"), ReadFile(dir_ / "end1.png"));
  EXPECT_EQ(ReadFile(dir_ / "mid0.png"), ReadFile(dir_ / "mid1.png"));
  EXPECT_FALSE(ReadFile(dir_ / "mid0.png").empty());
  // also.png comes from the same tick-120 line as mid.png; it matches mid1, so both shots asked
  // for in one tick hold the same frame.
  EXPECT_EQ(ReadFile(dir_ / "also.png"), ReadFile(dir_ / "mid1.png"));
}

TEST_F(HelloGame, BadCommandLinesAndEventsRunNothing) {
  const std::string events = (dir_ / "bad.txt").string();
  // The move event has one coordinate instead of two, which makes the file malformed.
  WriteFile(events, "1 move 1\n");
  const auto shot = (dir_ / "never.png").string();
  EXPECT_EQ(
      RunPlayer("--headless --events " + events + " --shot " + shot + " " + BuiltGame("hello")), 2);
  EXPECT_EQ(RunPlayer("--headless --frobnicate"), 2);
  EXPECT_EQ(RunPlayer("--headless --events " + (dir_ / "missing.txt").string()), 2);
  EXPECT_FALSE(std::filesystem::exists(shot));
  // --version on its own still exits 0.
  EXPECT_EQ(RunPlayer("--version"), 0);
}

TEST_F(HelloGame, QuitEventEndsCleanly) {
  const std::string events = (dir_ / "quit.txt").string();
  WriteFile(events, "3 quit\n");
  // There is no --ticks limit here, so an exit status of 0 shows that the quit at tick 3 ended the
  // run.
  EXPECT_EQ(RunPlayer("--headless --events " + events + " " + BuiltGame("hello")), 0);
}

}  // namespace
}  // namespace oxa
