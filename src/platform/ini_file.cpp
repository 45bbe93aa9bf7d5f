/*
 * Keeps a settings file as a list of lines and answers reads and writes by scanning them. The
 * constructor reads the file once into lines_. FindSection and SectionEnd bound a section, FindKey
 * finds its first matching key line, and the Read methods layer trimming, quote removal and number
 * parsing on ReadRaw. Each Write edits a copy of the lines, saves the whole copy through
 * ReplaceFileAtomically and only then adopts it. Lookups take the first match when a section or
 * key appears twice.
 */
#include "platform/ini_file.h"

#include "platform/ascii_case.h"
#include "platform/file_write.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>


namespace oxa {
namespace {

// Settings files are tiny; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxFileSize = 16 * 1024 * 1024;

// Only spaces and tabs count as blanks; an all-blank text gives an empty view.
std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The name of a "[section]" line; none for other lines. A missing "]"
// lets the name run to the end of the line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // '[ Video ]x' gives 'Video', and so does '[Video'.
  return Trim(line.substr(0, line.find(']')));
}

// Splits on '\n' and drops one '\r' before it, so CR LF and LF files read alike. A final line
// break adds no empty line, and an empty text gives no lines at all.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<long long> ParseDigits(std::string_view digits, int base) {
  // At most 10 digits keeps any value well within long long; the callers' range checks then refuse
  // what does not fit 32 bits.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && LowerAscii(c) >= 'a' && LowerAscii(c) <= 'f') {
      digit = LowerAscii(c) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
  }
  return value;
}

// Hexadecimal takes the full 32 bits ("$FFFFFFFF" is -1); decimal must fit.
std::optional<int> ParseInteger(std::string_view text) {
  text = Trim(text);
  // A sign may come before the '$' or '0x' prefix: '-$10' is -16.
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && LowerAscii(text[1]) == 'x') {
    base = 16;
    text.remove_prefix(2);
  }
  std::optional<long long> value = ParseDigits(text, base);
  if (!value) return std::nullopt;
  if (base == 16) {
    // More than 32 bits is refused. A negative hex value is negated in two's complement on the
    // unsigned bits: '-$1' gives 0xFFFFFFFF, which becomes -1.
    if (*value > 0xFFFFFFFFLL) return std::nullopt;
    auto bits = static_cast<std::uint32_t>(*value);
    if (negative) bits = ~bits + 1;
    return static_cast<int>(bits);
  }
  long long signed_value = negative ? -*value : *value;
  // '-2147483648' fits, because the sign is applied in long long before the range check.
  if (signed_value < INT32_MIN || signed_value > INT32_MAX) return std::nullopt;
  return static_cast<int>(signed_value);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != text.npos;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::error_code error;
  // A missing file leaves the lines empty and readable_ true, so the first write creates the file.
  if (!std::filesystem::exists(path_, error)) return;
  std::uintmax_t size = std::filesystem::file_size(path_, error);
  std::ifstream in(path_, std::ios::binary);
  // An oversized or unopenable file marks the object unreadable, which makes every later write
  // refuse.
  if (error || size > kMaxFileSize || !in) {
    readable_ = false;
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    readable_ = false;
    return;
  }
  SetText(text.str());
}

void IniFile::SetText(std::string_view text) {
  lines_ = SplitLines(text);
}

std::optional<size_t> IniFile::FindSection(std::string_view section) const {
  section = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::string_view> name = SectionName(lines_[i]);
    if (name && EqualsIgnoreCase(*name, section)) return i;
  }
  return std::nullopt;
}

// Index of the next section header after `header`, or the line count.
size_t IniFile::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !SectionName(lines_[i])) ++i;
  return i;
}

std::optional<IniFile::KeyLine> IniFile::FindKey(std::string_view section,
                                                 std::string_view key) const {
  // Lines above the first header belong to no section, so keys there are never found or written.
  std::optional<size_t> header = FindSection(section);
  if (!header) return std::nullopt;
  key = Trim(key);
  size_t end = SectionEnd(*header);
  for (size_t i = *header + 1; i < end; ++i) {
    size_t equals = lines_[i].find('=');
    // Lines without '=' (comments, blanks) are skipped. Only the text before the first '=' is the
    // key, so 'a=b=c' has key 'a' and value 'b=c'.
    if (equals == std::string::npos) continue;
    if (EqualsIgnoreCase(Trim(std::string_view(lines_[i]).substr(0, equals)), key)) {
      return KeyLine{i, equals};
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::ReadRaw(std::string_view section, std::string_view key) const {
  std::optional<KeyLine> line = FindKey(section, key);
  if (!line) return std::nullopt;
  // Keeps any blanks after '='; ReadString does the trimming.
  return lines_[line->index].substr(line->equals + 1);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  std::optional<std::string> raw = ReadRaw(section, key);
  if (!raw) return std::string(fallback);
  std::string_view value = Trim(*raw);
  // Only one matching pair is stripped: '"x"' gives 'x', while '"x' and '"x'' stay as written.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  // An absent key reads as an empty string, which fails to parse, so absent and malformed values
  // both give fallback.
  return ParseInteger(ReadString(section, key, "")).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // A non-numeric value such as 'yes' also yields fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::SectionExists(std::string_view section) const {
  return FindSection(section).has_value();
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  // Trimming comes first, so a key of only blanks counts as empty below.
  if (path_.empty() || !readable_) return false;
  if (key.empty() || key.find('=') != key.npos || section.find(']') != section.npos) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;

  // The edit is made on a copy; lines_ changes only after Save succeeds.
  std::vector<std::string> lines = lines_;
  std::string key_line = std::string(key) + "=" + std::string(value);
  // An existing key has only its value part replaced, so the blanks around the key stay; the new
  // value is written exactly, without quotes.
  if (std::optional<KeyLine> found = FindKey(section, key)) {
    // Keep the key as the file spells it.
    lines[found->index] = lines[found->index].substr(0, found->equals + 1) + std::string(value);
  } else if (std::optional<size_t> header = FindSection(section)) {
    // After the section's last non-blank line, before any blank gap.
    size_t at = SectionEnd(*header);
    while (at > *header + 1 && Trim(lines[at - 1]).empty()) --at;
    // Example: header at 2, 'a=1' at 3, a blank at 4 and the next header at 5. SectionEnd gives 5,
    // the blank moves `at` to 4, and the key lands right after 'a=1'. `at` never moves above the
    // line after the header.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), key_line);
  } else {
    // A blank line separates the new section from any non-blank text before it; an empty file
    // starts straight with the header.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    std::string header_line = "[";
    header_line.append(section).append("]");
    lines.push_back(std::move(header_line));
    lines.push_back(key_line);
  }
  if (!Save(lines)) return false;
  lines_ = std::move(lines);
  return true;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

// Replaces the file in one step, so that a failed write never leaves half a
// settings file behind.
bool IniFile::Save(const std::vector<std::string>& lines) const {
  std::string text;
  // Every line ends with CR LF, including the last.
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return ReplaceFileAtomically(
      path_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace oxa
