/*
 * Finds a file whose name may differ in letter case from what a script wrote, on a file system
 * that compares case. The name is turned to forward slashes, joined to the folder and tried as is.
 * Only when that misses is the path walked one component at a time, with MatchEntry picking the
 * directory entry that equals each component ignoring case.
 */
#include "script/file_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace oxa {

namespace {

std::string Slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` equal to `part` ignoring case, or `part` itself.
std::string MatchEntry(const std::string& dir, const std::string& part) {
  // Trying the exact spelling first skips reading the directory when the case already fits.
  if (Exists(dir + part)) return part;
  // An empty dir means the current directory, which is where a relative name with no folder
  // starts.
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return part;
  std::string found = part;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, part.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string ResolveFileNoCase(const std::string& folder, const std::string& name) {
  std::string n = Slashes(name);
  std::string base;
  if (n.empty() || n[0] != '/') {
    base = Slashes(folder);
    if (!base.empty() && base.back() != '/') base += '/';
  }
  std::string joined = base + n;
  if (Exists(joined)) return joined;
  // Example: folder "game", name "Data\Pic.BMP", disk holds game/data/pic.bmp. The joined path is
  // missing, so the walk starts at "game/", "Data" becomes "data", "Pic.BMP" becomes "pic.bmp",
  // and the answer is "game/data/pic.bmp".
  std::string path = n.empty() || n[0] != '/' ? base : "/";
  // Runs of slashes are skipped, so "a//b" is walked as two components and rebuilt with single
  // slashes.
  size_t p = n.find_first_not_of('/');
  while (p != std::string::npos && p < n.size()) {
    size_t slash = n.find('/', p);
    std::string part = n.substr(p, slash == std::string::npos ? std::string::npos : slash - p);
    path += MatchEntry(path, part);
    if (slash == std::string::npos) break;
    path += '/';
    p = n.find_first_not_of('/', slash);
  }
  // A component with no match keeps its spelling, so the check fails and the plain joined path is
  // answered.
  return Exists(path) ? path : joined;
}

}  // namespace oxa
