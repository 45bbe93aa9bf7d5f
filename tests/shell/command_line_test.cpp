/*
 * Tests the player's command-line parser and its scripted-events parser. ParseCommandLine turns an
 * argument list into options and an error text that stays empty on success. ParseEvents reads one
 * timed event per line into ScriptedEvent records, and on failure returns false with an error that
 * names the line.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "shell/events_file.h"

namespace oxa {
namespace {

TEST(CommandLine, OptionsAndGameFile) {
  const auto r = ParseCommandLine({"--headless", "/testmode", "--ticks", "150", "--events", "e.txt",
                                   "--shot", "s.png", "--seed", "7", "game.oxf"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.test_mode);
  EXPECT_EQ(*r.options.ticks, 150);
  EXPECT_EQ(r.options.events_file, "e.txt");
  EXPECT_EQ(r.options.shot_file, "s.png");
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.game_file, "game.oxf");
  // Test mode is accepted as "--testmode" or as a slash option in any letter case, and the game
  // file may come before the options.
  EXPECT_TRUE(ParseCommandLine({"x.oxf", "/TestMode"}).options.test_mode);
  EXPECT_TRUE(ParseCommandLine({"--testmode"}).options.test_mode);
}

TEST(CommandLine, Errors) {
  // These cover an unknown option, an option left without its value, negative or non-numeric
  // ticks, a fractional seed, two game files and an events option with no file.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},       {"--ticks"},        {"--ticks", "-1"}, {"--ticks", "x"},
      {"--seed", "1.5"}, {"a.oxf", "b.oxf"}, {"--events"}};
  for (const auto& args : bad) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}

TEST(EventsFile, ParsesEveryVerb) {
  // Comment lines, blank lines, CRLF endings and a final line with no newline are all accepted, so
  // only the nine verb lines give events.
  const char* text =
      "# comment\n"
      "\n"
      "1 move 10 20\r\n"
      "2 down 1 2\n"
      "2 up 3 4\n"
      "3 click 5 6\n"
      "4 key 13 alt shift\n"
      "5 char 233\n"
      "6 activate 0\n"
      "7 shot out.png\n"
      "8 quit";
  std::vector<ScriptedEvent> ev;
  std::string err;
  ASSERT_TRUE(ParseEvents(text, ev, err)) << err;
  ASSERT_EQ(ev.size(), 9u);
  EXPECT_EQ(ev[0].verb, EventVerb::kMove);
  EXPECT_EQ(ev[0].x, 10);
  EXPECT_EQ(ev[0].y, 20);
  EXPECT_EQ(ev[4].verb, EventVerb::kKey);
  EXPECT_TRUE(ev[4].alt && ev[4].shift && !ev[4].ctrl);
  EXPECT_EQ(ev[5].code, 233);
  EXPECT_EQ(ev[7].file, "out.png");
  EXPECT_EQ(ev[8].verb, EventVerb::kQuit);
  // The first field of each line is the tick: here, 8.
  EXPECT_EQ(ev[8].tick, 8);
}

TEST(EventsFile, MalformedLinesNameTheLine) {
  // Among these, tick 0, a char code of 256 and a key code of 300 are all rejected.
  const char* bad[] = {"0 quit",
                       "x move 1 2",
                       "1 move 1",
                       "1 move 1 2 3",
                       "1 jump",
                       "1 key",
                       "1 key 13 meta",
                       "1 char 256",
                       "1 activate 2",
                       "1 shot",
                       "1 quit now",
                       "1",
                       "99999999999999999999 quit",
                       "1 key 300"};
  for (const char* line : bad) {
    std::vector<ScriptedEvent> ev;
    std::string err;
    EXPECT_FALSE(ParseEvents(std::string("1 quit\n") + line, ev, err)) << line;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace oxa
