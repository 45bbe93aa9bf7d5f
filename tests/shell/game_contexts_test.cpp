// Two games played one after the other in one process, as tests and a
// launcher do: nothing the first changes may reach the second.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "media/archive.h"
#include "media/image_manager.h"
#include "media/sound_system.h"
#include "scene/db.h"
#include "scene/screen_change.h"
#include "script/var_list.h"
#include "shell/shell_fixture.h"

namespace oxa {
namespace {

// Two screens and a loading screen; `init` is the first screen's exInit,
// `files` more properties of the root (its language and settings files).
std::string Game(const std::string& init, const std::string& files = "") {
  return "TOxaDB {\n Id = \"Game\"\n InitScreen = 1\n LoadingScreen = 3\n" + files +
         " TOxaScreen {\n  Key = 1\n  Id = \"FIRST\"\n  exInit = <<END\n" +
         init +
         "\nEND\n }\n TOxaScreen {\n  Key = 2\n  Id = \"OTHER\"\n }\n"
         " TOxaScreen {\n  Key = 3\n  Id = \"LOADING\"\n }\n}\n";
}

// One game as the player runs it: its own sound system, archive, image
// manager and scripting, a form that owns the context, ticked past the logos.
class PlayedGame {
 public:
  PlayedGame(const std::filesystem::path& folder, const std::string& oxt) {
    const auto path = folder / "game.oxf";
    testing::WriteGameFile(path, oxt);
    display_ = CreateHeadlessDisplay();
    form_ = std::make_unique<TFormMain>(Options{}, *display_, images_, archive_, &sound_);
    form_->clock = [] { return 0.0; };
    form_->OpenGame(path.string());
    for (int i = 0; i < 300 && form_->LogoIndex() >= 0; ++i) form_->Tick();
    EXPECT_EQ(form_->LogoIndex(), -1);
  }
  ~PlayedGame() { form_.reset(); }  // closing stops scripting too

  TOxaDB& Root() { return *form_->Root(); }
  TOxaElement& Screen(std::int32_t key) { return *Root().FindByKey(key); }
  // A variable the first screen's exInit set; "(unset)" when it set none.
  std::string Text(const char* name) {
    const TVarList* vars = Screen(1).variables.get();
    const Value* v = vars ? vars->FindValue(name) : nullptr;
    return v ? v->Text() : "(unset)";
  }
  int Volume(const char* name) {
    Value v;
    EXPECT_TRUE(Root().GetValue(name, v));
    return v.i;
  }

 private:
  SoundSystem sound_;
  ImageManager images_;
  TASDb archive_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<TFormMain> form_;
};

// A fresh temporary folder holding the two games' folders.
std::filesystem::path GameFolders(const std::string& name, const char* first,
                                  const char* second) {
  const auto base =
      std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / first);
  std::filesystem::create_directories(base / second);
  return base;
}

TEST(GameContexts, ASecondGameSeesNothingOfTheFirst) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("oxa_contexts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    PlayedGame first(folder, Game("OXADB.VOLMUZ := 17; OXADB.VOLSND := 3; SCORE := 5;"));
    EXPECT_EQ(first.Volume("VOLMUZ"), 17);
    EXPECT_EQ(first.Volume("VOLSND"), 3);
    ASSERT_NE(first.Screen(1).variables, nullptr);
    EXPECT_NE(first.Screen(1).variables->FindValue("SCORE"), nullptr);
    // A slow change left under way when the game ends.
    BeginScreenChange(first.Root(), &first.Screen(2));
    EXPECT_EQ(TargetScreen(first.Root()), &first.Screen(2));
    EXPECT_TRUE(first.Root().globals.loading_mode);
  }
  PlayedGame second(folder, Game(""));
  EXPECT_EQ(second.Volume("VOLMUZ"), kDefaultMusicVolume);
  EXPECT_EQ(second.Volume("VOLSND"), kDefaultSoundVolume);
  const TVarList* kept = second.Screen(1).variables.get();
  EXPECT_TRUE(kept == nullptr || kept->FindValue("SCORE") == nullptr);
  EXPECT_EQ(TargetScreen(second.Root()), nullptr);
  EXPECT_FALSE(second.Root().globals.loading_mode);
  std::filesystem::remove_all(folder);
}

