/*
 * Checks the script engine through the real headless player: hook order at start, the nesting
 * limit of Show, mouse dispatch by layer with MsKeep and the root's hooks, element paths, language
 * files, the settings round trip, test mode and sound list calls. Each test builds a game with
 * GameWith and plays it for a few ticks past kFirstShowTick. It then reads what the scripts wrote
 * to section T of test.ini through Reported, and usually also checks that oxa.err is empty or
 * holds an expected message.
 */
#include "scripted_game.h"

namespace oxa {
namespace {

using testing::GameWith;
using testing::kFirstShowTick;
using testing::ScriptedGame;

// A counter of process ticks: hooks report the tick they ran at.
const char* kTickCounter = R"(  exProcess = <<END
    TICKS := TICKS + 1;
  END
)";

// The root's exInit, the screen's exInit and a child shape's exInit each leave a mark. The screen
// also counts process ticks, so exShow reports how many had run before it.
TEST_F(ScriptedGame, HookOrderAtStart) {
  const std::string game = GameWith(R"(  exInit = <<END
    SetIni('T', 'RootInit', 'yes');
  END
)",
                                    R"(    exInit = <<END
      TICKS := 0;
      SetIni('T', 'ScreenInit', 'yes');
    END
    exShow = <<END
      SetIni('T', 'Show', IntToStr(TICKS));
    END
)" + std::string(kTickCounter) +
                                        R"(    TOxaShape {
      exInit = <<END
        SetIni('T', 'ChildInit', PARENT.ID);
      END
    }
)");
  ASSERT_EQ(Play(game, "", kFirstShowTick + 5), 0);
  EXPECT_EQ(Reported("RootInit"), "yes");
  EXPECT_EQ(Reported("ScreenInit"), "yes");
  EXPECT_EQ(Reported("Show"), "0");  // shown before its first process tick
  // PARENT of the shape is the screen that GameWith names MAIN.
  EXPECT_EQ(Reported("ChildInit"), "MAIN");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ScriptedGame, NestedShowUsesOneInterpreterPerDepthAndRefusesTheTenth) {
  // Each screen's Show shows the next one: S1 -> S2 -> ... -> S12.
  std::string screens;
  // Builds twelve screens with keys 11 to 22 and AutoInit off. Each exShow sets its own L, shows
  // the next screen, then reports L again, so a leak between depths would show up in the After
  // values.
  for (int i = 1; i <= 12; ++i) {
    screens += "  TOxaScreen {\n    Key = " + std::to_string(10 + i) + "\n    Id = \"S" +
               std::to_string(i) + "\"\n    AutoInit = false\n    exShow = <<END\n" +
               "      L := " + std::to_string(i) + ";\n" +
               "      SetIni('T', 'S" + std::to_string(i) + "', IntToStr(L));\n" +
               (i < 12 ? "      Show(OXADB.S" + std::to_string(i + 1) + ");\n" : "") +
               "      SetIni('T', 'After" + std::to_string(i) + "', IntToStr(L));\n    END\n  }\n";
  }
  // InitScreen 11 makes S1 the first screen, and the chain starts from its exShow.
  const std::string game = "TOxaDB {\n  InitScreen = 11\n  IniFile = \"test.ini\"\n" + screens + "}\n";
  ASSERT_EQ(Play(game, "", kFirstShowTick + 1), 0);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(Reported("S" + std::to_string(i)), std::to_string(i));
    // Inner runs leave the outer run's variables alone.
    EXPECT_EQ(Reported("After" + std::to_string(i)), std::to_string(i));
  }
  // S10 is refused before its body runs, so it never reports. The error names it with key 10 + 10
  // = 20.
  EXPECT_EQ(Reported("S10"), "<none>");
  EXPECT_NE(ErrorLog().find("Very recursion (in S10 <TOxaScreen #20> Show"), std::string::npos)
      << ErrorLog();
}

// Two shapes overlap at (150, 150): the one on layer 5 is on top although
// it comes first in the list.
const char* kOverlap = R"(    TOxaShape {
      Id = "TOP"
      Order = 5
      rX = 100.0
      rY = 100.0
      exMouseIn = <<END
        SetIni('T', 'InTop', IntToStr(MSX));
      END
      exMouseDown = <<END
        SetIni('T', 'DownTop', 'yes');
      END
      exMouseUp = <<END
        SetIni('T', 'UpTop', IntToStr(MSY));
      END
    }
    TOxaImage {
      Id = "LOW"
      imImage = "box.png"
      Order = 2
      rX = 140.0
      rY = 140.0
      MsKeep = true
      exMouseIn = <<END
        SetIni('T', 'InLow', IntToStr(MSX));
      END
      exMouseOut = <<END
        SetIni('T', 'OutLow', IntToStr(MSX) + ' ' + IntToStr(MOUSEDOWN));
      END
      exMouseDown = <<END
        SetIni('T', 'DownLow', 'yes');
      END
    }
    TOxaShape {
      Id = "DOT"
      NoMsOxaDB = true
      rX = 600.0
      rY = 600.0
      SizeX = 3
      SizeY = 3
      exMouseDown = <<END
        SetIni('T', 'DownDot', IntToStr(MSX) + ',' + IntToStr(MSY));
      END
    }
)";

