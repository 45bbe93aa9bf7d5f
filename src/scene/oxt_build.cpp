// Text form -> game file.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "scene/class_table.h"
#include "scene/game_file.h"
#include "scene/oxt_format.h"

namespace oxa {

namespace {

// number is 1-based and is used only in error messages.
struct Line {
  std::string_view text;  // without the line end
  int number;
};

// Only spaces and tabs are stripped; any other character counts as content.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int n = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lines.push_back({l, ++n});
    start = end + 1;
  }
  return lines;
}

// Two hex digits per byte are appended to out, e.g. "0aFF" gives 0x0A then 0xFF; an odd length or
// any non-hex character, spaces included, fails, and an empty string succeeds with no bytes.
bool ParseHex(std::string_view hex, std::vector<std::uint8_t>& out) {
  if (hex.size() % 2) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned v;
    auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
    if (ec != std::errc() || p != hex.data() + i + 2) return false;
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return true;
}

bool ParseQuoted(std::string_view v, std::string& out) {
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return false;
  v = v.substr(1, v.size() - 2);
  out.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\') {
      if (v[i] == '"') return false;
      out += v[i];
      continue;
    }
    if (++i >= v.size()) return false;
    switch (v[i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case 'x': {
        std::vector<std::uint8_t> b;
        // \x needs exactly two hex digits before the closing quote, so "\x41" gives 'A' and "\x4"
        // fails.
        if (i + 2 >= v.size() || !ParseHex(v.substr(i + 1, 2), b)) return false;
        out += static_cast<char>(b[0]);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

// Takes an optional sign, then decimal or 0x hex, with a magnitude of at most 32 bits:
// "0xFFFFFFFF" gives 4294967295, "-0x80000000" gives -2147483648, and "-2147483649" fails.
bool ParseInt(std::string_view v, std::int64_t& out) {
  bool neg = false;
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) {
    neg = v[0] == '-';
    v.remove_prefix(1);
  }
  int base = 10;
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    base = 16;
    v.remove_prefix(2);
  }
  std::uint64_t u;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), u, base);
  if (ec != std::errc() || p != v.data() + v.size() || v.empty() || u > 0xFFFFFFFFull) return false;
  out = neg ? -static_cast<std::int64_t>(u) : static_cast<std::int64_t>(u);
  return out >= -2147483648LL;
}

bool ParseOrdinal(PropType t, std::string_view v, std::int64_t& out) {
  static const std::pair<std::string_view, int> names[] = {
      {"false", 0},   {"true", 1},  {"phLeft", 0},   {"phCenter", 1},
      {"phRight", 2}, {"pvTop", 0}, {"pvCenter", 1}, {"pvBottom", 2}};
  for (const auto& [name, value] : names) {
    // Names are only accepted for the matching type: "phCenter" gives 1 for a kPosHor property,
    // while "true" there fails as an integer.
    const bool fits = (t == PropType::kBoolean && (name == "false" || name == "true")) ||
                      (t == PropType::kPosHor && name.starts_with("ph")) ||
                      (t == PropType::kPosVert && name.starts_with("pv"));
    if (fits && v == name) {
      out = value;
      return true;
    }
  }
  return ParseInt(v, out);
}

// Floats travel as doubles; the exact bits are kept as well, since a NaN's
// payload does not survive the trip through the wider in-memory float.
bool ParseFloat(std::string_view v, long double& out, std::uint64_t* bits = nullptr) {
  // The hex after "bits:" is the double's 64 raw bits, taken as they are.
  if (v.starts_with("bits:")) {
    std::uint64_t u;
    std::string_view h = v.substr(5);
    if (h.starts_with("0x")) h.remove_prefix(2);
    auto [p, ec] = std::from_chars(h.data(), h.data() + h.size(), u, 16);
    if (ec != std::errc() || p != h.data() + h.size()) return false;
    double d;
    std::memcpy(&d, &u, 8);
    out = d;
    if (bits) *bits = u;
    return true;
  }
  // strtod needs a NUL-terminated string, so the view is copied first; the number must use up the
  // whole text.
  const std::string s(v);
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size()) return false;
  out = d;
  // The bits of the parsed double are recorded as well, so Emit writes exactly these 8 bytes.
  if (bits) std::memcpy(bits, &d, 8);
  return true;
}

