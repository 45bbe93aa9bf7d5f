// Telling a game file from anything else before the player starts on it.
#pragma once

#include <string>

namespace oxa {

// Why `path` cannot be played: missing, not a regular file, unreadable, or
// not a game file (a game file is one element record of class TOxaDB).
// Empty when it looks like a game file.
std::string GameFileProblem(const std::string& path);

}  // namespace oxa
