/*
 * Maps game file names written with backslashes and any letter case onto real files, and vets
 * names the player may write. Names are turned to '/' and split into components, and each
 * component is taken as written when it exists, else as the first directory entry equal to it
 * ignoring case. SafeWritePath also refuses '..', absolute and drive names, and finishes with
 * StaysInside, which compares realpath results so that links on the way are judged by where they
 * lead. ReadWholeFile and FileExists serve reads of the resolved paths.
 */
#include "platform/game_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace oxa {
namespace fs = std::filesystem;

namespace {

std::string WithSlashes(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// Empty components from repeated, leading or trailing slashes are dropped: '/a//b/' gives {'a',
// 'b'}.
std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// An empty dir gives the bare leaf, which is then used relative to the current directory.
std::string JoinPath(const std::string& dir, const std::string& leaf) {
  if (dir.empty()) return leaf;
  if (dir.back() == '/') return dir + leaf;
  return dir + "/" + leaf;
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path.empty() ? "." : path, ec);
}

// Name of the entry of `dir` equal to `leaf` ignoring case, or empty.
std::string FindIgnoringCase(const std::string& dir, const std::string& leaf) {
  // When two entries differ only in case, which one is returned depends on directory iteration
  // order, which is unspecified.
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? "." : dir, ec);
  if (ec) return {};
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return {};
    std::string entry = it->path().filename().string();
    if (EqualsIgnoreCase(entry, leaf)) return entry;
  }
  return {};
}

// Walks `parts` below `base`, fixing the case of each component that does
// not exist as written. Empty result when some component is missing.
std::string WalkComponents(std::string current, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    if (part == ".") continue;
    std::string exact = JoinPath(current, part);
    // A '..' component is joined as written without checking that it exists.
    if (part == ".." || PathExists(exact)) {
      current = exact;
      continue;
    }
    std::string found = FindIgnoringCase(current, part);
    // One missing component ends the walk; ResolveGamePath then falls back to its plain join.
    if (found.empty()) return {};
    current = JoinPath(current, found);
  }
  return current;
}

std::optional<std::string> RealPath(const std::string& path) {
  char* real = ::realpath(path.empty() ? "." : path.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string result(real);
  std::free(real);
  return result;
}

// True when the folder holding `path` lies inside `folder` once every link on
// the way is followed, and `path` itself is no link: a link planted in the
// game folder must not carry a write or a delete out of it.
bool StaysInside(const std::string& folder, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // The parent keeps its trailing '/', so 'dir/save' checks 'dir/', and a bare name checks '.'.
  const std::string parent = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  const auto real_folder = RealPath(folder), real_parent = RealPath(parent);
  if (!real_folder || !real_parent) return false;
  // A matching prefix alone is not enough: folder '/g/game' would otherwise admit '/g/games'. The
  // next character must therefore be '/', unless the folder is the root.
  const bool inside = *real_parent == *real_folder ||
                      (real_parent->size() > real_folder->size() &&
                       real_parent->compare(0, real_folder->size(), *real_folder) == 0 &&
                       ((*real_parent)[real_folder->size()] == '/' || *real_folder == "/"));
  struct stat st {};
  // lstat does not follow the last link, so a link as the file itself is refused even when it
  // points inside the folder; a path that does not exist yet is no link.
  const bool is_link = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  return inside && !is_link;
}

bool IsAbsoluteName(const std::string& slashed) {
  if (!slashed.empty() && slashed[0] == '/') return true;
  // A drive letter ("C:") never exists here and must never be written to.
  return slashed.size() >= 2 && slashed[1] == ':';
}

}  // namespace

// '/g/data' gives path '/g/data/' and key '\G\DATA\'; an empty folder becomes './'.
GameFolder MakeGameFolder(const std::string& real_folder) {
  GameFolder folder;
  folder.path = real_folder;
  if (folder.path.empty()) folder.path = "./";
  if (folder.path.back() != '/') folder.path += '/';
  folder.write = folder.path;
  folder.key = ToUpperAscii(folder.path);
  std::replace(folder.key.begin(), folder.key.end(), '/', '\\');
  return folder;
}

std::string ResolveGamePath(const std::string& folder, const std::string& name) {
  std::string slashed = WithSlashes(name);
  // An absolute name is walked from '/' and `folder` is ignored.
  bool absolute = !slashed.empty() && slashed[0] == '/';
  std::string base = absolute ? "/" : folder;
  std::string plain = absolute ? slashed : JoinPath(folder, slashed);
  // The exact join is tried first, so a name that is already spelt right costs no directory scans.
  if (PathExists(plain)) return plain;
  std::string walked = WalkComponents(base, SplitComponents(slashed));
  return walked.empty() ? plain : walked;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::size_t cap) {
  out.clear();
  std::error_code ec;
  // Only regular files are read. The size is checked against cap before anything is allocated, so
  // an oversized file is refused without a read.
  if (!fs::is_regular_file(path, ec)) return false;
  std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > cap) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<size_t>(size));
  // An empty file succeeds with `out` empty. A short read clears `out`, so partial data never
  // comes back with true.
  if (size > 0 &&
      !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
    out.clear();
    return false;
  }
  return true;
}

std::optional<std::string> SafeWritePath(const std::string& folder, const std::string& name) {
  std::string slashed = WithSlashes(name);
  // Backslashes are already turned to '/' here, so 'a\b' and 'a/b' are checked alike.
  if (slashed.empty() || IsAbsoluteName(slashed)) return std::nullopt;
  std::vector<std::string> parts = SplitComponents(slashed);
  if (parts.empty()) return std::nullopt;
  for (const std::string& part : parts) {
    // Any '..' component refuses the whole name, even 'a/../b', which would stay inside.
    if (part == "..") return std::nullopt;
  }
  // Match the existing directories' case; the last component may be new.
  std::string current = folder;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == ".") continue;
    std::string exact = JoinPath(current, part);
    // Unlike WalkComponents, a missing component keeps its written spelling, so a new file name
    // goes through. A missing folder on the way is refused later, because realpath of the parent
    // fails in StaysInside.
    std::string found = PathExists(exact) ? std::string() : FindIgnoringCase(current, part);
    current = found.empty() ? exact : JoinPath(current, found);
  }
  if (!StaysInside(folder, current)) return std::nullopt;
  return current;
}

}  // namespace oxa
