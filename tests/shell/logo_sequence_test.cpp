/*
 * Tests the headless player's startup logos, clicks during the logos, a missing init screen, quit
 * requests, window activity and the frame timer. Each fixture test builds a game from text with
 * Start and then advances it with Ticks, which raises runner.tick before each form Tick. Recorded
 * hook ticks therefore count from 1.
 */
#include "shell_fixture.h"

namespace oxa {
namespace {

using testing::PlayerFixture;

// Without logo pictures the first tick tries all ten, a blank period of
// 100 ticks follows, Init runs when its logo tick reaches 18 and the first
// screen is shown once the period is over.
TEST_F(PlayerFixture, NoLogosGiveOneBlankPeriod) {
  Start(testing::kTwoScreenGame);
  Ticks(1);
  EXPECT_EQ(form->LogoIndex(), kLogoCount);
  EXPECT_EQ(form->LogoTick(), 0);
  Ticks(17);
  EXPECT_EQ(runner.TickOf("Game", "Init"), -1);
  Ticks(1);
  EXPECT_EQ(form->LogoTick(), 18);
  // Runner tick 19 is logo tick 18: the first tick set logo tick 0, and the 18 ticks since raised
  // it to 18.
  EXPECT_EQ(runner.TickOf("Game", "Init"), 19);
  EXPECT_EQ(runner.TickOf("FIRST", "Init"), 19);  // Init walks the whole tree
  Ticks(82);
  EXPECT_EQ(form->LogoTick(), kLogoTicks);
  EXPECT_EQ(runner.TickOf("FIRST", "Show"), -1);
  Ticks(1);
  // Ticks(82) brought the runner to 101, with logo tick 100; Show comes one tick after the period
  // ends.
  EXPECT_EQ(runner.TickOf("FIRST", "Show"), 102);
  EXPECT_EQ(runner.TickOf("OTHER", "Show"), -1);
  EXPECT_EQ(form->LogoIndex(), -1);
  EXPECT_TRUE(form->InitDone());
  EXPECT_TRUE(form->ShowDone());
  Ticks(1);
  EXPECT_EQ(runner.TickOf("FIRST", "Process"), 103);
}

TEST_F(PlayerFixture, LogoClicksRestartTheFadeOutOnlyAfterTheFadeIn) {
  Start(testing::kTwoScreenGame);
  const struct {
    int logo_tick;
    int after_click;
  } cases[] = {{10, 10}, {18, 18}, {19, 83}, {95, 83}, {100, 83}};
  for (const auto& c : cases) {
    // Each case starts a fresh game, so no click carries into the next case.
    form.reset();
    Start(testing::kTwoScreenGame);
    Ticks(1 + c.logo_tick);
    ASSERT_EQ(form->LogoTick(), c.logo_tick);
    form->MouseDown(500, 400);
    EXPECT_EQ(form->LogoTick(), c.after_click) << c.logo_tick;
  }
}

TEST_F(PlayerFixture, NoInitScreenLeavesNothingCurrent) {
  // Key 7 names no screen here, yet the logo sequence still ends within 110 ticks.
  Start("TOxaDB {\n  InitScreen = 7\n  TOxaScreen {\n    Key = 1\n  }\n}\n");
  EXPECT_EQ(form->Root()->globals.current_screen, nullptr);
  Ticks(110);
  EXPECT_EQ(form->LogoIndex(), -1);
}

TEST_F(PlayerFixture, QuitRequestClosesAtTheNextNormalTickAndRunsExit) {
  Start(testing::kTwoScreenGame);
  // After 102 ticks the player is past the logos and has shown the first screen, so the next tick
  // is a normal one.
  Ticks(102);
  form->Root()->globals.quit_request = true;
  EXPECT_FALSE(form->CloseRequested());
  Ticks(1);
  EXPECT_TRUE(form->CloseRequested());
  form->Close();
  EXPECT_NE(runner.TickOf("Game", "Exit"), -1);
  EXPECT_EQ(form->Root(), nullptr);
}

TEST_F(PlayerFixture, InactiveWindowStopsTheTimer) {
  Start(testing::kTwoScreenGame);
  form->SetWindowActivity(false, false);
  EXPECT_FALSE(form->Timer().enabled);
  // The timer runs only when the window is both active and not minimised.
  form->SetWindowActivity(true, true);  // activated while minimised
  EXPECT_FALSE(form->Timer().enabled);
  form->SetWindowActivity(true, false);
  EXPECT_TRUE(form->Timer().enabled);
}

TEST_F(PlayerFixture, AltEnterTogglesOnlyWithAltAlone) {
  Start(testing::kTwoScreenGame);
  Ticks(102);
  form->KeyDown(kVkReturn, {true, true, false});
  form->KeyDown(kVkReturn, {true, false, true});
  // Neither Return with an extra flag set toggles the window; both still record the key as
  // last_key.
  EXPECT_TRUE(display->Windowed());
  EXPECT_EQ(form->Root()->globals.last_key, kVkReturn);
  form->KeyDown(kVkReturn, {true, false, false});
  EXPECT_FALSE(display->Windowed());
  EXPECT_TRUE(form->Root()->globals.fullscreen_request);
}

TEST(FrameTimer, AccruesWholeTicksKeepsFractionAndCaps) {
  FrameTimer t;
  t.Reset(0);
  // Accrue is given the clock time since Reset: 0.1 s after Reset(20.0) yields 3 whole ticks.
  EXPECT_EQ(t.Accrue(1.0 / 60), 0);
  EXPECT_EQ(t.Accrue(1.0 / 30 + 0.001), 1);
  EXPECT_EQ(t.Accrue(10.0), kMaxTicksPerFrame);
  EXPECT_EQ(t.Accrue(10.0), 0);  // the excess is dropped, not caught up
  t.Reset(20.0);
  EXPECT_EQ(t.Accrue(20.1), 3);
}

}  // namespace
}  // namespace oxa
