/*
 * Holds the single shared environment and derives from it text lookups, descriptions of the
 * current element, and the error log's path and lines.
 */
#include "script/script_env.h"

#include <cstdio>

#include "platform/author_notes.h"
#include "platform/file_write.h"
#include "script/script_element.h"

namespace oxa {

ScriptEnv& GetScriptEnv() {
  static ScriptEnv env;
  return env;
}

std::string LookupQuotedText(const std::string& quoted) {
  if (quoted.size() < 2 || quoted.front() != '"') return std::string();
  const ScriptEnv& env = GetScriptEnv();
  if (!env.lookup_text) return std::string();
  // Only the first and last characters are cut off, and the last is not checked, so the key is
  // whatever lies between them.
  return env.lookup_text(quoted.substr(1, quoted.size() - 2));
}

std::string CurrentElementDescription() {
  ScriptElement* e = GetScriptEnv().current_element;
  if (!e) return std::string();
  return e->Id() + " <" + e->ClassName() + ">";
}

std::string CurrentElementPath() {
  ScriptElement* e = GetScriptEnv().current_element;
  if (!e) return std::string();
  std::string path;
  // Bounded like the tree itself; a parent loop can never hang the log.
  for (int depth = 0; e && depth < 1000; ++depth, e = e->Parent()) {
    // The element without a parent is named OXADB whatever its Id, and each parent's Id is put in
    // front of the path built so far.
    const std::string id = e->Parent() ? e->Id() : std::string("OXADB");
    path = path.empty() ? id : id + "." + path;
  }
  return path;
}

std::string ErrorLogPath() {
  const ScriptEnv& env = GetScriptEnv();
  std::string folder = env.write_folder.empty() ? env.game_folder : env.write_folder;
  // Backslashes become slashes, so the check below only has to add one slash where the folder does
  // not already end in one.
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + "oxa.err";
}

void AppendErrorLogLine(const std::string& line) {
  const std::string path = ErrorLogPath();
  AppendFileNoFollow(path, line + "\r\n");
  if (AuthorNotes* notes = GetScriptEnv().notes) {
    notes->ErrorLogLine(line, CurrentElementPath(), path);
  }
}

}  // namespace oxa
