/*
 * Parses an events file into ScriptedEvents, line by line. Each line is split into words. The
 * first word is read as the tick and the second is looked up in a table of verbs. The verb then
 * decides how many further words it takes and what they mean. The first bad line stops the parse
 * with a message naming its number.
 */
#include "shell/events_file.h"

#include <charconv>
#include <sstream>

namespace oxa {

namespace {

// Ticks beyond this are refused: no run lasts a billion ticks, and the
// bound keeps tick arithmetic far from overflow.
constexpr std::int64_t kMaxTick = 1'000'000'000;

// Splits on runs of spaces and tabs and drops empty pieces; the views point into line, so they
// live only as long as the text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

template <class T>
bool Number(std::string_view w, T& out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && p == w.data() + w.size() && !w.empty();
}

struct VerbInfo {
  std::string_view name;
  EventVerb verb;
};
// Verb names are matched exactly, so "Click" is unknown.
constexpr VerbInfo kVerbs[] = {
    {"move", EventVerb::kMove},         {"down", EventVerb::kDown}, {"up", EventVerb::kUp},
    {"click", EventVerb::kClick},       {"key", EventVerb::kKey},   {"char", EventVerb::kChar},
    {"activate", EventVerb::kActivate}, {"shot", EventVerb::kShot}, {"quit", EventVerb::kQuit}};

// Fills the event from the words after TICK VERB; an empty result is success.
std::string ParseArgs(const std::vector<std::string_view>& w, ScriptedEvent& e) {
  // The caller has made sure w holds at least TICK and VERB, so n is the argument count; for "5
  // click 10 20" n is 2.
  const size_t n = w.size() - 2;
  switch (e.verb) {
    case EventVerb::kMove:
    case EventVerb::kDown:
    case EventVerb::kUp:
    case EventVerb::kClick:
      if (n != 2 || !Number(w[2], e.x) || !Number(w[3], e.y)) return "expects X Y";
      return "";
    case EventVerb::kKey:
      if (n < 1 || !Number(w[2], e.code) || e.code < 0 || e.code > 255) {
        return "expects a key code 0..255";
      }
      // Modifiers may follow the code in any order and may repeat, as in "7 key 13 alt ctrl".
      for (size_t i = 3; i < w.size(); ++i) {
        if (w[i] == "alt")
          e.alt = true;
        else if (w[i] == "ctrl")
          e.ctrl = true;
        else if (w[i] == "shift")
          e.shift = true;
        else
          return "unknown modifier " + std::string(w[i]);
      }
      return "";
    case EventVerb::kChar:
      if (n != 1 || !Number(w[2], e.code) || e.code < 0 || e.code > 255) {
        return "expects a character code 0..255";
      }
      return "";
    case EventVerb::kActivate:
      if (n != 1 || !Number(w[2], e.code) || (e.code != 0 && e.code != 1)) return "expects 0 or 1";
      return "";
    case EventVerb::kShot:
      if (n != 1) return "expects one file name";
      e.file = std::string(w[2]);
      return "";
    case EventVerb::kQuit:
      return n == 0 ? "" : "takes no arguments";
  }
  // Reached only by an EventVerb value outside the cases above.
  return "unknown verb";
}

}  // namespace

bool ParseEvents(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error) {
  out.clear();
  int line_no = 0;
  size_t start = 0;
  // The <= lets a last line without a trailing newline be read; the breaks below stop after the
  // line that ends at the end of text.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = Words(line);
    // A line whose first word starts with '#' is a comment even when it is indented.
    if (w.empty() || w[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& why) {
      error = "events line " + std::to_string(line_no) + ": " + why;
      return false;
    };
    ScriptedEvent e;
    e.line = line_no;
    // Ticks run from 1, so "0 quit" and "x quit" both fail as a bad tick.
    if (!Number(w[0], e.tick) || e.tick < 1 || e.tick > kMaxTick) return fail("bad tick");
    if (w.size() < 2) return fail("missing verb");
    bool known = false;
    for (const VerbInfo& v : kVerbs) {
      if (w[1] == v.name) {
        e.verb = v.verb;
        known = true;
      }
    }
    if (!known) return fail("unknown verb " + std::string(w[1]));
    if (std::string why = ParseArgs(w, e); !why.empty()) return fail(std::string(w[1]) + " " + why);
    out.push_back(std::move(e));
    if (end == text.size()) break;
  }
  return true;
}

}  // namespace oxa
