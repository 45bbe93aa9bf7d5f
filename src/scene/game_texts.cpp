// A game's language texts and its sound list: INI text looked up by
// "SECTION.KEY".
#include <charconv>

#include "platform/ini_file.h"
#include "scene/game_files.h"

namespace oxa {

namespace {

// Only spaces and tabs are stripped, from both ends; a carriage return or other whitespace stays
// part of the text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "SECTION.KEY" -> section and key; a bare key belongs to "Default".
bool SplitId(const std::string& id, std::string& section, std::string& key) {
  // Splits at the first dot only, so "A.B.C" gives section "A" and key "B.C"; " .x" or an id that
  // trims to nothing fails because the section or key comes out empty.
  const size_t dot = id.find('.');
  if (dot == std::string::npos) {
    section = "Default";
    key = Trim(id);
  } else {
    section = Trim(std::string_view(id).substr(0, dot));
    key = Trim(std::string_view(id).substr(dot + 1));
  }
  return !section.empty() && !key.empty();
}

}  // namespace

std::string GameFiles::LookupText(const std::string& id) const {
  std::string section, key;
  // A malformed id and a missing language file both give the same empty text.
  if (!SplitId(id, section, key) || !language_) return "";
  return language_->ReadRaw(section, key).value_or("");
}

// Each pair of double quotes is replaced by the looked-up text in single quotes, e.g. say
// "Menu.Start" with text Play becomes say 'Play'; a text holding a quote character could not be
// wrapped in single quotes unchanged.
std::string GameFiles::ExpandTexts(const std::string& source) const {
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t open = source.find('"', pos);
    if (open == std::string::npos) return out + source.substr(pos);
    out += source.substr(pos, open - pos);
    const size_t close = source.find('"', open + 1);
    // An unmatched last quote is dropped and everything after it is copied as it stands.
    if (close == std::string::npos) return out + source.substr(open + 1);
    const std::string id = source.substr(open + 1, close - open - 1);
    const std::string text = LookupText(id);
    if (text.find_first_of("'\"") != std::string::npos) {
      out += '"' + id + '"';  // left for the interpreter to look up
    } else {
      out += '\'' + text + '\'';
    }
    pos = close + 1;
  }
}

void GameFiles::LookupSound(const std::string& id, std::string& file, int& volume) const {
  std::string section, key;
  if (!SplitId(id, section, key)) {
    file.clear();
    volume = 0;
    return;
  }
  if (!sound_list_) return;
  // A value "80:Snd\\Door.WAV" gives volume 80 and that file; a missing key reads as "" and so
  // gives an empty file at volume 100.
  const std::string value = sound_list_->ReadString(section, key, "");
  const size_t colon = value.find(':');
  if (colon == std::string::npos) {
    file = value;
    volume = 100;
    return;
  }
  const std::string_view number = Trim(std::string_view(value).substr(0, colon));
  int v = 0;
  auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
  // A number that does not parse fully leaves the caller's volume as it was, though the file is
  // still set.
  if (ec == std::errc() && p == number.data() + number.size()) volume = v;
  file = value.substr(colon + 1);
}

}  // namespace oxa
