#pragma once
// Game file names: backslashes as separators, letter case ignored.

#include <string>

namespace oxa {

// Resolves `name` (absolute, or relative to `folder`, or to the current directory when
// `folder` is empty) component by component, matching each directory entry without regard
// to ASCII letter case. Answers the first existing spelling, or the plain joined path when
// nothing matches.
std::string ResolveFileNoCase(const std::string& folder, const std::string& name);

}  // namespace oxa
