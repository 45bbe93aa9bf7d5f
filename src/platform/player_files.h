// Where the player keeps the files it writes for a game: the settings file,
// saved games, "temp.an" and "oxa.err".
//
// Games expect them in the game folder, and there they stay while the
// player may write there. A game installed read-only (system-wide, on
// read-only media, another user's) gets a per-user data folder instead:
// $XDG_DATA_HOME/oxaplay/<game id>/, by default ~/.local/share/oxaplay/<game id>/.
// Screenshots always go to that per-user folder.
#pragma once

#include <optional>
#include <string>

namespace oxa {

// A game's id: its game file's name without the extension ("demo" for
// /usr/share/games/oxaplay/demo/demo.oxf), with every character other than
// letters, digits, '.', '-' and '_' replaced by '_'. The name is what the
// player was given, so two copies of one game share their per-user data.
std::string GameIdOf(const std::string& game_file);

// The per-user data folder of a game, '/'-terminated (not created): from
// XDG_DATA_HOME when it is an absolute path, else HOME/.local/share; empty
// when neither is usable.
std::string UserDataFolder(const std::string& game_id);

// Creates `folder` and its missing parents (mode 0700); true when it exists.
bool MakeFolders(const std::string& folder);

// The folder to write into: `game_folder` when the player may write there,
// else `user_folder` (created). The game folder when the user folder is
// unusable too: the writes then fail as they would have anyway.
std::string ChooseWriteFolder(const std::string& game_folder, const std::string& user_folder);

// Path of the player-written file `name` in `write_folder`, refused like
// SafeWritePath. When the write folder is not the game folder and holds no
// such file yet, the game folder's own copy (a settings file shipped with
// the game, say) is copied there first, so that reads look in the write
// folder first and still find what the game brought.
std::optional<std::string> PlayerFilePath(const std::string& game_folder,
                                          const std::string& write_folder,
                                          const std::string& name);

}  // namespace oxa
