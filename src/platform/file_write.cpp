/*
 * Writes player files so that a link at the last step of a path is never written through.
 * ReplaceFileAtomically writes a uniquely named sibling under a FileWriteGuard, syncs and closes
 * it, renames it over the target, then sweeps leftover temporaries of the same name. The two
 * NoFollow writers open the path itself with O_NOFOLLOW and share WriteOpened for the write and
 * the close. The helpers in the anonymous namespace split paths at the last '/' and match
 * temporary names.
 */
#include "platform/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/exit_guard.h"

namespace oxa {

namespace {

constexpr const char* kTemporarySuffix = ".tmp";

// Loops because write may take fewer bytes than asked; an error (n < 0) gives false, possibly
// after part of the data was written.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteOpened(int fd, const std::uint8_t* data, std::size_t size) {
  if (fd < 0) return false;
  const bool written = WriteAll(fd, data, size);
  // The descriptor is closed even after a failed write, so the caller never holds it afterwards; a
  // close error also counts as failure.
  return ::close(fd) == 0 && written;
}

// 'a/b' gives 'a', '/b' gives '/', and a bare 'b' gives '.'.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LeafOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "NAME.tmp" (the fixed name of earlier versions) and "NAME.XXXXXX.tmp".
bool IsTemporaryOf(const std::string& entry, const std::string& leaf) {
  const std::string suffix = kTemporarySuffix;
  if (entry == leaf + suffix) return true;
  // With leaf 'save.dat', 'save.dat.Ab12Cd.tmp' matches, 'save.dat.tmp' is caught by the line
  // above, and 'save.dat2.x.tmp' fails the '.' check.
  return entry.size() > leaf.size() + 1 + suffix.size() && entry.compare(0, leaf.size(), leaf) == 0 &&
         entry[leaf.size()] == '.' &&
         entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path), leaf = LeafOf(path);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  // Names are gathered first and removed after closedir, so nothing is unlinked while the
  // directory is still being read.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTemporaryOf(entry->d_name, leaf)) stale.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  // unlink removes a link itself, never what it points at.
  for (const std::string& name : stale) ::unlink((folder + "/" + name).c_str());
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const FileWriteGuard writing;  // a closing signal waits for the save
  std::string temporary = path + ".XXXXXX" + kTemporarySuffix;
  // mkstemps creates the file exclusively: it never opens an existing link.
  const int fd = ::mkstemps(temporary.data(), 4);
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  // The fsync comes before the rename; without it a crash could leave the renamed file with
  // contents not yet on disk.
  const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // rename replaces a link at `path` itself rather than writing through it.
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Runs only after a successful rename, when this call's temporary already has the final name, so
  // only leftovers of earlier runs match.
  RemoveStaleTemporaries(path);
  return true;
}

bool WriteFileNoFollow(const std::string& path, std::span<const std::uint8_t> bytes) {
  // O_NOFOLLOW makes open fail when the last component is a symbolic link; WriteOpened then sees
  // fd < 0 and returns false.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  return WriteOpened(fd, bytes.data(), bytes.size());
}

bool AppendFileNoFollow(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  return WriteOpened(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace oxa
