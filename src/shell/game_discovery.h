// Finding the game file when none is named on the command line.
#pragma once

#include <string>

namespace oxa {

// In order: the player's own path with ".oxf" for its last four characters
// (or appended when its name has no 4-character extension); the first
// "*.oxf" in the player's folder (by name, so the choice is repeatable);
// the "Path" key of section "Main" in "OxaMaker.ini" in the current folder.
// Empty when nothing is found.
std::string FindGameFile(const std::string& executable_path);

}  // namespace oxa
