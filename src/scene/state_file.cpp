// The state file on disk: saving replaces it in one step, loading reads it
// whole and applies what it holds.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/exit_guard.h"
#include "scene/db.h"
#include "scene/scene_hooks.h"
#include "scene/state_io.h"

namespace oxa {

namespace {

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes a sibling file, forces it to disk and renames it over `path`: a
// crash or a full disk part-way leaves the previous save whole.
bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const FileWriteGuard writing;
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool SaveState(TOxaDB& root) {
  const std::string& path = root.StateFilePath();
  if (path.empty()) return false;
  const bool saved = ReplaceFile(path, CollectState(root));
  if (auto& reset = GlobalSceneHooks().reset_timer) reset();
  return saved;
}

bool LoadState(TOxaDB& root) {
  const std::string& path = root.StateFilePath();
  std::vector<std::uint8_t> bytes;
  if (path.empty() || !ReadFile(path, bytes)) return false;
  ApplyState(root, bytes);
  return true;
}

}  // namespace oxa
