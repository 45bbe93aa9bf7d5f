#include "script/script_env.h"

#include <cstdio>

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
  return env.lookup_text(quoted.substr(1, quoted.size() - 2));
}

std::string CurrentElementDescription() {
  ScriptElement* e = GetScriptEnv().current_element;
  if (!e) return std::string();
  return e->Id() + " <" + e->ClassName() + ">";
}

std::string ErrorLogPath() {
  std::string folder = GetScriptEnv().game_folder;
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + "oxa.err";
}

void AppendErrorLogLine(const std::string& line) {
  FILE* f = std::fopen(ErrorLogPath().c_str(), "ab");
  if (!f) return;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fwrite("\r\n", 1, 2, f);
  std::fclose(f);
}

}  // namespace oxa
