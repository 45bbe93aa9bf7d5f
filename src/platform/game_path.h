// Game file names: authored on a case-insensitive file system with
// backslash separators. These helpers map them onto the real files here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ascii_case.h"

namespace oxa {

// The folder of the game file, kept twice: `key` upper-cased with backslash
// separators and a trailing backslash, the form game names are compared
// against; `path` the real on-disk folder with a trailing '/', used for access.
struct GameFolder {
  std::string key;
  std::string path;
  // Where the player writes the game's files ('/'-terminated): `path` while
  // it may write there, else the game's per-user data folder (player_files.h).
  std::string write;
};

// Builds both forms from a real folder path (with or without trailing '/').
GameFolder MakeGameFolder(const std::string& real_folder);

// Backslashes to '/', relative names joined to `folder` (empty folder: the
// process's current directory). Each component that does not exist exactly
// is matched case-insensitively against its directory. Returns the best
// existing path, or the plain joined path when nothing matches.
std::string ResolveGamePath(const std::string& folder, const std::string& name);

// True for an existing regular file.
bool FileExists(const std::string& path);

// Reads the whole file; false when missing, unreadable or larger than cap.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::size_t cap);

// Path under `folder` for a file the player writes to or deletes. Names that
// could leave the folder (a ".." step, an absolute path, a drive letter, a
// symbolic link on the way that points out of the folder, a link as the file
// itself) are refused with nullopt, and so is a name whose folder does not
// exist. Existing components are matched case-insensitively.
std::optional<std::string> SafeWritePath(const std::string& folder, const std::string& name);

}  // namespace oxa
