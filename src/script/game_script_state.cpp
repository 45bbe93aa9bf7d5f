/*
 * Helpers over the shared game state: text lookup for quoted constants, naming of the element
 * whose hook runs, and the error log. AppendErrorLogLine builds the log path from the write
 * folder, or else the game folder. It appends the line there and then hands it, with the current
 * element's dotted path, to the notes listener when one is set.
 */
#include "script/game_script_state.h"

#include "platform/author_notes.h"
#include "platform/file_write.h"
#include "script/script_element.h"

namespace oxa {

std::string GameScriptState::LookupQuotedText(const std::string& quoted) const {
  if (quoted.size() < 2 || quoted.front() != '"') return std::string();
  if (!lookup_text) return std::string();
  // Drops the first and last characters, so "\"menu.start\"" asks for the key menu.start.
  return lookup_text(quoted.substr(1, quoted.size() - 2));
}

std::string GameScriptState::CurrentElementDescription() const {
  ScriptElement* e = current_element;
  if (!e) return std::string();
  return e->Id() + " <" + e->ClassName() + ">";
}

std::string GameScriptState::CurrentElementPath() const {
  ScriptElement* e = current_element;
  if (!e) return std::string();
  std::string path;
  // Bounded like the tree itself; a parent loop can never hang the log.
  for (int depth = 0; e && depth < 1000; ++depth, e = e->Parent()) {
    // The root, having no parent, is always named OXADB whatever its own Id. The path grows by
    // prepending while walking up, giving OXADB.MAIN.START.
    const std::string id = e->Parent() ? e->Id() : std::string("OXADB");
    path = path.empty() ? id : id + "." + path;
  }
  return path;
}

std::string GameScriptState::ErrorLogPath() const {
  // With both folders empty the result is the bare name "oxa.err" in the current directory.
  std::string folder = write_folder.empty() ? game_folder : write_folder;
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + "oxa.err";
}

void GameScriptState::AppendErrorLogLine(const std::string& line) const {
  const std::string path = ErrorLogPath();
  AppendFileNoFollow(path, line + "\r\n");
  if (notes) notes->ErrorLogLine(line, CurrentElementPath(), path);
}

}  // namespace oxa
