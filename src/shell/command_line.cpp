/*
 * Turns the player's argument list into Options plus an error message, and holds the usage text.
 * Arguments are read left to right; the first one that cannot be understood sets the error and
 * stops the scan, so later arguments are not looked at.
 */
#include "shell/command_line.h"

#include <charconv>

#include "platform/ascii_case.h"

namespace oxa {

namespace {

// Accepts only a text that is wholly one number of type T: "12" passes, while "12x", "" and, for
// an unsigned T, "-1" fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

}  // namespace

std::string UsageText() {
  return "usage: oxaplay [options] [GAME.oxf]\n"
         "  /TESTMODE, --testmode  keep the display windowed\n"
         "  --headless             no window and no sound device; draw offscreen\n"
         "  --ticks N              stop after N processed ticks\n"
         "  --events FILE          scripted input, one \"TICK VERB ARGS\" a line\n"
         "  --shot FILE.png        after the last tick, write one more frame\n"
         "  --wav FILE.wav         headless: write the mixed sound of the run\n"
         "  --seed N               seed of the random generator\n"
         "  --quiet                no notes on stderr about missing files and script errors\n"
         "  --help, --version\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  Options& o = r.options;
  // Takes the next argument as the value of option name and moves i past it; at the end of the
  // list it records the error instead.
  auto value_of = [&](size_t& i, const std::string& name, std::string& out) {
    if (i + 1 >= args.size()) {
      r.error = name + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (EqualsIgnoreCase(a, "/TESTMODE") || a == "--testmode") {
      o.test_mode = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--ticks") {
      std::int64_t n = 0;
      // A negative count parses as a number but is refused by n >= 0.
      if (value_of(i, a, v) && !(ParseNumber(v, n) && n >= 0))
        r.error = "--ticks: not a count: " + v;
      o.ticks = n;
    } else if (a == "--events") {
      if (value_of(i, a, v)) o.events_file = v;
    } else if (a == "--shot") {
      if (value_of(i, a, v)) o.shot_file = v;
    } else if (a == "--wav") {
      if (value_of(i, a, v)) o.wav_file = v;
    } else if (a == "--seed") {
      std::uint32_t n = 0;
      if (value_of(i, a, v) && !ParseNumber(v, n)) r.error = "--seed: not a number: " + v;
      o.seed = n;
    } else if (a == "--quiet" || a == "-q") {
      o.quiet = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a.size() > 1 && a[0] == '-') {
      r.error = "unknown option: " + a;
    } else if (o.game_file.empty()) {
      o.game_file = a;
    } else {
      r.error = "more than one game file: " + a;
    }
  }
  return r;
}

}  // namespace oxa
