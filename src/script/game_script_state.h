#pragma once
// What one game's interpreters share: the hook under way (its element and event), the
// game's folders and language texts, the error log, how deep their runs nest, the
// game's random generator and its elements' handles. Each
// interpreter is handed its game's state when it is made (a standalone one makes its
// own), so two games in one process never see each other's.

#include <functional>
#include <string>

#include "platform/random_generator.h"
#include "script/element_handles.h"

namespace oxa {

class AuthorNotes;
class ScriptElement;

class GameScriptState {
 public:
  GameScriptState() = default;
  GameScriptState(const GameScriptState&) = delete;
  GameScriptState& operator=(const GameScriptState&) = delete;

  // The element whose hook runs (SELF and the start of dotted paths); null outside hooks.
  ScriptElement* current_element = nullptr;
  std::string event_name;
  // Folder of the loaded game file; empty before a game is loaded (then files are taken
  // relative to the current directory). May end in "/" or "\".
  std::string game_folder;
  // Where the player writes (player_files.h), "oxa.err" among others; empty
  // for the game folder.
  std::string write_folder;
  // Language text of a key ("SECTION.KEY" or a bare key of section "Default"); an empty
  // answer means "no text". Unset means no language texts at all.
  std::function<std::string(const std::string& key)> lookup_text;
  // Told of every error-log line; none in tests and tools.
  AuthorNotes* notes = nullptr;
  // Nested expressions, statement sequences and script calls of all the game's
  // interpreters together: a hook that runs another hook on the next interpreter still
  // uses the same native stack, so they share one bound (TPasCalc::kMaxNesting).
  int nesting = 0;
  // The game's one generator: scripts' Random, and through the game's context the star
  // field, effects and puzzles. Seeded once at start (--seed, or the clock).
  RandomGenerator random;
  // The handles of the game's elements, which its ElementRef values carry.
  ElementHandles handles;

  // Language text of a double-quoted constant such as "\"menu.start\"", or empty when the
  // value is not one or has no text.
  std::string LookupQuotedText(const std::string& quoted) const;

  // "Id <Class>" of the current element, empty when none is current.
  std::string CurrentElementDescription() const;
  // The current element's place in the tree, "OXADB.MAIN.START"; empty when none.
  std::string CurrentElementPath() const;

  // Appends one line and CR LF to "oxa.err" in the folder the player writes to; a failure
  // loses the line.
  void AppendErrorLogLine(const std::string& line) const;
  std::string ErrorLogPath() const;
};

}  // namespace oxa