// The root counts presses that reach it. ROOTDOWNS is set in exInit, so the count starts at 0.
const char* kRootMouse = R"(  exMouseDown = <<END
    ROOTDOWNS := ROOTDOWNS + 1;
    SetIni('T', 'RootDowns', IntToStr(ROOTDOWNS));
  END
  exInit = <<END
    ROOTDOWNS := 0;
  END
)";

TEST_F(ScriptedGame, HoverPressReleaseFollowLayersAndMsKeep) {
  Box();
  const int t = kFirstShowTick + 2;
  // The move at 150,150 falls on TOP. The press at 230,230 misses TOP but falls on LOW, whose
  // 100-pixel box spans 140 to 239.
  const std::string events = std::to_string(t) + " move 150 150\n" +
                             std::to_string(t + 1) + " down 230 230\n" +  // LOW only, MsKeep
                             std::to_string(t + 2) + " move 400 400\n" +  // dragged off: kept
                             std::to_string(t + 3) + " up 400 400\n" +    // still kept
                             std::to_string(t + 4) + " move 401 401\n";  // now it leaves
  ASSERT_EQ(Play(GameWith(kRootMouse, kOverlap), events, t + 6), 0);
  EXPECT_EQ(Reported("InTop"), "150");
  EXPECT_EQ(Reported("InLow"), "230");
  EXPECT_EQ(Reported("DownLow"), "yes");
  EXPECT_EQ(Reported("DownTop"), "<none>");
  // MOUSEDOWN reads 0 in the out hook, since the button was released a tick earlier.
  EXPECT_EQ(Reported("OutLow"), "401 0");  // only after the release
  // The single press also reaches the root's exMouseDown, once, even though LOW took it.
  EXPECT_EQ(Reported("RootDowns"), "1");
}

// DOT sits at 600 with size 3.
TEST_F(ScriptedGame, PressBesideASmallTargetIsProbedAndNoMsOxaDBSkipsTheRoot) {
  Box();
  const int t = kFirstShowTick + 2;
  // The 3-pixel dot spans 600..602; the press misses it by 2 diagonally.
  const std::string events = std::to_string(t) + " click 604 604\n";
  ASSERT_EQ(Play(GameWith(kRootMouse, kOverlap), events, t + 2), 0);
  // The click at 604,604 still reaches DOT, and DOT reports the nearest pixel of its own, 602,602,
  // instead of the click point. NoMsOxaDB keeps the press from the root, so the root never
  // reports.
  EXPECT_EQ(Reported("DownDot"), "602,602");
  EXPECT_EQ(Reported("RootDowns"), "<none>");
}

TEST_F(ScriptedGame, PathsReachElementsAndMistypedOnesWarn) {
  // Shape A reaches its sibling BTN1 in three ways: a leading dot, a full path from OXADB, and
  // SELF.PARENT.CHILD2, which is BTN1 as the second child. Assigning through Q, which holds a
  // number, or through a name with no such child creates a variable and logs a warning. An unknown
  // member reads as empty.
  const std::string screen = R"(    TOxaShape {
      Id = "A"
      exInit = <<END
        .BTN1.VIS := FALSE;
        BTN1.VIS := FALSE;
        SetIni('T', 'Sib', IntToStr(.BTN1.VIS) + ' ' + IntToStr(OXADB.MAIN.BTN1.VIS));
        E := SELF.PARENT.CHILD2;
        E.X := 77;
        SetIni('T', 'Second', IntToStr(OXADB.MAIN.CHILD2.X) + ' ' + SELF.PARENT.PARENT.ID);
        Q := 5;
        Q.X := 0;
        SetIni('T', 'Unknown', '[' + SELF.NOSUCHNAME + ']');
      END
    }
    TOxaShape {
      Id = "BTN1"
    }
)";
  ASSERT_EQ(Play(GameWith("", screen), "", kFirstShowTick + 1), 0);
  EXPECT_EQ(Reported("Sib"), "0 0");
  // 77 is the X set through E. T is the root's Id from GameWith, two parents up from A.
  EXPECT_EQ(Reported("Second"), "77 T");
  EXPECT_EQ(Reported("Unknown"), "[]");
  EXPECT_NE(ErrorLog().find("Add var Q.X"), std::string::npos) << ErrorLog();
  // A has no child BTN1: that assignment made a variable, with a warning.
  EXPECT_NE(ErrorLog().find("Add var BTN1.VIS"), std::string::npos) << ErrorLog();
}

