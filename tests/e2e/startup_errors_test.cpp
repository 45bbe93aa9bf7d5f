// What a user sees when the command line or the game file is wrong: one
// line on stderr naming the problem and a failing exit status, never a
// silent black window; --help and --version on every program succeed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "e2e_support.h"

namespace oxa {
namespace {

using namespace oxa::testing;

// Paths come from OXA_BINARY_DIR, fixed at build time; the conventions test skips any program
// whose file is absent there, so a build without an optional tool still passes.
std::string Tool(const std::string& name) {
  return std::string(OXA_BINARY_DIR) + "/" + name;
}

// Each test gets its own temporary folder named with "startup", and TearDown removes it with
// everything inside, including the locked copy and the empty file.
class StartupErrors : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = TempDir("startup"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(StartupErrors, UnplayableGameFilesFailWithOneLine) {
  // The empty file exists, so it must be rejected as "not a game file" and not as "No such file".
  WriteFile(dir_ / "empty.oxf", "");
  const struct {
    std::string file, says;
  } cases[] = {
      {(dir_ / "missing.oxf").string(), "No such file"},
      {std::string(OXA_SOURCE_DIR) + "/games/hello/hello.oxt", "not a game file"},
      {std::string(OXA_SOURCE_DIR) + "/README.md", "not a game file"},
      {(dir_ / "empty.oxf").string(), "not a game file"},
      {dir_.string(), "not a file"},
  };
  // Every case must exit with status 1, contain the expected phrase, quote the path itself and end
  // up as exactly one line on stderr, so a message spread over several lines or without the file
  // name fails.
  for (const auto& c : cases) {
    const CommandResult r = RunCommand(PlayerPath() + " --headless --ticks 5 " + c.file);
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.file << ": " << r.err;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << "names the file: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(StartupErrors, UnreadableGameFile) {
  // The permission bits do not stop root, so under root the run would succeed and the check would
  // mean nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; covered when run as a user";
  const auto file = dir_ / "locked.oxf";
  std::filesystem::copy_file(BuiltGame("hello"), file);
  // The copy loses even the owner's read right; removing its entry needs only write access to
  // dir_, so TearDown still cleans up.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const CommandResult r = RunCommand(PlayerPath() + " --headless " + file.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
}

TEST_F(StartupErrors, NoGameBesideThePlayer) {
  // A copy of the player alone in a folder finds no game to play.
  const auto copy = dir_ / "lonely";
  // The copy lands in dir_, where no game file sits beside it.
  std::filesystem::copy_file(PlayerPath(), copy);
  const CommandResult r = RunCommand(copy.string() + " --headless --ticks 5");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no game file"), std::string::npos) << r.err;
}

TEST(ProgramConventions, HelpAndVersionGoToStdoutAndSucceed) {
  // For each program: --help exits 0 with "usage: " on stdout and nothing on stderr; --version
  // prints exactly the program name, a space, OXA_VERSION and a newline; an unknown option exits 2
  // with stdout empty and the usage on stderr.
  for (const char* program : {"oxaplay", "oxftool", "asdbtool", "fontbake"}) {
    if (!std::filesystem::exists(Tool(program))) continue;  // fontbake needs FreeType
    const CommandResult help = RunCommand(Tool(program) + " --help");
    EXPECT_EQ(help.status, 0) << program;
    EXPECT_NE(help.out.find("usage: "), std::string::npos) << program;
    EXPECT_EQ(help.err, "") << program;
    const CommandResult version = RunCommand(Tool(program) + " --version");
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(version.out, std::string(program) + " " + OXA_VERSION + "\n");
    // The surplus arguments make sure the bad option is reported even when positional arguments
    // follow it.
    const CommandResult wrong = RunCommand(Tool(program) + " --no-such-option x y z w");
    EXPECT_EQ(wrong.status, 2) << program;
    EXPECT_EQ(wrong.out, "") << program;
    EXPECT_NE(wrong.err.find("usage: "), std::string::npos) << program;
  }
}

}  // namespace
}  // namespace oxa
