/*
 * Decides where a game's player files live and prepares them. A game id comes from the game file's
 * name, and UserDataFolder places a folder for it under the user's data home. ChooseWriteFolder
 * picks the game folder when it is writable, and otherwise that user folder once it has been
 * created. PlayerFilePath then vets a name within the write folder; when that folder is not the
 * game folder, it first seeds a missing file with the copy shipped in the game folder.
 */
#include "platform/player_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/file_write.h"
#include "platform/game_path.h"

namespace oxa {

namespace {

// Settings and saves are small; a larger file is not copied.
constexpr std::size_t kMaxSeedBytes = 64u << 20;

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string GameIdOf(const std::string& game_file) {
  // '/games/My Game.ini' gives 'My_Game'. A name starting with '.' keeps that dot, since only a
  // dot after the first character cuts the extension.
  std::string name = game_file.substr(game_file.find_last_of('/') + 1);
  const std::size_t dot = name.rfind('.');
  // '..' is cut to '.' here, and the check below then replaces it with 'game'.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  for (char& c : name)
    if (!IsNameChar(c)) c = '_';
  // "." and ".." would name a folder above the data folder.
  if (name.empty() || name.find_first_not_of('.') == std::string::npos) name = "game";
  return name;
}

std::string UserDataFolder(const std::string& game_id) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  // Only absolute values are used: a relative XDG_DATA_HOME falls back to HOME, and without either
  // the result is empty.
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  return WithSlash(base) + "oxaplay/" + game_id + "/";
}

bool MakeFolders(const std::string& folder) {
  std::string so_far;
  for (std::size_t i = 0; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    so_far = folder.substr(0, i);
    if (so_far.empty()) continue;
    // Each prefix ending at a '/' is created with mode 0700. An existing prefix is accepted here;
    // only the full path is checked at the end, where it must be a directory.
    if (::mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ChooseWriteFolder(const std::string& game_folder, const std::string& user_folder) {
  const std::string folder = game_folder.empty() ? "." : game_folder;
  // Write and search rights on the game folder are enough to keep files there. If the user folder
  // cannot be made, the game folder is returned anyway.
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return game_folder;
  if (user_folder.empty() || !MakeFolders(user_folder)) return game_folder;
  return user_folder;
}

std::optional<std::string> PlayerFilePath(const std::string& game_folder,
                                          const std::string& write_folder,
                                          const std::string& name) {
  std::optional<std::string> path = SafeWritePath(write_folder, name);
  // No seeding happens when the path is refused, when files go to the game folder itself, or when
  // the player's copy already exists.
  if (!path || write_folder == game_folder || FileExists(*path)) return path;
  const std::optional<std::string> shipped = SafeWritePath(game_folder, name);
  std::vector<std::uint8_t> bytes;
  // The path is returned whether or not the copy succeeds; a missing or oversized shipped file
  // just leaves nothing at the new path.
  if (shipped && ReadWholeFile(*shipped, bytes, kMaxSeedBytes)) ReplaceFileAtomically(*path, bytes);
  return path;
}

}  // namespace oxa
