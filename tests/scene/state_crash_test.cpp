// A player killed while it saves: whatever the moment, the state file on
// disk is the previous save, whole, and loading it gives that save back.
// A half-written file is never taken for a save.
//
// The saving child stops itself at an exact point of the save (after so
// many bytes written, or just before the rename) and is killed there. The
// points come from write(2) and rename(2) replaced below; they count and
// stop only inside an armed child and otherwise pass straight through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "scene/db.h"
#include "scene/oxt_format.h"
#include "scene/state_io.h"
#include "script/var_list.h"

namespace {

bool g_armed = false;           // only ever set in a forked child
long long g_write_budget = -1;  // bytes still let through; -1 for all
bool g_stop_at_rename = false;

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  if (g_armed && g_write_budget >= 0) {
    if (g_write_budget == 0) ::raise(SIGSTOP);  // the parent kills us here
    size = std::min<size_t>(size, static_cast<size_t>(g_write_budget));
  }
  const auto written = static_cast<ssize_t>(::syscall(SYS_write, fd, data, size));
  if (g_armed && g_write_budget >= 0 && written > 0) g_write_budget -= written;
  return written;
}

extern "C" int rename(const char* from, const char* to) noexcept {
  if (g_armed && g_stop_at_rename) ::raise(SIGSTOP);
#ifdef SYS_renameat2
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
#else
  return static_cast<int>(::syscall(SYS_rename, from, to));
#endif
}

namespace oxa {
namespace {

namespace fs = std::filesystem;

// Two payloads of 1 MiB: the save spans many write calls' worth of pages.
constexpr int kPayloads = 2;
constexpr std::size_t kPayloadBytes = std::size_t{1} << 20;

class QuietHooks : public HookRunner {
 public:
  void RunHook(TOxaElement&, Hook, std::string_view, bool) override {}
  std::string PrepareHook(TOxaElement&, const std::string& source) override { return source; }
};

class StateCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("oxa_state_crash_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    root_.Context().hook_runner = &hooks_;

    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(
        BuildGameFile("TOxaDB {\n TOxaScreen {\n  Key = 1\n  TOxaImage {\n   Key = 2\n  }\n }\n}\n",
                      bytes, error))
        << error;
    root_.Context().files.SetFolder(MakeGameFolder(folder_.string() + "/"));
    root_.LoadGameBytes(bytes);
    root_.SetFileRS("save.dat");
    ASSERT_NE(root_.Context().files.StateFilePath(), "");
    holder_ = root_.FindByKey(2);
  }
  void TearDown() override {
    fs::remove_all(folder_);
  }

  void SetVar(const std::string& name, const Value& v) {
    if (!holder_->variables) holder_->variables = std::make_unique<TVarList>();
    if (!holder_->variables->StoreExisting(name, v)) holder_->variables->Add({name, v});
  }
  static std::string Payload(int generation, int i) {
    return std::string(kPayloadBytes, static_cast<char>('a' + (generation + i) % 26));
  }
  // The tree as it stands in save number `generation`.
  void Become(int generation) {
    SetVar("GEN", Value::Integer(generation));
    for (int i = 0; i < kPayloads; ++i) {
      SetVar("DATA" + std::to_string(i), Value::String(Payload(generation, i)));
    }
  }
  std::vector<std::uint8_t> Contents(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  // Contents of the temporary file that appeared since the last call.
  std::vector<std::uint8_t> NewTemporary() {
    for (const auto& e : fs::directory_iterator(folder_)) {
      const std::string name = e.path().filename().string();
      if (e.path().extension() == ".tmp" && seen_temporaries_.insert(name).second) {
        return Contents(name);
      }
    }
    ADD_FAILURE() << "no new temporary file";
    return {};
  }

  // Forks a child that saves `generation` and stops itself at the armed
  // point; kills it there. False when the child never reached the point.
  bool KillWhileSaving(int generation, long long write_budget, bool stop_at_rename) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      Become(generation);
      g_write_budget = write_budget;
      g_stop_at_rename = stop_at_rename;
      g_armed = true;
      SaveState(root_);
      ::_exit(0);
    }
    if (pid < 0) return false;
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    const bool stopped = WIFSTOPPED(status);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return stopped;
  }

  QuietHooks hooks_;
  TOxaDB root_;
  TOxaElement* holder_ = nullptr;
  fs::path folder_;
  std::set<std::string> seen_temporaries_;

 private:
};

TEST_F(StateCrashTest, KilledWhileSavingLeavesThePreviousSaveWhole) {
  Become(1);
  const std::vector<std::uint8_t> previous = CollectState(root_);
  ASSERT_TRUE(SaveState(root_));
  ASSERT_EQ(Contents("save.dat"), previous);
  Become(2);
  const long long whole = static_cast<long long>(CollectState(root_).size());

  const struct {
    const char* what;
    long long write_budget;  // bytes written before the kill, -1 all
    bool at_rename;
  } points[] = {
      {"before the first byte", 0, false},
      {"inside the first record", 13, false},
      {"half written", whole / 2, false},
      {"one byte short", whole - 1, false},
      {"written and flushed, not yet renamed", -1, true},
  };
  for (const auto& p : points) {
    ASSERT_TRUE(KillWhileSaving(2, p.write_budget, p.at_rename)) << p.what;
    // The cut save got exactly as far as intended ...
    const auto cut = static_cast<long long>(NewTemporary().size());
    EXPECT_EQ(cut, p.write_budget >= 0 ? p.write_budget : whole) << p.what;
    // ... and the save on disk is still the previous one, byte for byte.
    EXPECT_TRUE(Contents("save.dat") == previous) << p.what;

    Become(0);
    ASSERT_TRUE(LoadState(root_)) << p.what;
    EXPECT_EQ(holder_->variables->FindValue("GEN")->i, 1) << p.what;
    for (int i = 0; i < kPayloads; ++i) {
      EXPECT_TRUE(holder_->variables->FindValue("DATA" + std::to_string(i))->Text() == Payload(1, i))
          << p.what << " DATA" << i;
    }
  }

  // Every killed save left its own temporary; the next save tidies them up.
  EXPECT_EQ(seen_temporaries_.size(), std::size(points));
  Become(3);
  const std::vector<std::uint8_t> next = CollectState(root_);
  ASSERT_TRUE(SaveState(root_));
  EXPECT_TRUE(Contents("save.dat") == next);
  for (const auto& e : fs::directory_iterator(folder_))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

}  // namespace
}  // namespace oxa
