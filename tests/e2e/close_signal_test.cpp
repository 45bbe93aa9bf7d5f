// SIGTERM and SIGINT close the player: normally (exExit runs) while the loop turns, at once
// after a grace period when a script never returns.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "scripted_game.h"

extern char** environ;

namespace oxa {
namespace {

using testing::GameWith;
using testing::ScriptedGame;

class CloseSignalTest : public ScriptedGame {
 protected:
  // Starts the player headless with no tick limit on `oxt`; the pid, or -1.
  pid_t Start(const std::string& oxt) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(BuildGameFile(oxt, bytes, error)) << error;
    testing::WriteFile(dir_ / "game.oxf", std::string(bytes.begin(), bytes.end()));
    const std::string player = testing::PlayerPath(), game = (dir_ / "game.oxf").string();
    std::vector<char*> argv = {const_cast<char*>(player.c_str()),
                               const_cast<char*>("--headless"), const_cast<char*>(game.c_str()),
                               nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, player.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
  }
  // Waits until a script reported `key`, up to `seconds`.
  bool WaitForReport(const std::string& key, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (Reported(key) != "<none>") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // The exit status, or -1 when the process has not ended within `seconds` (it is then
  // killed).
  static int WaitForExit(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
};

const std::string kExitHook = "  exExit = <<END\n    SetIni('T', 'Exit', 'yes');\n  END\n";

TEST_F(CloseSignalTest, ARunningGameClosesNormally) {
  for (int signo : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signo);
    std::filesystem::remove(dir_ / "test.ini");
    const pid_t pid =
        Start(GameWith(kExitHook, "    exShow = <<END\n      SetIni('T', 'Shown', 'yes');\n"
                                  "    END\n"));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForReport("Shown", 30));
    kill(pid, signo);
    EXPECT_EQ(WaitForExit(pid, 30), 128 + signo);
    EXPECT_EQ(Reported("Exit"), "yes");
  }
}

TEST_F(CloseSignalTest, AScriptThatNeverReturnsEndsAfterTheGracePeriod) {
  // The first process tick reports and then loops for ever.
  const pid_t pid = Start(GameWith(
      kExitHook, "    exProcess = <<END\n      SetIni('T', 'Stuck', 'yes');\n"
                 "      WHILE TRUE DO ;\n    END\n"));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForReport("Stuck", 30));
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitForExit(pid, 30), 128 + SIGTERM);
  EXPECT_EQ(Reported("Exit"), "<none>");  // the loop never got round to closing
}

}  // namespace
}  // namespace oxa