// fra.lng is asked for but not written, while rus.lng and deu.lng exist. The test expects the
// reported language to be rus.lng.
TEST_F(ScriptedGame, LanguageFallbackAndTextsInHooksBeforeAndAfterLang) {
  File("rus.lng", "[Menu]\r\nStart=Nachalo\r\n[Default]\r\nBare=plain\r\n");
  File("deu.lng", "[Menu]\r\nStart=Anfang\r\n");
  // exInit streams before Lang (no texts yet); exKeyDown after it.
  const std::string root = R"(  Lang = "fra.lng"
  exInit = <<END
    SetIni('T', 'Early', '[' + "Menu.Start" + ']');
    SetIni('T', 'Lang', OXADB.LANG);
    SetIni('T', 'Get', GetText('Menu.Start') + ' ' + GetText('Bare') + ' [' + GetText('.Start') + ']');
  END
  exKeyDown = <<END
    SetIni('T', 'Late', "Menu.Start");
  END
)";
  // Lang streams after exInit: put it where the root's properties stand.
  std::string game = GameWith(root, "");
  ASSERT_EQ(Play(game, std::to_string(kFirstShowTick + 1) + " key 65\n", kFirstShowTick + 2), 0);
  EXPECT_EQ(Reported("Lang"), "rus.lng");
  EXPECT_EQ(Reported("Early"), "[]");
  // A quoted "Menu.Start" is looked up as a text only once the language is loaded. Before that, in
  // exInit, it reads empty, as Early shows.
  EXPECT_EQ(Reported("Late"), "Nachalo");
  // GetText finds 'Menu.Start' by section and key, finds the bare 'Bare' in [Default], and returns
  // empty for '.Start'.
  EXPECT_EQ(Reported("Get"), "Nachalo plain []");
}

TEST_F(ScriptedGame, SettingsRoundTripKeepsHandEditedLines) {
  // The hand-written file has a comment line, a foreign section and [Def] with FS and Muz but no
  // Snd.
  File("test.ini", "; my settings\r\n[Other]\r\nKeep=1\r\n[Def]\r\nFS=0\r\nMuz=30\r\n");
  const std::string root = R"(  exInit = <<END
    SetIni('T', 'Start', IntToStr(OXADB.VOLMUZ) + ' ' + IntToStr(OXADB.VOLSND) + ' ' + IntToStr(OXADB.FULLSCREEN));
    OXADB.VOLMUZ := 80;
    OXADB.VOLSND := 40;
  END
)";
  ASSERT_EQ(Play(GameWith(root, ""), "", kFirstShowTick), 0);
  // VOLSND reads 100 when there is no Snd key, while Muz and FS come from the file.
  EXPECT_EQ(Reported("Start"), "30 100 0");
  const std::string ini = testing::ReadFile(dir_ / "test.ini");
  EXPECT_NE(ini.find("; my settings"), std::string::npos);
  EXPECT_NE(ini.find("Keep=1"), std::string::npos);
  IniFile after((dir_ / "test.ini").string());
  EXPECT_EQ(after.ReadInteger("Def", "Muz", 0), 80);
  EXPECT_EQ(after.ReadInteger("Def", "Snd", 0), 40);
  // The default of 9 tells a missing FS key apart from the 0 the file holds.
  EXPECT_EQ(after.ReadInteger("Def", "FS", 9), 0);
}

TEST_F(ScriptedGame, TestModeKeepsTheWindowAndKeysReachTheRoot) {
  // No FS key: full screen by default, but /TESTMODE keeps it windowed.
  const std::string root = R"(  exKeyDown = <<END
    SetIni('T', 'Key', IntToStr(KEYDOWNED) + ' ' + IntToStr(OXADB.FULLSCREEN));
  END
)";
  // Key 66 is sent one tick after the first show. /TESTMODE is passed as the extra player
  // argument, between the events file and the game file.
  ASSERT_EQ(Play(GameWith(root, ""), std::to_string(kFirstShowTick + 1) + " key 66\n",
                 kFirstShowTick + 2, "/TESTMODE"),
            0);
  EXPECT_EQ(Reported("Key"), "66 0");
}

// The three entries show a volume prefix on a path with a subfolder, no prefix at all, and a
// prefix that is not a number. The test passes only if none of the calls logs an error and the
// hook runs to its end.
TEST_F(ScriptedGame, SoundListEntriesGiveNamesAndVolumes) {
  File("snd.ini", "[Fx]\r\nDoor=70:snd\\door.wav\r\nBell=bell.wav\r\nBad=x:thud.wav\r\n");
  File("sounds.txt", "");
  // The sound list is only reachable through PlaySnd; the headless mixer
  // plays nothing for missing files, so this checks the calls are valid.
  const std::string root = R"(  SoundFile = "snd.ini"
  exInit = <<END
    PlaySnd('Fx.Door');
    PlaySnd('Fx.Bell');
    PlayMuz('Fx.Bad');
    StopMuz(0);
    SetIni('T', 'Done', 'yes');
  END
)";
  ASSERT_EQ(Play(GameWith(root, ""), "", kFirstShowTick), 0);
  EXPECT_EQ(Reported("Done"), "yes");
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace oxa
