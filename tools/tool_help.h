// --help and --version for the command-line tools: both print to stdout and
// succeed, as users and packaging scripts expect; a command line the tool
// does not understand prints the usage to stderr and fails with status 2.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace oxa::tools {

// The exit status when an argument asks for help or the version, else none.
inline std::optional<int> HelpOrVersion(int argc, char** argv, const char* name,
                                        const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s %s\n", name, OXA_VERSION);
      return 0;
    }
  }
  return std::nullopt;
}

inline int UsageError(const char* usage) {
  std::fputs(usage, stderr);
  return 2;
}

}  // namespace oxa::tools
