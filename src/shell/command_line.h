// The player's command line:
//   oxaplay [options] [GAME.oxf]
// /TESTMODE (any case, any position) or --testmode, --headless, --ticks N,
// --events FILE, --shot FILE.png, --wav FILE.wav, --seed N, --quiet,
// --help, --version.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

struct Options {
  bool test_mode = false;
  bool headless = false;
  std::optional<std::int64_t> ticks;
  std::string events_file;
  std::string shot_file;
  std::string wav_file;  // headless: everything mixed, written at the end
  std::optional<std::uint32_t> seed;
  std::string game_file;
  bool quiet = false;  // no notes for authors on stderr
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // empty when the line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace oxa
