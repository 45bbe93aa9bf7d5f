// A game in a folder the player may not write to (installed system-wide,
// on read-only media, another user's) still saves its settings, its state
// and its error log: they go to the per-user data folder, and the next run
// reads them from there first.
//
// The player runs as an unprivileged user so that the folder really is
// read-only for it: root writes anywhere, so as root (as in CI) the test
// drops to the "nobody" user for the player; as a user it just removes its
// own write permission.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scripted_game.h"

namespace oxa {
namespace {

using testing::kFirstShowTick;
using testing::ReadFile;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

const char* kGame = R"(TOxaDB {
  InitScreen = 1
  IniFile = "test.ini"
  FileRS = "save.dat"
  TOxaScreen {
    Key = 1
    Id = "MAIN"
    exInit = <<END
      SCORE := 0;
    END
    exShow = <<END
      IF GetIni('T', 'Mode', '') = 'save' THEN BEGIN
        SCORE := 42;
        SaveState;
        SetIni('T', 'Mode', 'load');
        NoSuchFunction(1);
      END ELSE
        LoadState;
    END
    exAfterLoad = <<END
      SetIni('T', 'Loaded', IntToStr(SCORE));
    END
  }
}
)";

class ReadOnlyGame : public testing::ScriptedGame {
 protected:
  void SetUp() override {
    ScriptedGame::SetUp();
    game_ = dir_ / "game";
    fs::create_directories(game_);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildGameFile(kGame, bytes, error)) << error;
    testing::WriteFile(game_ / "game.oxf", std::string(bytes.begin(), bytes.end()));
    testing::WriteFile(game_ / "test.ini", "[T]\r\nMode=save\r\n");
    fs::permissions(game_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  }
  void TearDown() override {
    fs::permissions(game_, fs::perms::owner_all);
    ScriptedGame::TearDown();
  }

  // A folder the player's user owns.
  fs::path OwnedFolder(const std::string& name) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    if (::geteuid() == 0) {
      EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    }
    return folder;
  }

  // Plays the game headless with the given environment; the exit status.
  int PlayAs(const std::vector<std::pair<std::string, std::string>>& env) {
    const std::string player = testing::PlayerPath(), game = (game_ / "game.oxf").string();
    const std::string ticks = std::to_string(kFirstShowTick + 2);
    const std::string log = (dir_ / "player.log").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::unsetenv("XDG_DATA_HOME");
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      if (::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        ::_exit(120);
      }
      ::execl(player.c_str(), player.c_str(), "--headless", "--ticks", ticks.c_str(), game.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(121);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> GameFolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(game_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path game_;
};

TEST_F(ReadOnlyGame, WritesGoToThePerUserFolderAndAreReadFromThereFirst) {
  const fs::path data = OwnedFolder("data");
  ASSERT_EQ(PlayAs({{"XDG_DATA_HOME", data.string()}, {"HOME", "/nonexistent"}}), 0)
      << ReadFile(dir_ / "player.log");
  // The game folder is as it was.
  EXPECT_EQ(GameFolderEntries(), (std::vector<std::string>{"game.oxf", "test.ini"}));
  EXPECT_EQ(ReadFile(game_ / "test.ini"), "[T]\r\nMode=save\r\n");
  // The settings started from the game's own copy; the save and the log are there.
  const fs::path mine = data / "oxaplay" / "game";
  EXPECT_EQ(ReadFile(mine / "test.ini"), "[T]\r\nMode=load\r\n");
  EXPECT_FALSE(ReadFile(mine / "save.dat").empty());
  EXPECT_NE(ReadFile(mine / "oxa.err").find("NOSUCHFUNCTION"), std::string::npos);

  // The next run reads the settings and the save from the per-user folder.
  ASSERT_EQ(PlayAs({{"XDG_DATA_HOME", data.string()}}), 0) << ReadFile(dir_ / "player.log");
  IniFile settings((mine / "test.ini").string());
  EXPECT_EQ(settings.ReadString("T", "Loaded", "<none>"), "42");
}

TEST_F(ReadOnlyGame, WithoutXdgDataHomeTheFolderIsUnderHome) {
  const fs::path home = OwnedFolder("home");
  ASSERT_EQ(PlayAs({{"HOME", home.string()}}), 0) << ReadFile(dir_ / "player.log");
  EXPECT_EQ(ReadFile(home / ".local/share/oxaplay/game/test.ini"), "[T]\r\nMode=load\r\n");
  EXPECT_EQ(GameFolderEntries(), (std::vector<std::string>{"game.oxf", "test.ini"}));
}

}  // namespace
}  // namespace oxa
