// A game's files on their own, with no element tree: where they are found,
// where the player's own files go, and what the language and sound lists
// answer.
#include "scene/game_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/ini_file.h"

namespace oxa {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, named by process id and test name. It is emptied before
// the test and removed after it.
class GameFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("oxa_game_files_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    files.SetFolder(MakeGameFolder(dir_.string()));
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Creates any missing parent folders, then writes `text` as the file's whole content.
  void File(const fs::path& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
  GameFiles files;
};

TEST_F(GameFilesTest, FoldersComeFromTheGameFileAndNamesIgnoreCase) {
  File("game/game.oxf", "");
  File("game/Snd/Door.wav", "");
  files.SetGamePath((dir_ / "game" / "game.oxf").string());
  const GameFolder& folder = files.FindFolders();
  // The game folder is the folder of the game file, with a trailing slash.
  EXPECT_EQ(folder.path, (dir_ / "game").string() + "/");
  EXPECT_EQ(files.WriteFolder(), folder.path) << "a writable game folder is written to";
  // Backslashes act as separators, and each name part is matched regardless of case.
  EXPECT_EQ(files.Resolve("SND\\door.WAV"), (dir_ / "game" / "Snd" / "Door.wav").string());
}

TEST_F(GameFilesTest, SoundListGivesFileAndVolume) {
  std::string file = "unset";
  int volume = 9;
  files.LookupSound("Fx.Door", file, volume);
  EXPECT_EQ(file, "unset") << "no sound list: nothing changes";
  EXPECT_EQ(volume, 9);

  File("snd.ini",
       "[Fx]\r\nDoor=70:snd\\door.wav\r\nBell=bell.wav\r\nBad=x:thud.wav\r\n[Default]\r\nTop=5:top."
       "ogg\r\n");
  files.OpenSoundList("SND.INI");
  const struct {
    const char* id;
    const char* file;
    int volume;
  } cases[] = {{"Fx.Door", "snd\\door.wav", 70},
               {"Fx.Bell", "bell.wav", 100},
               {"Fx.Bad", "thud.wav", 0},
               {"Top", "top.ogg", 5},
               {"Fx.Missing", "", 100},
               {".Door", "", 0},
               {"Fx.", "", 0}};
  for (const auto& c : cases) {
    file = "unset";
    volume = 0;
    files.LookupSound(c.id, file, volume);
    EXPECT_EQ(file, c.file) << c.id;
    EXPECT_EQ(volume, c.volume) << c.id;
  }
}

TEST_F(GameFilesTest, LanguageFallsBackInOrderAndSplitsIds) {
  EXPECT_FALSE(files.HasLanguage());
  EXPECT_EQ(files.LookupText("Menu.Start"), "");
  File("rus.lng", "[Menu]\r\nStart=Nachalo\r\n[Default]\r\nStart= bare =x\r\n");
  File("deu.lng", "[Menu]\r\nStart=Anfang\r\n");
  // fra.lng does not exist, so the first fallback, rus.lng, is opened, and its name is returned
  // ahead of deu.lng.
  EXPECT_EQ(files.OpenLanguage("fra.lng"), "rus.lng");
  EXPECT_TRUE(files.HasLanguage());
  EXPECT_EQ(files.LookupText("Menu.Start"), "Nachalo");
  // Spaces around the section and name are trimmed, and case is ignored.
  EXPECT_EQ(files.LookupText(" menu . start "), "Nachalo");
  EXPECT_EQ(files.LookupText("Start"), " bare =x");  // everything after the first "="
  EXPECT_EQ(files.LookupText(".Start"), "");
  EXPECT_EQ(files.LookupText("Menu."), "");
  // Quoted ids in script source become literals; texts with quotes stay ids.
  File("eng.lng", "[A]\r\nB=it's\r\nC=plain\r\n");
  EXPECT_EQ(files.OpenLanguage("ENG.LNG"), "ENG.LNG") << "an existing file is taken as named";
  // "A.C" becomes the quoted literal 'plain'. "A.B" stays as written because its text, it's, holds
  // a quote.
  EXPECT_EQ(files.ExpandTexts("X := \"A.C\" + \"A.B\" + \"open"), "X := 'plain' + \"A.B\" + open");
  // The default language is opened, never read.
  File("def.lng", "[Menu]\r\nStart=Default\r\n");
  files.OpenDefaultLanguage("def.lng");
  EXPECT_EQ(files.LookupText("Menu.Start"), "");
}

// The settings and saved-state files are written by the player: they go to
// the write folder (a shipped settings file copied there first) and never
// out of it; the game folder keeps what the game brought.
TEST_F(GameFilesTest, PlayerFilesGoToTheWriteFolderAndStayInIt) {
  File("game/settings.ini", "[Def]\r\nMuz=30\r\n");
  GameFolder folder = MakeGameFolder((dir_ / "game").string());
  folder.write = (dir_ / "user").string() + "/";
  fs::create_directories(dir_ / "user");
  files.SetFolder(folder);

  IniFile& settings = files.OpenSettings("Settings.ini");
  EXPECT_EQ(files.Settings(), &settings);
  // The shipped value, 30, is read through the copy in the write folder.
  EXPECT_EQ(settings.ReadInteger("Def", "Muz", 0), 30);
  EXPECT_TRUE(settings.WriteInteger("Def", "Muz", 5));
  EXPECT_EQ(IniFile((dir_ / "user" / "Settings.ini").string()).ReadInteger("Def", "Muz", 0), 5);
  // The write reached only the copy; the shipped file keeps its bytes.
  EXPECT_EQ(Contents(dir_ / "game" / "settings.ini"), "[Def]\r\nMuz=30\r\n");

  files.OpenStateFile("slot1.sav");
  EXPECT_EQ(files.StateFilePath(), (dir_ / "user" / "slot1.sav").string());
  EXPECT_TRUE(fs::exists(dir_ / "user" / "slot1.sav")) << "created empty";

  // A parent escape, an absolute path and an empty name each give an empty state path and settings
  // that refuse writes.
  for (const char* name : {"..\\escape.sav", "/tmp/escape.sav", ""}) {
    files.OpenStateFile(name);
    EXPECT_EQ(files.StateFilePath(), "") << name;
    IniFile& outside = files.OpenSettings(name);
    EXPECT_FALSE(outside.WriteInteger("Def", "Muz", 1)) << name;
  }
  EXPECT_FALSE(fs::exists(dir_ / "escape.sav"));
}

}  // namespace
}  // namespace oxa
