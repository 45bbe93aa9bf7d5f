/*
 * Plays one scripted game twice in the same folder. The first run, with Mode=save in test.ini,
 * sets the variables and saves twice. The test then walks save.dat record by record with
 * StateReader, counting (key, name) pairs and checking the stored tags. The second run, with
 * Mode=load, loads the state, and exAfterLoad writes each value back into test.ini for Reported to
 * read. Between the two runs the language file changes, so the text must come from the current
 * language, not from the save.
 */
#include <map>

#include "scene/state_record.h"
#include "scripted_game.h"
#include "support/state_game.h"

namespace oxa {
namespace {

using testing::kFirstShowTick;
using testing::ScriptedGame;

// Started with Mode=save the screen changes its values and saves twice;
// started again with Mode=load it loads into the fresh tree and reports
// from exAfterLoad.
const std::string kGame = testing::StateGame(R"(  IniFile = "test.ini"
  FileRS = "save.dat"
  Lang = "eng.lng"
)",
                                             R"(    exInit = <<END
      SCORE := 0;
      FLAG := FALSE;
      WHO := 0;
      NAME := 'none';
    END
    exShow = <<END
      IF GetIni('T', 'Mode', '') = 'save' THEN BEGIN
        SCORE := 42;
        FLAG := TRUE;
        WHO := OXADB.MAIN;
        NAME := 'Ann';
        PIC.RX := 20.5;
        ListAdd(LIST, C);
        ListAdd(LIST, A);
        SaveState;
        SaveState;
      END ELSE
        LoadState;
    END
    exAfterLoad = <<END
      SetIni('T', 'Score', IntToStr(SCORE));
      SetIni('T', 'Flag', IntToStr(FLAG));
      IF WHO = OXADB.MAIN THEN SetIni('T', 'Who', 'main');
      SetIni('T', 'Name', NAME);
      SetIni('T', 'PicRX', FloatToStr(PIC.RX));
      SetIni('T', 'List', LIST.ELEMENTS);
      SetIni('T', 'Text', TXT.TEXT);
    END
)");

TEST_F(ScriptedGame, SavedGameComesBackInANewSession) {
  File("eng.lng", "[Menu]\r\nStart=Start\r\n");
  File("test.ini", "[T]\r\nMode=save\r\n");
  // Two ticks past the first show give exShow time to run both saves; the run must exit 0 with an
  // empty error log before the file is inspected.
  ASSERT_EQ(Play(kGame, "", kFirstShowTick + 2), 0);
  ASSERT_EQ(ErrorLog(), "");

  // The second save replaced the first: one record per value.
  const std::string file = testing::ReadFile(dir_ / "save.dat");
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  // Counting per (key, name) makes a duplicate written by the second SaveState show up as a count
  // of 2.
  std::map<std::pair<std::int32_t, std::string>, int> seen;
  StateReader reader(bytes);
  StateRecord r;
  // The loop stops at the first result that is not a record, so a truncated file shows up as
  // missing counts further down.
  while (reader.Next(r) == StateReader::Result::kRecord) {
    ++seen[{r.key, r.name}];
    // Under key 2 the float RX must be stored with tag 'E' and the exact extended value 20.5;
    // under key 1 the object reference WHO must be stored with tag 'O'.
    if (r.key == 2 && r.name == "RX") {
      EXPECT_EQ(r.tag, 'E');
      EXPECT_EQ(r.extended, 20.5L);
    }
    if (r.key == 1 && r.name == "WHO") {
      EXPECT_EQ(r.tag, 'O');
    }
  }
  // operator[] inserts 0 for an absent pair, so a record that was never written fails here just as
  // a duplicate does.
  EXPECT_EQ(seen[std::make_pair(2, std::string("RX"))], 1);
  EXPECT_EQ(seen[std::make_pair(1, std::string("SCORE"))], 1);
  // Any file ending in .tmp left in the folder after saving fails the test.
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_NE(e.path().extension(), ".tmp") << "no temporary left behind";

  // The language file changed since: the text follows the language.
  File("eng.lng", "[Menu]\r\nStart=Begin\r\n");
  File("test.ini", "[T]\r\nMode=load\r\n");
  ASSERT_EQ(Play(kGame, "", kFirstShowTick + 2), 0);
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_EQ(Reported("Score"), "42");
  // The script stored TRUE, which IntToStr reports as "-1".
  EXPECT_EQ(Reported("Flag"), "-1");
  EXPECT_EQ(Reported("Who"), "main");
  EXPECT_EQ(Reported("Name"), "Ann");
  EXPECT_EQ(Reported("PicRX"), "20.5");
  // The elements keep their ListAdd order: C's entry first, then A's.
  EXPECT_EQ(Reported("List"), "12;10;");
  // "Begin" is the new text from eng.lng, while the save was made under "Start".
  EXPECT_EQ(Reported("Text"), "Begin");
}

}  // namespace
}  // namespace oxa