// A property value as written in the text; floats keep their exact bits.
struct TextValue {
  PropValue v;
  std::optional<std::uint64_t> bits;
};

// Allowed parent class names joined by commas, for the error message.
std::string ParentList(const TOxaClass& cls) {
  std::string list;
  for (ClassId p : cls.allowed_parents)
    list += (list.empty() ? "" : ", ") + std::string(ClassOf(p).name);
  return list;
}

class Builder {
 public:
  explicit Builder(std::vector<Line> lines) : lines_(std::move(lines)) {}

  // The text must hold exactly one root block, with only blank and comment lines around it.
  bool Build(std::vector<std::uint8_t>& out, std::string& error) {
    SkipBlank();
    if (pos_ >= lines_.size()) return Fail("empty text: expected a TOxaDB block", error);
    if (!Block(out, error, nullptr)) return false;
    SkipBlank();
    if (pos_ < lines_.size()) return Fail("text after the root block", error);
    return true;
  }

 private:
  bool Fail(const std::string& why, std::string& error) {
    // Past the end of the text, the last line's number is reported.
    const int n = pos_ < lines_.size() ? lines_[pos_].number : static_cast<int>(lines_.size());
    error = "line " + std::to_string(n) + ": " + why;
    return false;
  }

  void SkipBlank() {
    while (pos_ < lines_.size()) {
      const auto t = Trim(lines_[pos_].text);
      // A line whose trimmed text starts with # is a comment; only whole lines are comments.
      if (!t.empty() && t[0] != '#') return;
      ++pos_;
    }
  }

  // One "Class {" ... "}" block under `parent` (null for the root), written
  // as an element record.
  bool Block(std::vector<std::uint8_t>& out, std::string& error, const TOxaClass* parent) {
    const auto head = Trim(lines_[pos_].text);
    // A lone "{" has size 1 and fails, since the class name is missing.
    if (head.size() < 2 || head.back() != '{') return Fail("expected \"Class {\"", error);
    const std::string name(Trim(head.substr(0, head.size() - 1)));
    const TOxaClass* cls = FindClass(name);
    if (!cls) return Fail("unknown class " + name, error);
    if (!parent && cls->id != ClassId::kDb) return Fail("the root block must be TOxaDB", error);
    // The player would skip such a child, and everything under it, silently.
    if (parent && !cls->AllowsParent(parent->id)) {
      return Fail(name + " cannot stand inside " + std::string(parent->name) +
                      " (it may stand inside " + ParentList(*cls) + ")",
                  error);
    }
    const size_t opening = pos_;
    ++pos_;
    std::map<size_t, TextValue> values;
    std::optional<std::int64_t> count;
    // Child records go in with a 32-bit length before them, @raw bytes too, and @tail bytes go in
    // bare, all in the order they appear.
    std::vector<std::uint8_t> rest;  // tails and children, in order
    for (;;) {
      SkipBlank();
      if (pos_ >= lines_.size()) return Unclosed(opening, name, error);
      const auto t = Trim(lines_[pos_].text);
      if (t == "}") {
        // A "}" indented unlike its block's head most likely closes an outer
        // block: the first such block is the likely one without its "}".
        if (!misclosed_ && Indent(lines_[pos_].text) != Indent(lines_[opening].text)) {
          misclosed_ = std::make_pair(opening, name);
        }
        ++pos_;
        break;
      }
      // Any line ending in "{" opens a child block.
      if (t.back() == '{') {
        std::vector<std::uint8_t> child;
        if (!Block(child, error, cls)) return false;
        AppendU32(rest, static_cast<std::uint32_t>(child.size()));
        rest.insert(rest.end(), child.begin(), child.end());
        continue;
      }
      if (t[0] == '@') {
        if (!Directive(t, count, rest, error)) return false;
        // Property moves pos_ on by itself, past the line or past a here-document, so only a
        // directive steps here.
        ++pos_;
        continue;
      }
      if (!Property(*cls, t, values, error)) return false;
    }
    return Emit(*cls, values, count, rest, out, error);
  }

