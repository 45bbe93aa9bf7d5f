/*
 * Checks a path before play and returns a readable reason it cannot be used, or an empty string.
 * The file must be a regular file that opens and starts with the root record's length and class
 * name.
 */
#include "scene/game_file_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace oxa {

namespace {
// A game file begins with the root's record: class-name length 6, "TOxaDB".
constexpr unsigned char kGameFileStart[] = {6, 0, 0, 0, 'T', 'O', 'x', 'a', 'D', 'B'};
}  // namespace

std::string GameFileProblem(const std::string& path) {
  if (path.empty()) return "no game file was named or found";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return path + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return path + ": not a file";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return path + ": " + std::strerror(errno);
  // Zero-filling means a short read cannot match by chance.
  unsigned char start[sizeof kGameFileStart] = {};
  const std::size_t got = std::fread(start, 1, sizeof start, f);
  std::fclose(f);
  // Files shorter than the prefix are refused too.
  if (got != sizeof start || std::memcmp(start, kGameFileStart, sizeof start) != 0) {
    return path + ": not a game file (build one from its text form with oxftool build)";
  }
  return {};
}

}  // namespace oxa
