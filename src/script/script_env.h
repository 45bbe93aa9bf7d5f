#pragma once
// Program-wide state the interpreters share with the scene: the element whose hook runs,
// the event name, the game folder, language texts and the error log.

#include <functional>
#include <string>

namespace oxa {

class AuthorNotes;
class ScriptElement;

struct ScriptEnv {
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
};

ScriptEnv& GetScriptEnv();

// Language text of a double-quoted constant such as "\"menu.start\"", or empty when the
// value is not one or has no text.
std::string LookupQuotedText(const std::string& quoted);

// "Id <Class>" of the current element, empty when none is current.
std::string CurrentElementDescription();
// The current element's place in the tree, "OXADB.MAIN.START"; empty when none.
std::string CurrentElementPath();

// Appends one line and CR LF to "oxa.err" in the folder the player writes to; a failure
// loses the line.
void AppendErrorLogLine(const std::string& line);
std::string ErrorLogPath();

}  // namespace oxa
