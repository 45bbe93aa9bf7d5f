/*
 * Tests how game file names resolve against a game folder. Backslash or slash names are matched to
 * existing entries ignoring case, and a name with no match falls back to a plain join. Whole files
 * are read under a size cap. Write paths must stay inside the folder, must not follow links out of
 * it, and keep the real case of existing folders. The fixture fills a fresh temporary folder, and
 * each test appends names to its path.
 */
#include "platform/game_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace oxa {
namespace {

class GamePathTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The expected paths below are built as root_ plus a relative name, so they rely on this path
    // ending in a separator.
    root_ = PathOf("");
    // The two folders are cased differently ("Images/Menu" mixed, "SOUNDS" upper), so lookups in
    // other cases must come back with the spelling on disk.
    WriteText("Images/Menu/Button_S.bmp", "b");
    WriteText("SOUNDS/theme.ogg", "t");
  }
  // Writes `text` to root + relative, making its folders; returns the path.
  std::string WriteText(const std::string& relative, const std::string& text) const {
    const std::string path = PathOf(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteAll(path, text);
    return path;
  }
  std::string root_;
};

TEST_F(GamePathTest, ResolvesBackslashNamesIgnoringCase) {
  const std::string& root = root_;
  struct Case {
    std::string name;
    std::string want;
  };
  const Case cases[] = {
      {"Images\\Menu\\Button_S.bmp", root + "Images/Menu/Button_S.bmp"},
      {"IMAGES\\MENU\\BUTTON_S.BMP", root + "Images/Menu/Button_S.bmp"},
      {"images/menu/button_s.bmp", root + "Images/Menu/Button_S.bmp"},
      {"sounds\\THEME.OGG", root + "SOUNDS/theme.ogg"},
      {"images\\missing.bmp", root + "images/missing.bmp"},  // plain join when absent
  };
  // For example, "sounds\\THEME.OGG" must resolve to root + "SOUNDS/theme.ogg": folder and file
  // each take their real case.
  for (const Case& c : cases) EXPECT_EQ(ResolveGamePath(root, c.name), c.want) << c.name;
  // An absolute name ignores the folder and is matched the same way.
  EXPECT_EQ(ResolveGamePath("/elsewhere/", root + "IMAGES/menu/BUTTON_s.bmp"),
            root + "Images/Menu/Button_S.bmp");
  EXPECT_TRUE(FileExists(ResolveGamePath(root, "sounds\\theme.ogg")));
  EXPECT_FALSE(FileExists(root + "Images"));  // a folder is no file
}

TEST_F(GamePathTest, ReadWholeFileHonoursTheCap) {
  std::string path = WriteText("data.txt", "12345");
  std::vector<std::uint8_t> bytes;
  // The cap is inclusive: five bytes read with a cap of 5, while a cap of 4 fails and leaves the
  // vector empty rather than partly filled.
  EXPECT_TRUE(ReadWholeFile(path, bytes, 5));
  EXPECT_EQ(bytes.size(), 5u);
  EXPECT_FALSE(ReadWholeFile(path, bytes, 4));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(ReadWholeFile(root_ + "none.txt", bytes, 100));
}

TEST_F(GamePathTest, WritePathsNeverLeaveTheGameFolder) {
  const std::string& root = root_;
  for (const char* bad : {"..\\x.sav", "saves\\..\\..\\x.sav", "/etc/passwd", "\\x.sav",
                          "C:\\x.sav", "", "a/../../b"}) {
    // These escape by parent steps, an absolute or drive path or a leading backslash; the empty
    // name is rejected too.
    EXPECT_FALSE(SafeWritePath(root, bad).has_value()) << bad;
  }
  EXPECT_EQ(SafeWritePath(root, "game.sav"), root + "game.sav");
  // Existing folders keep their real case; the new file keeps the given one.
  EXPECT_EQ(SafeWritePath(root, "images\\NEW.TXT"), root + "Images/NEW.TXT");
}

// Links planted in the game folder cannot carry a write or a delete out of it.
TEST_F(GamePathTest, WritePathsDoNotFollowLinksOutOfTheGameFolder) {
  namespace fs = std::filesystem;
  const std::string& root = root_;
  // The outside folder sits beside root: root without its trailing separator, plus "_outside/".
  const std::string outside = root.substr(0, root.size() - 1) + "_outside/";
  fs::create_directories(outside);
  WriteAll(outside + "victim.txt", "keep");
  fs::create_directory_symlink(outside, root + "out");
  fs::create_symlink(outside + "victim.txt", root + "save.dat");
  fs::create_directory_symlink(root + "Images", root + "pictures");  // stays inside
  for (const char* bad : {"out\\victim.txt", "OUT\\new.txt", "save.dat", "SAVE.DAT",
                          "missing\\x.sav"}) {
    // Rejected here are a link to the outside folder, a link at the file's own name in either
    // case, and a folder that does not exist.
    EXPECT_FALSE(SafeWritePath(root, bad).has_value()) << bad;
  }
  // A link that points back inside is accepted and kept in the returned path as given, not
  // resolved to its target.
  EXPECT_EQ(SafeWritePath(root, "pictures\\x.txt"), root + "pictures/x.txt");
  EXPECT_EQ(SafeWritePath(root + "Images/", "y.txt"), root + "Images/y.txt");
  fs::remove_all(outside);
}

TEST(GameFolder, KeepsComparisonKeyAndRealPath) {
  GameFolder folder = MakeGameFolder("/home/Player/My Game");
  EXPECT_EQ(folder.path, "/home/Player/My Game/");
  // The key upper-cases the path and turns slashes into backslashes, with a trailing one, so it
  // can be compared with backslash names ignoring case.
  EXPECT_EQ(folder.key, "\\HOME\\PLAYER\\MY GAME\\");
  EXPECT_TRUE(StartsWithIgnoreCase("IMAGES\\a.bmp", "images\\"));
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abd"));
}

}  // namespace
}  // namespace oxa
