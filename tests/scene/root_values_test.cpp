/*
 * Tests how the scene root, TOxaDB, reads and writes its values: the language and settings files
 * it opens through its context, the music and sound volumes it hands to a lent sound system and to
 * the settings file, and the reserved names that any element resolves. Each test works in its own
 * temporary folder, named from the process id and the test name. The fixture makes that folder the
 * game folder and removes it after the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "media/sound_system.h"
#include "platform/ini_file.h"
#include "scene/db.h"
#include "script/var_list.h"

namespace oxa {
namespace {

// SetUp lends the folder and the sound system to the root's context, so it must run before any
// root call that reads files.
class RootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("oxa_root_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    root.Context().files.SetFolder(MakeGameFolder(dir_.string()));
    // The root keeps a pointer to sound. Members are destroyed in reverse order, so root goes
    // before sound and never outlives it.
    root.Context().sound = &sound;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
  }
  void File(const std::string& name, const std::string& text) {
    // Binary mode keeps the \r\n line ends that the tests write unchanged on every platform.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::filesystem::path dir_;
  SoundSystem sound;  // never opened: volumes only
  TOxaDB root;
};

// The Lang property shows the file really opened, and naming it again
// keeps the texts as they are.
TEST_F(RootTest, LangNamesTheLanguageFileInUse) {
  File("rus.lng", "[Menu]\r\nStart=Nachalo\r\n");
  // fra.lng was never written, yet the texts come from rus.lng, and Lang reports rus.lng as the
  // name actually in use.
  root.SetLang("fra.lng");
  EXPECT_EQ(root.lang, "rus.lng");
  EXPECT_EQ(root.Context().files.LookupText("Menu.Start"), "Nachalo");
  // The file changes on disk, but naming the same file again reads nothing, so the earlier text
  // stays.
  File("rus.lng", "[Menu]\r\nStart=Changed\r\n");
  root.SetLang("rus.lng");
  EXPECT_EQ(root.Context().files.LookupText("Menu.Start"), "Nachalo");
}

TEST_F(RootTest, IniFileIsReadOnceAndAppliesTheDisplayMode) {
  File("game.ini", "; kept\r\n[Def]\r\nFS=0\r\nSnd=20\r\n");
  int applied = 0;
  bool last = true;
  // The hook counts its calls and keeps the flag it was last given, so the test can see one call
  // with FS=0, which is false.
  root.Context().hooks.apply_display_mode = [&](bool fs) {
    ++applied;
    last = fs;
  };
  root.SetIniFile("game.ini");
  EXPECT_EQ(applied, 1);
  EXPECT_FALSE(last);
  EXPECT_FALSE(root.globals.fullscreen_request);
  Value v;
  ASSERT_TRUE(root.GetValue("VOLSND", v));
  EXPECT_EQ(v.i, 20);
  root.SetIniFile("game.ini");  // same name: neither reopened nor re-applied
  EXPECT_EQ(applied, 1);
  // Writing FULLSCREEN sets the request and also writes FS back to game.ini. The checks below show
  // that the comment line survives the rewrite.
  ASSERT_TRUE(root.SetValue("FULLSCREEN", Value::Integer(1)));
  EXPECT_TRUE(root.globals.fullscreen_request);
  IniFile after((dir_ / "game.ini").string());
  EXPECT_TRUE(after.ReadBool("Def", "FS", false));
  EXPECT_NE(
      std::string(std::istreambuf_iterator<char>(std::ifstream(dir_ / "game.ini").rdbuf()), {})
          .find("; kept"),
      std::string::npos);
}

// VOLMUZ and VOLSND go to the game's own sound system and into the
// settings file; the settings file gives the volumes the game starts with.
TEST_F(RootTest, VolumesReachTheContextsSoundAndTheSettings) {
  File("game.ini", "[Def]\r\nMuz=30\r\nSnd=70\r\n");
  root.SetIniFile("game.ini");
  // Each case pairs a root value name, its key in the [Def] section, the SoundSystem getter to
  // check, and the value from the file: Muz=30 and Snd=70.
  const struct {
    const char* name;
    const char* key;
    int (SoundSystem::*volume)() const;
    int from_file;
  } cases[] = {{"VOLMUZ", "Muz", &SoundSystem::MusicVolume, 30},
               {"VOLSND", "Snd", &SoundSystem::SoundVolume, 70}};
  for (const auto& c : cases) {
    Value v;
    ASSERT_TRUE(root.GetValue(c.name, v)) << c.name;
    EXPECT_EQ(v.i, c.from_file) << c.name;
    ASSERT_TRUE(root.SetValue(c.name, Value::Integer(15))) << c.name;
    // Calls the getter through the member-function pointer on the fixture's sound, to see that the
    // write reached the lent system.
    EXPECT_EQ((sound.*c.volume)(), 15) << c.name;
    EXPECT_EQ(IniFile((dir_ / "game.ini").string()).ReadInteger("Def", c.key, 0), 15) << c.name;
    // A text that is no number sets 0.
    ASSERT_TRUE(root.SetValue(c.name, Value::String("loud")));
    EXPECT_EQ((sound.*c.volume)(), 0) << c.name;
  }
  // A root lent no sound system (a tool) reads 0 and still keeps the setting.
  TOxaDB silent;
  silent.Context().files.SetFolder(root.Context().files.Folder());
  silent.SetIniFile("game.ini");
  Value v;
  ASSERT_TRUE(silent.GetValue("VOLMUZ", v));
  EXPECT_EQ(v.i, 0);
  ASSERT_TRUE(silent.SetValue("VOLMUZ", Value::Integer(44)));
  EXPECT_EQ(IniFile((dir_ / "game.ini").string()).ReadInteger("Def", "Muz", 0), 44);
}

TEST_F(RootTest, TestModeAndMissingSettingsFile) {
  root.globals.test_mode = true;
  root.SetIniFile("none.ini");
  EXPECT_FALSE(root.globals.fullscreen_request);  // FS defaults to true, test mode wins
  // other has no test mode and opens the same missing file, so the default request stands.
  TOxaDB other;
  other.Context().files.SetFolder(root.Context().files.Folder());
  other.SetIniFile("none.ini");
  EXPECT_TRUE(other.globals.fullscreen_request);
}

TEST_F(RootTest, ReservedNamesAndWhatHidesThem) {
  auto* screen = root.CreateChild("TOxaScreen");
  auto* a = screen->CreateChild("TOxaShape");
  auto* b = screen->CreateChild("TOxaShape");
  auto* c = screen->CreateChild("TOxaShape");
  a->id = "first";
  b->id = "Parent";  // a child named like a reserved name hides it
  Value v;
  // CHILD[n] and CHILDn count from 1 among direct children, so index 2 is b and 3 is c.
  ASSERT_TRUE(screen->GetValue("CHILD[2]", v));
  EXPECT_EQ(ElementOf(v, root), b);
  ASSERT_TRUE(screen->GetValue("CHILD3", v));
  EXPECT_EQ(ElementOf(v, root), c);
  // An index of 0, a non-number, one past the last child and an empty index all fail.
  for (const char* missing : {"CHILD[0]", "CHILD[X]", "CHILD4", "CHILD[]"}) {
    EXPECT_FALSE(screen->GetValue(missing, v)) << missing;
  }
  ASSERT_TRUE(screen->GetValue("CHILDCOUNT", v));
  EXPECT_EQ(v.i, 3);
  // c is the third child of screen, so PARPOS gives 3.
  ASSERT_TRUE(c->GetValue("PARPOS", v));
  EXPECT_EQ(v.i, 3);
  // b's Id "Parent" hides the reserved name on screen, so PARENT gives b instead of the root.
  ASSERT_TRUE(screen->GetValue("PARENT", v));
  EXPECT_EQ(ElementOf(v, root), b);
  // The root has no parent and no child named Parent, so nothing answers.
  EXPECT_FALSE(root.GetValue("PARENT", v));
  // FIRST finds a through its Id "first", so Ids are matched without regard to case.
  ASSERT_TRUE(screen->GetValue("FIRST", v));
  EXPECT_EQ(ElementOf(v, root), a);
  // CLASS reports the class name in capitals.
  ASSERT_TRUE(a->GetValue("CLASS", v));
  EXPECT_EQ(v.Text(), "TOXASHAPE");
  // Variables come first; SetValue never creates one.
  a->variables = std::make_unique<TVarList>();
  a->variables->Add({"X", Value::Integer(42)});
  ASSERT_TRUE(a->GetValue("X", v));
  EXPECT_EQ(v.i, 42);
  // The write goes to the existing variable X and succeeds, so the element's own X position stays
  // 0.
  EXPECT_TRUE(a->SetValue("X", Value::Integer(5)));
  EXPECT_EQ(a->X(), 0);
  EXPECT_FALSE(a->SetValue("NOSUCH", Value::Integer(5)));
  // A string written to a number property is read as a decimal integer.
  EXPECT_TRUE(b->SetValue("SIZEX", Value::String("12")));
  EXPECT_EQ(b->GetSizeX(), 12);
  EXPECT_TRUE(b->SetValue("SIZEX", Value::String("twelve")));
  EXPECT_EQ(b->GetSizeX(), 0);
  // The cursor is set by reference.
  EXPECT_TRUE(a->SetValue("CURSOR", RefOf(c)));
  EXPECT_EQ(root.globals.cursor, c);
}

// Every reserved name, on a shape under the current screen with the mouse
// down over it and no cursor element: which answer, and with what kind.
TEST_F(RootTest, EveryReservedNameAnswersWithItsKind) {
  auto* screen = root.CreateChild("TOxaScreen");
  auto* shape = screen->CreateChild("TOxaShape");
  auto* text = screen->CreateChild("TOxaText");
  root.globals.current_screen = screen;
  root.globals.hovered = shape;
  root.globals.mouse_down = true;
  root.globals.msx = 7;
  // Names are matched only in capitals, so "self" fails, and neither a prefix (ABS) nor an
  // extension (MSXX) of a reserved name answers.
  const struct {
    const char* name;
    bool answers;
    ValueKind kind;
  } cases[] = {
      {"ABSX", true, ValueKind::kInteger},
      {"ABSY", true, ValueKind::kInteger},
      {"CHILDCOUNT", true, ValueKind::kInteger},
      {"CLASS", true, ValueKind::kString},
      {"CURRENTSCREEN", true, ValueKind::kElementRef},
      {"CURSOR", false, {}},
      {"CURSORAT", true, ValueKind::kElementRef},
      {"CURSORATNIL", true, ValueKind::kByte},
      {"IMFORLOADCOUNT", true, ValueKind::kInteger},
      {"IMFORLOADPOS", true, ValueKind::kInteger},
      {"KEYDOWNED", true, ValueKind::kInteger},
      {"MOUSEDOWN", true, ValueKind::kBoolean},
      {"MOUSEIN", true, ValueKind::kBoolean},
      {"MOUSEINDOWN", true, ValueKind::kBoolean},
      {"MSDX", true, ValueKind::kInteger},
      {"MSDY", true, ValueKind::kInteger},
      {"MSX", true, ValueKind::kInteger},
      {"MSY", true, ValueKind::kInteger},
      {"OXADB", true, ValueKind::kElementRef},
      {"PARENT", true, ValueKind::kElementRef},
      {"PARPOS", true, ValueKind::kInteger},
      {"SELF", true, ValueKind::kElementRef},
      {"SZX", true, ValueKind::kInteger},
      {"SZY", true, ValueKind::kInteger},
      {"TEXTSZ", false, {}},
      {"ABS", false, {}},
      {"self", false, {}},
      {"MSXX", false, {}},
  };
  for (const auto& c : cases) {
    Value v;
    ASSERT_EQ(shape->GetValue(c.name, v), c.answers) << c.name;
    if (c.answers) {
      EXPECT_EQ(v.kind, c.kind) << c.name;
    }
  }
  Value v;
  // The shape is hovered while the mouse is down, so MOUSEINDOWN is true; msx was set to 7.
  ASSERT_TRUE(shape->GetValue("MOUSEINDOWN", v));
  EXPECT_TRUE(v.AsBool());
  ASSERT_TRUE(shape->GetValue("MSX", v));
  EXPECT_EQ(v.i, 7);
  ASSERT_TRUE(shape->GetValue("PARPOS", v));
  // shape is the first child of screen.
  EXPECT_EQ(v.i, 1);
  ASSERT_TRUE(text->GetValue("TEXTSZ", v)) << "only texts have a text size";
  EXPECT_EQ(v.kind, ValueKind::kFloat);
  ASSERT_TRUE(text->GetValue("MOUSEIN", v));
  // The text is not the hovered element, so MOUSEIN is false for it.
  EXPECT_FALSE(v.AsBool());
}

}  // namespace
}  // namespace oxa
