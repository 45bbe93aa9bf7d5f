// Running the real player binary headless from tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/canvas.h"
#include "platform/png_write.h"

namespace oxa::testing {

// Both paths rest on OXA_BINARY_DIR, a macro given at build time: the player is oxaplay there, and
// a built game sits at games/<name>/<name>.oxf.
inline std::string PlayerPath() {
  return std::string(OXA_BINARY_DIR) + "/oxaplay";
}
inline std::string BuiltGame(const std::string& name) {
  return std::string(OXA_BINARY_DIR) + "/games/" + name + "/" + name + ".oxf";
}

// Runs the player with the arguments; returns its exit status.
inline int RunPlayer(const std::string& args, const std::string& log = "/dev/null") {
  // The shell gets the command unquoted, so args and log must not hold spaces or shell characters;
  // stdout and stderr both go to the log.
  const std::string cmd = PlayerPath() + " " + args + " >" + log + " 2>&1";
  const int rc = std::system(cmd.c_str());
  // A child ended by a signal, or a failed system call, gives -1 instead of an exit code.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

struct CommandResult {
  int status = -1;
  std::string out, err;
};

// Runs a shell command with stdout and stderr captured apart.
inline CommandResult RunCommand(const std::string& command) {
  // The pid and the call counter name each call's capture files, so calls in one process never
  // reuse a file and parallel processes keep theirs apart.
  static int serial = 0;
  const auto base = std::filesystem::temp_directory_path() /
                    ("oxa_cmd_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
  const std::string out = base.string() + ".out", err = base.string() + ".err";
  // Reading stdin from /dev/null makes a command that asks for input see end of file instead of
  // waiting.
  const int rc = std::system((command + " >" + out + " 2>" + err + " </dev/null").c_str());
  CommandResult r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream o(out, std::ios::binary), e(err, std::ios::binary);
  r.out.assign(std::istreambuf_iterator<char>(o), {});
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("oxa_e2e_" + std::to_string(::getpid()) + "_" + name);
  // An existing directory is kept, so files from an earlier run under the same pid and name can
  // still be there.
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Dropping the alpha byte lets callers compare pixels with plain 0xRRGGBB values.
inline Argb Rgb(const Bitmap& b, int x, int y) {
  return b.At(x, y) & 0xFFFFFFu;
}

}  // namespace oxa::testing
