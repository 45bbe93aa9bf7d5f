// Puzzle and progress routines called from game scripts, played headless.
#include "scripted_game.h"

namespace oxa {
namespace {

using testing::GameWith;
using testing::kFirstShowTick;
using testing::ScriptedGame;

std::string Image(const std::string& body, const std::string& children = "") {
  return "TOxaImage {\n" + body + children + "}\n";
}

// A 6 x 6 board whose cells carry the given Tags, row a = child a.
std::string Board(const std::string& id, const std::string (&tags)[6][6], double angle00 = 0) {
  std::string rows;
  for (int a = 0; a < 6; ++a) {
    std::string cells;
    for (int b = 0; b < 6; ++b) {
      std::string body = "Tag = \"" + tags[a][b] + "\"\n";
      if (a == 0 && b == 0 && angle00 != 0) body += "Angle = " + std::to_string(angle00) + "\n";
      cells += Image(body);
    }
    rows += Image("Id = \"R\"\n", cells);
  }
  return Image("Id = \"" + id + "\"\n", rows);
}

// Column 0 from row 1 to 4 and row 5 from column 1 to 4 get straight pieces, with corner tags at
// (0,0), (5,0) and (5,5), so every other cell stays "0000". Only BOARD gets the turning angle on
// its first cell.
TEST_F(ScriptedGame, PipeBoardTurnsATileAndCompletesThePath) {
  std::string tags[6][6];
  for (auto& row : tags) {
    for (auto& t : row) t = "0000";
  }
  for (int a = 1; a < 5; ++a) tags[a][0] = "0101";
  tags[0][0] = "1010";  // turning: becomes 0101 when its quarter turn ends
  tags[5][0] = "1001";
  for (int b = 1; b < 5; ++b) tags[5][b] = "1010";
  tags[5][5] = "0110";
  // Each process tick runs ZuvoLev12Log on BOARD and then reports four values. WIN is on the
  // LOGINTERFACE screen. Tag00 is BOARD's first cell. Flow is HXTRANS of the last cell of LL, a
  // second board with the same tags and no angle. Leak is the visibility of PROT, the last image
  // after END.
  const std::string screen = R"(    exProcess = <<END
      ZuvoLev12Log(SELF.BOARD);
      SetIni('T', 'Win', IntToStr(OXADB.LOGINTERFACE.WIN));
      SetIni('T', 'Tag00', SELF.BOARD.CHILD1.CHILD1.TAG);
      SetIni('T', 'Flow', IntToStr(SELF.LL.CHILD6.CHILD6.HXTRANS));
      SetIni('T', 'Leak', IntToStr(SELF.PROT.VIS));
    END
)" + Board("BOARD", tags, 80) +
                             Board("LL", tags) + Image("Id = \"END\"\n") + Image("Id = \"PROT\"\n");
  // WIN starts at 0 in exInit, so the expected 1 can only come from the routine run in exProcess.
  const std::string game = GameWith(R"(  TOxaScreen {
    Key = 2
    Id = "LOGINTERFACE"
    exInit = <<END
      WIN := 0;
    END
  }
)",
                                    screen);
  // Plays until three ticks past the first show, so the tile's quarter turn has time to end.
  ASSERT_EQ(Play(game, "", kFirstShowTick + 3), 0);
  EXPECT_EQ(Reported("Tag00"), "0101");
  EXPECT_EQ(Reported("Win"), "1");
  EXPECT_EQ(Reported("Flow"), "255");
  EXPECT_EQ(Reported("Leak"), "0");
  EXPECT_EQ(ErrorLog(), "");
}

// ZuvoLevProg runs on Level1 in its exInit. MAIN counts its process ticks in T and hides both of
// Level1's images at T = 2. Every tick it calls ZuvoGIProg on BAR and ZuvoMapProg on MAP and
// reports ENDCN and both scales under keys numbered by T.
TEST_F(ScriptedGame, LevelProgressPreparedInInitIsCountedByTheBar) {
  const std::string level = R"(  TOxaScreen {
    Key = 3
    Id = "Level1"
    exInit = <<END
      ZuvoLevProg(SELF);
    END
    TOxaImage {
      Id = "Krist"
    }
    TOxaImage {
      Id = "ITEM"
      Tag = "ACT"
    }
  }
)";
  const std::string screen = R"(    exInit = <<END
      SCR := OXADB.LEVEL1;
      T := 0;
    END
    exProcess = <<END
      T := T + 1;
      IF T = 2 THEN BEGIN
        OXADB.LEVEL1.KRIST.VIS := FALSE;
        OXADB.LEVEL1.ITEM.VIS := FALSE;
      END;
      ZuvoGIProg(SELF.BAR);
      ZuvoMapProg(SELF.MAP);
      SetIni('T', 'Total' + IntToStr(T), IntToStr(OXADB.LEVEL1.ENDCN));
      SetIni('T', 'Bar' + IntToStr(T), FloatToStr(SELF.BAR.SCALEX));
      SetIni('T', 'Map' + IntToStr(T), FloatToStr(SELF.MAP.SCALEX));
    END
    TOxaImage {
      Id = "BAR"
    }
    TOxaImage {
      Id = "MAP"
    }
)";
  // At tick 1 nothing is hidden and the bar's scale is 0. At tick 2 both images are hidden and the
  // bar and map scales both read 1.
  ASSERT_EQ(Play(GameWith(level, screen), "", kFirstShowTick + 3), 0);
  EXPECT_EQ(Reported("Total1"), "8");
  EXPECT_EQ(Reported("Bar1"), "0");
  EXPECT_EQ(Reported("Bar2"), "1");
  EXPECT_EQ(Reported("Map2"), "1");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace oxa
