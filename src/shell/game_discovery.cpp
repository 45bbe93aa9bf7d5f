/*
 * Looks for a game file in three places in turn and returns the first one found, or empty.
 */
#include "shell/game_discovery.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/game_path.h"
#include "platform/ini_file.h"

namespace oxa {

namespace fs = std::filesystem;

namespace {

std::string SameNameGame(const std::string& exe) {
  // The original strips a ".exe"; a Linux binary usually has no extension.
  const fs::path p(exe);
  // The extension counts its dot, so "play.exe" becomes "play.oxf", while "oxaplay" and "a.b" get
  // ".oxf" appended.
  if (p.has_extension() && p.extension().string().size() == 4) {
    return exe.substr(0, exe.size() - 4) + ".oxf";
  }
  return exe + ".oxf";
}

std::string FirstGameInFolder(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  // An unreadable folder sets ec and yields no entries instead of throwing.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The suffix test ignores case and needs a name longer than four characters.
    if (name.size() > 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".oxf")) {
      found.push_back(entry.path().string());
    }
  }
  if (found.empty()) return "";
  // The smallest full path wins; all entries share the folder, so this is the byte-wise first
  // name.
  return *std::min_element(found.begin(), found.end());
}

}  // namespace

std::string FindGameFile(const std::string& executable_path) {
  const std::string same = SameNameGame(executable_path);
  if (FileExists(same)) return same;
  const std::string first = FirstGameInFolder(fs::path(executable_path).parent_path());
  if (!first.empty()) return first;
  IniFile ini("OxaMaker.ini");
  return ini.ReadString("Main", "Path", "");
}

}  // namespace oxa
