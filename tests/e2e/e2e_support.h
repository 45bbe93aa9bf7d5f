// Running the real player binary headless from tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/canvas.h"
#include "platform/png_write.h"

namespace oxa::testing {

inline std::string PlayerPath() {
  return std::string(OXA_BINARY_DIR) + "/oxaplay";
}
inline std::string BuiltGame(const std::string& name) {
  return std::string(OXA_BINARY_DIR) + "/games/" + name + "/" + name + ".oxf";
}

// Runs the player with the arguments; returns its exit status.
inline int RunPlayer(const std::string& args, const std::string& log = "/dev/null") {
  const std::string cmd = PlayerPath() + " " + args + " >" + log + " 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("oxa_e2e_" + std::to_string(::getpid()) + "_" + name);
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

inline Argb Rgb(const Bitmap& b, int x, int y) {
  return b.At(x, y) & 0xFFFFFFu;
}

}  // namespace oxa::testing