  bool Unclosed(size_t opening, const std::string& name, std::string& error) {
    // The error goes to the first block whose "}" was indented unlike its head, if there was one,
    // since its brace is the likely missing one.
    pos_ = misclosed_ ? misclosed_->first : opening;
    const std::string& which = misclosed_ ? misclosed_->second : name;
    return Fail("this " + which + " block is never closed: a \"}\" is missing", error);
  }

  // Gives npos for a blank line; only "}" lines and block heads are compared here.
  static size_t Indent(std::string_view line) { return line.find_first_not_of(" \t"); }

  bool Directive(std::string_view t, std::optional<std::int64_t>& count,
                 std::vector<std::uint8_t>& rest, std::string& error) {
    const size_t sp = t.find(' ');
    const std::string_view word = t.substr(0, sp);
    // "@count 5" gives the word "@count" and the argument "5"; a directive with no space gets an
    // empty argument.
    const std::string_view arg = sp == std::string_view::npos ? "" : Trim(t.substr(sp + 1));
    if (word == "@count") {
      std::int64_t n;
      if (!ParseInt(arg, n)) return Fail("@count needs a number", error);
      count = n;
      return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!ParseHex(arg, bytes)) return Fail(std::string(word) + " needs hex bytes", error);
    if (word == "@raw") {
      // "@raw 0102" writes a 4-byte length of 2 before the bytes 01 02.
      AppendU32(rest, static_cast<std::uint32_t>(bytes.size()));
    } else if (word != "@tail") {
      return Fail("unknown directive " + std::string(word), error);
    }
    rest.insert(rest.end(), bytes.begin(), bytes.end());
    return true;
  }

  // A property given twice keeps its last value, which replaces the earlier one in the map.
  bool Property(const TOxaClass& cls, std::string_view t, std::map<size_t, TextValue>& values,
                std::string& error) {
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return Fail("expected \"Name = value\"", error);
    const std::string_view name = Trim(t.substr(0, eq));
    const std::string_view v = Trim(t.substr(eq + 1));
    const int index = cls.FindProp(name);
    if (index < 0)
      return Fail(std::string(cls.name) + " has no property " + std::string(name), error);
    const TOxaProp& p = cls.props[index];
    TextValue value;
    if (IsStringType(p.type) && v.starts_with("<<")) {
      if (!HereDoc(v.substr(2), value.v.s, error)) return false;
    } else {
      // pos_ moves past the line before the value is parsed and goes back on failure, so the error
      // names the property's own line.
      ++pos_;
      if (!Scalar(p, v, value)) {
        --pos_;
        return Fail("bad value for " + std::string(p.name) + ": " + std::string(v), error);
      }
    }
    values[static_cast<size_t>(index)] = std::move(value);
    return true;
  }

  static bool Scalar(const TOxaProp& p, std::string_view v, TextValue& value) {
    if (IsStringType(p.type)) return ParseQuoted(v, value.v.s);
    if (IsOrdinalType(p.type)) return ParseOrdinal(p.type, v, value.v.i);
    std::uint64_t bits;
    if (!ParseFloat(v, value.v.f, &bits)) return false;
    value.bits = bits;
    return true;
  }

