// Slow screen changes played by the real player: the loading screen's
// progress bar, the pictures loaded and unloaded, and the new screen's
// exShow; without a loading screen the change completes by itself.
#include "visible_game.h"

namespace oxa {
namespace {

using namespace oxa::testing;

// OLD (key 1) changes to NEW at its third tick. NEW shares "shared.png"
// with OLD and brings three pictures of its own; KEEP is always loaded.
// The root's exLoadImProcess logs every step and sets the bar's width.
std::string ChangeGame(int loading_screen, const std::string& loading) {
  return R"(TOxaDB {
  Key = 100
  InitScreen = 1
  IniFile = "test.ini"
  LoadingScreen = )" +
         std::to_string(loading_screen) + R"(
  exInit = <<END
    STEPS := '';
    SHOWS := 0;
  END
  exLoadImProcess = <<END
    STEPS := STEPS + IntToStr(IMFORLOADPOS) + '/' + IntToStr(IMFORLOADCOUNT) + ';';
    SetIni('T', 'Steps', STEPS);
    if IMFORLOADCOUNT > 0 then
      OXADB.LOAD.BAR.SIZEX := Trunc(300 * IMFORLOADPOS / IMFORLOADCOUNT);
  END
  TOxaScreen {
    Key = 1
    Id = "OLD"
    ImBack = "old.png"
    exInit = <<END
      T := 0;
    END
    exProcess = <<END
      T := T + 1;
      if T = 3 then SetScreen(OXADB.NEW);
    END
    TOxaImage {
      Id = "OLDONLY"
      imImage = "oldonly.png"
      rX = 400.0
    }
    TOxaImage {
      Id = "SHARED"
      imImage = "shared.png"
      rX = 500.0
    }
  }
  TOxaScreen {
    Key = 2
    Id = "NEW"
    ImBack = "new.png"
    exInit = <<END
      P := 0;
    END
    exShow = <<END
      OXADB.SHOWS := OXADB.SHOWS + 1;
      SetIni('T', 'Shows', IntToStr(OXADB.SHOWS));
      SetIni('T', 'ShownAfter', IntToStr(OXADB.OLD.T));
    END
    exProcess = <<END
      P := P + 1;
      SetIni('T', 'NewTicks', IntToStr(P));
      SetIni('T', 'Kept', IntToStr(GetAlpha(OXADB.OLD.OLDONLY, 0, 0)) + ' ' +
        IntToStr(GetAlpha(OXADB.OLD.SHARED, 0, 0)) + ' ' +
        IntToStr(GetAlpha(OXADB.KEEP.KEEPIM, 0, 0)) + ' ' +
        IntToStr(GetAlpha(OXADB.NEW.NEW1, 0, 0)));
    END
    TOxaImage {
      Id = "SHARED"
      imImage = "shared.png"
      rX = 500.0
    }
    TOxaImage {
      Id = "NEW1"
      imImage = "new1.png"
      rX = 600.0
    }
    TOxaImage {
      Id = "NEW2"
      imImage = "new2.png"
      rX = 700.0
    }
  }
  TOxaScreen {
    Key = 3
    Id = "KEEP"
    AllwaysLoad = true
    TOxaImage {
      Id = "KEEPIM"
      imImage = "keep.png"
    }
  }
)" + loading +
         "}\n";
}

// The loading screen: LoadIm at its second tick, EndLoadIm at its tenth;
// a green bar at (100, 700) grows with the pictures loaded.
const char* kLoadingScreen = R"(  TOxaScreen {
    Key = 9
    Id = "LOAD"
    exInit = <<END
      N := 0;
    END
    exProcess = <<END
      N := N + 1;
      if N = 2 then LoadIm;
      if N = 10 then EndLoadIm;
    END
    TOxaShape {
      Id = "BAR"
      rX = 100.0
      rY = 700.0
      SizeX = 0
      SizeY = 20
      hxColor = 0x00FF00
    }
  }
)";

class ScreenChangeGame : public VisibleGame {
 protected:
  void Pictures() {
    Picture("old.png", SolidPicture(300, 200, 0xFFC00000));
    Picture("new.png", SolidPicture(300, 200, 0xFF0000C0));
    for (const char* name : {"oldonly.png", "shared.png", "new1.png", "new2.png", "keep.png"}) {
      Picture(name, SolidPicture(20, 20, 0xFFFFFFFF));
    }
  }
  Bitmap Shot(const std::string& name) {
    Bitmap b;
    EXPECT_TRUE(ReadPng((dir_ / name).string(), b)) << name;
    return b;
  }
};

// OLD's third tick is the player's tick 105.
constexpr int kChangeTick = kFirstShowTick + 3;

TEST_F(ScreenChangeGame, LoadingScreenDrawsProgressAndTheOldPicturesGo) {
  Pictures();
  // Mid-way the loading screen stands over NEW; after EndLoadIm NEW alone.
  const std::string events =
      std::to_string(kChangeTick + 6) + " shot " + (dir_ / "loading.png").string() + "\n" +
      std::to_string(kChangeTick + 14) + " shot " + (dir_ / "after.png").string() + "\n";
  ASSERT_EQ(Play(ChangeGame(9, kLoadingScreen), events, kChangeTick + 16), 0)
      << ReadFile(dir_ / "player.log");
  // KEEP's picture loads at the start of the change, before anything is
  // counted; then NEW's three own pictures, against three plus one.
  EXPECT_EQ(Reported("Steps"), "1/0;1/4;2/4;3/4;");
  EXPECT_EQ(Reported("Shows"), "1");
  // OLD's own picture is gone; the shared one and KEEP's stay.
  EXPECT_EQ(Reported("Kept"), "0 255 255 255");
  EXPECT_EQ(ErrorLog(), "");

  const Bitmap loading = Shot("loading.png");
  ExpectPixels(loading, {{50, 50, 0x0000C0},  // NEW under the loading screen
                         {100, 710, 0x00FF00},
                         {324, 719, 0x00FF00},  // 300 x 3 / 4 = 225 wide
                         {325, 710, 0},
                         {99, 710, 0}});
  const Bitmap after = Shot("after.png");
  ExpectPixels(after, {{50, 50, 0x0000C0}, {100, 710, 0}});
}

TEST_F(ScreenChangeGame, WithoutLoadingScreenTheChangeCompletesAtTheNextTick) {
  Pictures();
  const std::string shot = (dir_ / "after.png").string();
  ASSERT_EQ(Play(ChangeGame(404, ""), std::to_string(kChangeTick + 2) + " shot " + shot + "\n",
                 kChangeTick + 5),
            0)
      << ReadFile(dir_ / "player.log");
  // Shown right after OLD's third tick, once; processed from the tick after.
  EXPECT_EQ(Reported("ShownAfter"), "3");
  EXPECT_EQ(Reported("Shows"), "1");
  EXPECT_EQ(Reported("NewTicks"), "4");
  EXPECT_EQ(Reported("Kept"), "0 255 255 255");
  Bitmap after;
  ASSERT_TRUE(ReadPng(shot, after));
  ExpectPixels(after, {{50, 50, 0x0000C0}});
}

}  // namespace
}  // namespace oxa
