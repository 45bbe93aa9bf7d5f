// The state file on disk: saving replaces it in one step (a crash part-way
// leaves the previous save whole), loading reads it whole and applies what
// it holds.
#include <fstream>
#include <iterator>

#include "platform/file_write.h"
#include "scene/db.h"
#include "scene/state_io.h"

namespace oxa {

namespace {

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool SaveState(TOxaDB& root) {
  const std::string& path = root.Context().files.StateFilePath();
  if (path.empty()) return false;
  const bool saved = ReplaceFileAtomically(path, CollectState(root));
  root.Context().hooks.ResetTimer();
  return saved;
}

bool LoadState(TOxaDB& root) {
  const std::string& path = root.Context().files.StateFilePath();
  std::vector<std::uint8_t> bytes;
  if (path.empty() || !ReadFile(path, bytes)) return false;
  ApplyState(root, bytes);
  return true;
}

}  // namespace oxa