  // Lines up to the terminator, the terminator's indentation removed from
  // each, joined with CR LF.
  bool HereDoc(std::string_view tag, std::string& out, std::string& error) {
    tag = Trim(tag);
    if (tag.empty()) return Fail("<< needs a terminator word", error);
    // first is the line after the "Name = <<TAG" line.
    const size_t first = ++pos_;
    while (pos_ < lines_.size() && Trim(lines_[pos_].text) != tag) ++pos_;
    if (pos_ >= lines_.size()) {
      // A missing terminator is reported at the property's line.
      pos_ = first - 1;
      return Fail("here-document without its terminator " + std::string(tag), error);
    }
    const std::string_view end_line = lines_[pos_].text;
    const std::string_view indent = end_line.substr(0, end_line.find(tag));
    out.clear();
    for (size_t i = first; i < pos_; ++i) {
      std::string_view l = lines_[i].text;
      if (l.starts_with(indent)) {
        l.remove_prefix(indent.size());
      } else if (!Trim(l).empty()) {
        const size_t saved = pos_;
        pos_ = i;
        Fail("here-document line is less indented than its terminator", error);
        pos_ = saved;
        return false;
      } else {
        // Blank lines with less indentation become empty lines instead of failing.
        l = "";
      }
      if (i > first) out += "\r\n";
      out += l;
    }
    ++pos_;
    return true;
  }

  bool Default(const TOxaProp& p, PropValue& v) {
    // String properties keep v's empty string; only numeric defaults are parsed from the table's
    // text.
    if (IsStringType(p.type)) return true;
    if (IsFloatType(p.type)) return ParseFloat(p.default_value, v.f);
    return ParseOrdinal(p.type, p.default_value, v.i);
  }

  bool Emit(const TOxaClass& cls, const std::map<size_t, TextValue>& values,
            std::optional<std::int64_t> count, const std::vector<std::uint8_t>& rest,
            std::vector<std::uint8_t>& out, std::string& error) {
    // Without @count the highest index given plus one is used: values at indexes 0 and 4 give 5,
    // and indexes 1 to 3 take their defaults.
    const std::int64_t n = count ? *count : (values.empty() ? 0 : values.rbegin()->first + 1);
    if (!values.empty() && static_cast<std::int64_t>(values.rbegin()->first) >= n) {
      return Fail(std::string(cls.name) + ": @count is lower than the properties given", error);
    }
    AppendU32(out, static_cast<std::uint32_t>(cls.name.size()));
    out.insert(out.end(), cls.name.begin(), cls.name.end());
    AppendU32(out, static_cast<std::uint32_t>(n));
    // Values past the class's table are not written even when @count says more; the record still
    // carries n.
    const size_t written = n <= 0 ? 0 : std::min<size_t>(n, cls.props.size());
    for (size_t i = 0; i < written; ++i) {
      auto it = values.find(i);
      // A float read from text is written as its recorded 8 bytes, low byte first.
      if (it != values.end() && it->second.bits) {
        for (int b = 0; b < 8; ++b)
          out.push_back(static_cast<std::uint8_t>(*it->second.bits >> (8 * b)));
        continue;
      }
      PropValue v;
      if (it != values.end()) {
        v = it->second.v;
      } else if (!Default(cls.props[i], v)) {
        return Fail("no default for " + std::string(cls.props[i].name), error);
      }
      AppendValue(out, cls.props[i].type, v);
    }
    // Tails, raw records and children follow the property values in the order they were read.
    out.insert(out.end(), rest.begin(), rest.end());
    return true;
  }

  std::vector<Line> lines_;
  size_t pos_ = 0;
  // Head line and class of the first block closed by a "}" of another indentation.
  std::optional<std::pair<size_t, std::string>> misclosed_;
};

}  // namespace

bool BuildGameFile(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& error) {
  // Lines are numbered once here, so every error refers to the text as given.
  bytes.clear();
  Builder b(SplitLines(text));
  return b.Build(bytes, error);
}

}  // namespace oxa