// The language texts and the settings file belong to the game that named
// them: the second game, in a folder of its own and naming neither, reads
// nothing of the first's, not even through the script functions.
TEST(GameContexts, ASecondGameReadsOnlyItsOwnFiles) {
  const auto base = GameFolders("oxa_context_files_", "first", "second");
  std::ofstream(base / "first" / "texts.lng", std::ios::binary) << "[Menu]\r\nStart=Play\r\n";
  std::ofstream(base / "first" / "game.ini", std::ios::binary) << "[Def]\r\nName=Ann\r\n";
  const std::string script =
      "TITLE := GetText('Menu.Start'); QUOTED := \"Menu.Start\"; NAME := GetIni('Def', 'Name', "
      "'none');";
  {
    PlayedGame first(base / "first",
                     Game(script, " Lang = \"texts.lng\"\n IniFile = \"game.ini\"\n"));
    EXPECT_EQ(first.Text("TITLE"), "Play");
    EXPECT_EQ(first.Text("QUOTED"), "Play");
    EXPECT_EQ(first.Text("NAME"), "Ann");
  }
  PlayedGame second(base / "second", Game(script));
  EXPECT_EQ(second.Text("TITLE"), "");
  EXPECT_EQ(second.Text("QUOTED"), "");
  EXPECT_NE(second.Text("NAME"), "Ann");
  EXPECT_EQ(second.Root().Context().files.Folder().path, (base / "second").string() + "/");
  std::filesystem::remove_all(base);
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two games alive at once, each drawing random numbers, referring to its
// first screen and logging an error from it: each has its own generator
// (neither draw moves the other's sequence), its own element handles, its own
// current element and event, and its own log. The
// first game runs its hook again after the second has run: what it draws
// and where and how it logs are still its own.
TEST(GameContexts, TwoGamesSideBySideShareNoScriptState) {
  const auto base = GameFolders("oxa_context_scripts_", "a", "b");
  const std::string script =
      "R := IntToStr(Random(1000000)); H := IntToStr(SELF); X := NoSuchFunction(1);";
  std::string second_game = Game(script);
  second_game.replace(second_game.find("FIRST"), 5, "ALPHA");
  PlayedGame first(base / "a", Game(script));
  PlayedGame second(base / "b", second_game);
  RandomGenerator fresh;
  const std::string draw1 = std::to_string(fresh.Below(1000000));
  const std::string draw2 = std::to_string(fresh.Below(1000000));
  EXPECT_EQ(first.Text("R"), draw1);
  EXPECT_EQ(second.Text("R"), draw1);

  // Each game numbers its own elements, and neither resolves the other's.
  EXPECT_EQ(first.Text("H"), second.Text("H"));
  const Value first_screen = RefOf(&first.Screen(1));
  EXPECT_EQ(ElementOf(first_screen, first.Root()), &first.Screen(1));
  EXPECT_NE(ElementOf(first_screen, second.Root()), &first.Screen(1));
  EXPECT_NE(ElementOf(RefOf(&second.Screen(2)), first.Root()), &second.Screen(2));

  first.Root().Context().hook_runner->RunHook(first.Screen(1), Hook::kInit, "Again", true);
  EXPECT_EQ(first.Text("R"), draw2);
  for (PlayedGame* game : {&first, &second})
    EXPECT_EQ(game->Root().Context().script.current_element, nullptr);

  const std::string log_a = FileText(first.Root().Context().script.ErrorLogPath());
  const std::string log_b = FileText(second.Root().Context().script.ErrorLogPath());
  EXPECT_EQ(first.Root().Context().script.ErrorLogPath(), (base / "a" / "oxa.err").string());
  EXPECT_EQ(second.Root().Context().script.ErrorLogPath(), (base / "b" / "oxa.err").string());
  EXPECT_NE(log_a.find(" in FIRST <TOxaScreen>) Init\r\n"), std::string::npos) << log_a;
  EXPECT_NE(log_a.find(" in FIRST <TOxaScreen>) Again\r\n"), std::string::npos) << log_a;
  EXPECT_EQ(log_a.find("ALPHA"), std::string::npos) << log_a;
  EXPECT_NE(log_b.find(" in ALPHA <TOxaScreen>) Init\r\n"), std::string::npos) << log_b;
  EXPECT_EQ(log_b.find("FIRST"), std::string::npos) << log_b;
  EXPECT_EQ(log_b.find("Again"), std::string::npos) << log_b;
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace oxa
