// The star functions and ListDel played by the real player.
#include "../particles/solid_bmp.h"
#include "scripted_game.h"

namespace oxa {
namespace {

using testing::GameWith;
using testing::kFirstShowTick;
using testing::Rgb;
using testing::ScriptedGame;

// Adds particle pictures and a screenshot helper to ScriptedGame.
class StarsGame : public ScriptedGame {
 protected:
  // Four white 16 x 16 particle patterns.
  void Particles() {
    // 64 x 16 pixels hold four 16 x 16 patterns side by side.
    File("particles.bmp", SolidBmp(64, 16, 255, 255, 255));
    File("particles.an", "4\r\n1\r\n");
  }
  // Plays the game and reads the frame drawn at `tick`.
  Bitmap Shot(const std::string& game, int tick) {
    const std::string shot = (dir_ / "shot.png").string();
    // The player runs two ticks past the shot so that the frame from `tick` gets written.
    EXPECT_EQ(Play(game, std::to_string(tick) + " shot " + shot + "\n", tick + 2), 0);
    Bitmap b;
    EXPECT_TRUE(ReadPng(shot, b));
    return b;
  }
};

TEST_F(StarsGame, AddStarDrawsOnTopAndShrinksAway) {
  Particles();
  // The red star lands inside the grey 40 x 40 shape at 80..119. The green star's sixth argument
  // is -0.25. The third star's colour is not a number. The blue star is on layer 7.
  const std::string game = GameWith("", R"(    exShow = <<END
      R := AddStar(0, 100, 100, 1, 0, 0, 0, 0, 0, '$FF0000', 1000, 1);
      SetIni('T', 'Result', IntToStr(R));
      AddStar(0, 200, 100, 1, 0, -0.25, 0, 0, 0, '$00FF00', 1000, 1);
      AddStar(0, 300, 100, 1, 0, 0, 0, 0, 0, 'not a number', 1000, 1);
      AddStar(0, 400, 100, 1, 0, 0, 0, 0, 0, '$0000FF', 7, 1);
    END
    TOxaShape {
      rX = 80.0
      rY = 80.0
      SizeX = 40
      SizeY = 40
      hxColor = 0x808080
    }
)");
  const Bitmap b = Shot(game, kFirstShowTick + 10);
  // AddStar returns 0 for the first star it adds.
  EXPECT_EQ(Reported("Result"), "0");
  EXPECT_EQ(Rgb(b, 100, 100), 0xFF0000u);  // over the shape
  EXPECT_EQ(Rgb(b, 85, 85), 0x808080u);
  EXPECT_EQ(Rgb(b, 200, 100), 0u);  // shrunk away after 4 ticks
  EXPECT_EQ(Rgb(b, 300, 100), 0u);  // a never used slot's colour: black
  EXPECT_EQ(Rgb(b, 400, 100), 0u);  // layer 7 is not in use: never drawn
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StarsGame, BadArgumentsAnswerFalse) {
  // Each case is one call in exShow followed by a SetIni that shows whether the hook ran on.
  struct Case {
    const char* call;
    const char* logged;  // empty: no error
  } cases[] = {
      {"AddStar(1, 2, 3, 4, 5, 6, 7)", "Invalid parameters, function ADDSTAR"},
      {"AddStar(1, 2, 3, 4, 5, 6, 7, 8, 0, '', 1000, 260, 0)",
       "Invalid parameters, function ADDSTAR"},
      {"AddStar(1, 2, 'x', 4, 5, 6, 7, 8)", "Invalid parameters, function ADDSTAR"},
      {"AddStar(1, 2, 3, 4, 5, 6, 7, 8, 2)", ""},
      {"ImStarsR(5, 1, 1, 1, 1, 1, 1, 1, 1, 1)", "Invalid parameters, function IMSTARSR"},
      {"ImStarsR(SELF, 1, 1, 1, 1, 1, 1, 1, 1)", "Invalid parameters, function IMSTARSR"},
      {"ImStarsR(SELF, 'many', 1, 1, 1, 1, 1, 1, 1, 1)", "Invalid parameters, function IMSTARSR"},
      // A screen is not an image: nothing happens.
      {"ImStarsR(SELF, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, '', 1000, 260)", ""},
      {"StarsToUp(5)", ""},
      {"StarsTopToUp(SELF, 1, 2)", ""},
      {"StarsAll('x')", ""},
      {"StarsAll2(SELF)", ""},
  };
  for (const Case& c : cases) {
    // The error log and settings from the previous case are removed, so each case is judged on its
    // own run.
    std::filesystem::remove(dir_ / "oxa.err");
    std::filesystem::remove(dir_ / "test.ini");
    const std::string game = GameWith("", std::string("    exShow = <<END\n      ") + c.call +
                                              ";\n      SetIni('T', 'After', 'yes');\n    END\n");
    ASSERT_EQ(Play(game, "", kFirstShowTick + 2), 0);
    SCOPED_TRACE(c.call);
    // With no expected message the call answers quietly and the hook reaches SetIni. With a
    // message the After key stays unset.
    if (*c.logged == '\0') {
      EXPECT_EQ(ErrorLog(), "");
      EXPECT_EQ(Reported("After"), "yes");
    } else {
      EXPECT_NE(ErrorLog().find(c.logged), std::string::npos) << ErrorLog();
      EXPECT_EQ(Reported("After"), "<none>");
    }
  }
}

// The image is hidden, yet StarsAll still spreads stars over its 20 x 20 area at 400,300 in its
// green. So the green channel is full at the corner, red and blue stay off inside, and 600,600
// stays black.
TEST_F(StarsGame, StarsAllCoversAnImageInItsColours) {
  Particles();
  File("green.bmp", SolidBmp(20, 20, 0, 255, 0));
  const std::string game = GameWith("", R"(    exShow = <<END
      StarsAll(OXADB.MAIN.PIC);
    END
    TOxaImage {
      Id = "PIC"
      imImage = "green.bmp"
      rX = 400.0
      rY = 300.0
      Vis = false
    }
)");
  const Bitmap b = Shot(game, kFirstShowTick + 2);
  EXPECT_EQ(Rgb(b, 400, 300) & 0x00FF00u, 0x00FF00u);
  EXPECT_EQ(Rgb(b, 410, 310) & 0xFF00FFu, 0u);
  EXPECT_EQ(Rgb(b, 600, 600), 0u);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StarsGame, ScreenChangeFreesTheStars) {
  Particles();
  // MAIN adds a red star and switches at once with FastSetScreen. OTHER then adds a green star,
  // and only the green one is drawn after the change.
  const std::string game = GameWith("", R"(    exShow = <<END
      AddStar(0, 100, 100, 1, 0, 0, 0, 0, 0, '$FF0000', 1000, 1);
      FastSetScreen(OXADB.OTHER);
    END
  }
  TOxaScreen {
    Key = 2
    Id = "OTHER"
    exShow = <<END
      AddStar(0, 200, 100, 1, 0, 0, 0, 0, 0, '$00FF00', 1000, 1);
    END
)");
  const Bitmap b = Shot(game, kFirstShowTick + 3);
  EXPECT_EQ(Rgb(b, 100, 100), 0u);
  EXPECT_EQ(Rgb(b, 200, 100), 0x00FF00u);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StarsGame, ListDelRemovesByImageOrExactId) {
  Box();
  // Adding A, B, C, B gives keys 11;12;13;12 and a scroll position of 3 with one row and one
  // column. Of the two Id calls only one entry goes, the first B. Then the image C goes. The last
  // four calls remove nothing and log no error.
  const std::string game = GameWith("", R"(    exShow = <<END
      L := OXADB.MAIN.LIST;
      ListAdd(L, OXADB.MAIN.A);
      ListAdd(L, OXADB.MAIN.B);
      ListAdd(L, OXADB.MAIN.C);
      ListAdd(L, OXADB.MAIN.B);
      SetIni('T', 'Scroll', IntToStr(L.SCROLLPOS));
      ListDel(L, 'b');
      ListDel(L, 'B');
      SetIni('T', 'ById', L.ELEMENTS);
      ListDel(L, OXADB.MAIN.C);
      SetIni('T', 'ByImage', L.ELEMENTS);
      SetIni('T', 'ScrollAfter', IntToStr(L.SCROLLPOS));
      ListDel(L, OXADB.MAIN.SHAPE);
      ListDel(L);
      ListDel(OXADB.MAIN.SHAPE, 'A');
      ListDel(L, 5);
      SetIni('T', 'Rest', L.ELEMENTS);
    END
    TOxaImList {
      Id = "LIST"
      SizeX = 100
      SizeY = 100
      RowCount = 1
      ColCount = 1
    }
    TOxaShape {
      Id = "SHAPE"
      Key = 9
    }
    TOxaImage {
      Id = "A"
      Key = 11
      imImage = "box.png"
    }
    TOxaImage {
      Id = "B"
      Key = 12
      imImage = "box.png"
    }
    TOxaImage {
      Id = "C"
      Key = 13
      imImage = "box.png"
    }
)");
  ASSERT_EQ(Play(game, "", kFirstShowTick + 2), 0);
  EXPECT_EQ(Reported("Scroll"), "3");
  EXPECT_EQ(Reported("ById"), "11;13;12;");  // the first B only
  EXPECT_EQ(Reported("ByImage"), "11;12;");
  // Removing entries leaves the scroll position at 3, although only two entries remain.
  EXPECT_EQ(Reported("ScrollAfter"), "3");  // not re-limited
  EXPECT_EQ(Reported("Rest"), "11;12;");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace oxa
