// Game file -> text form.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/byte_reader.h"
#include "scene/class_table.h"
#include "scene/game_file.h"
#include "scene/oxt_format.h"

namespace oxa {

namespace {

// Writes each byte as two lowercase hex digits, high nibble first. For example, bytes {0x0A, 0xFF}
// give "0aff", and an empty span gives "".
std::string Hex(std::span<const std::uint8_t> bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Wraps the text in double quotes, with a backslash before a quote or backslash, and writes
// newline, CR and tab by name. Any other byte below 32 or from 127 up becomes \xHH, so byte 0xE9
// gives \xe9 and the result is plain ASCII.
std::string Quoted(const std::string& v) {
  std::string s = "\"";
  for (unsigned char c : v) {
    if (c == '"' || c == '\\') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c == '\n') {
      s += "\\n";
    } else if (c == '\r') {
      s += "\\r";
    } else if (c == '\t') {
      s += "\\t";
    } else if (c < 32 || c >= 127) {
      // Five bytes hold the four characters of \xHH plus the terminating NUL.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + "\"";
}

// Splits a CR LF text into lines; false when it has a lone CR or LF or a
// control byte a here-document cannot carry.
bool CrLfLines(const std::string& v, std::vector<std::string>& lines) {
  lines.clear();
  std::string cur;
  for (size_t i = 0; i < v.size(); ++i) {
    const unsigned char c = v[i];
    if (c == '\r') {
      // A CR must be followed directly by LF. The pair ends the current line, and ++i skips the
      // LF.
      if (i + 1 >= v.size() || v[i + 1] != '\n') return false;
      lines.push_back(cur);
      cur.clear();
      ++i;
    } else if (c == '\n' || (c < 32 && c != '\t') || c == 127) {
      return false;
    } else {
      cur += static_cast<char>(c);
    }
  }
  // The text after the last CR LF always makes a line, so "a\r\nb" gives {"a","b"} and "a\r\n"
  // gives {"a",""}.
  lines.push_back(cur);
  return true;
}

std::string HereDoc(const std::string& v, const std::string& indent) {
  std::vector<std::string> lines;
  // Only non-empty text with at least one CR LF, which CrLfLines accepts, becomes a here-document.
  // Anything else is written as a quoted string.
  if (v.empty() || v.find("\r\n") == std::string::npos || !CrLfLines(v, lines)) return Quoted(v);
  std::string tag = "END";
  // Takes the first of END, END1, END2, ... that no line contains, so no content line can hold the
  // closing tag.
  for (int n = 1;; ++n) {
    bool clash = false;
    for (const auto& l : lines) clash |= l.find(tag) != std::string::npos;
    if (!clash) break;
    tag = "END" + std::to_string(n);
  }
  std::string s = "<<" + tag + "\n";
  // Each non-empty line gets the block's indent plus two spaces, while empty lines are written
  // with no indentation at all.
  for (const auto& l : lines) s += (l.empty() ? "" : indent + "  " + l) + "\n";
  return s + indent + "  " + tag;
}

// Non-finite values are written as their raw 64-bit pattern "bits:0x...", keeping the exact bits.
// Finite values use to_chars.
std::string FloatText(double d) {
  if (!std::isfinite(d)) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    char buf[40];
    std::snprintf(buf, sizeof buf, "bits:0x%016llx", static_cast<unsigned long long>(u));
    return buf;
  }
  char buf[40];
  // Shortest text that reads back as the same double.
  const auto res = std::to_chars(buf, buf + sizeof buf - 1, d);
  *res.ptr = '\0';
  std::string s = buf;
  // A value that prints like an integer gets ".0", so 3 becomes "3.0" and still looks like a
  // float.
  if (s.find_first_of(".e") == std::string::npos && s.find("inf") == std::string::npos) s += ".0";
  return s;
}

// Integer reinterprets the bits as signed, so 0xFFFFFFFF gives -1. Boolean and the two position
// enums give names only for in-range values. Cardinals named hxColor... or hxShadColor print as at
// least six uppercase hex digits. Everything else, including out-of-range values such as Boolean
// 2, falls back to unsigned decimal.
std::string OrdinalText(const TOxaProp& p, std::uint32_t raw) {
  static const char* hor[] = {"phLeft", "phCenter", "phRight"};
  static const char* vert[] = {"pvTop", "pvCenter", "pvBottom"};
  switch (p.type) {
    case PropType::kInteger:
      return std::to_string(static_cast<std::int32_t>(raw));
    case PropType::kBoolean:
      if (raw <= 1) return raw ? "true" : "false";
      break;
    case PropType::kPosHor:
      if (raw <= 2) return hor[raw];
      break;
    case PropType::kPosVert:
      if (raw <= 2) return vert[raw];
      break;
    case PropType::kCardinal:
      if (p.name.starts_with("hxColor") || p.name == "hxShadColor") {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%06X", raw);
        return buf;
      }
      break;
    default:
      break;
  }
  return std::to_string(raw);
}

class Dumper {
 public:
  explicit Dumper(std::string& out) : out_(out) {}

  // Dumps one record as a block; false when it cannot be shown as one. A
  // child whose class may not stand under `parent` (null for the root) is no
  // block either: the player skips it, and the build step refuses it.
  bool Record(std::span<const std::uint8_t> rec, const std::string& indent,
              const TOxaClass* parent) {
    // Only the root has a null parent, and its class must be ClassId::kDb.
    const bool is_root = parent == nullptr;
    ByteReader r(rec);
    std::uint32_t len;
    std::string name;
    std::int32_t n;
    // The header is a U32 name length of at most 255, the class name bytes, then a signed 32-bit
    // property count.
    if (!r.U32(len) || len > 255 || !r.Bytes(len, name) || !r.I32(n)) return false;
    const TOxaClass* cls = FindClass(name);
    if (!cls || (is_root && cls->id != ClassId::kDb)) return false;
    if (parent && !cls->AllowsParent(parent->id)) return false;
    std::string body;
    // Reads at most as many values as the class table has, and none for a zero or negative count.
    // For example, n = 7 against a 5-property class reads 5 values.
    const size_t count = n <= 0 ? 0 : std::min<size_t>(n, cls->props.size());
    for (size_t i = 0; i < count; ++i) {
      std::string v;
      if (!Value(r, cls->props[i], indent + "  ", v)) return false;
      body += indent + "  " + std::string(cls->props[i].name) + " = " + v + "\n";
    }
    // A negative count, or one above the table size, cannot be read back from the listed
    // properties, so it is written as @count. A smaller count needs no escape, because exactly
    // that many values are shown.
    if (n < 0 || static_cast<size_t>(n) > cls->props.size()) {
      body += indent + "  @count " + std::to_string(n) + "\n";
    }
    // When the count exceeds the table, everything left becomes @tail. That leaves the reader at
    // its end, so Children finds no entries.
    if (n > static_cast<std::int32_t>(cls->props.size())) {
      std::span<const std::uint8_t> rest;
      r.Span(r.Remaining(), rest);
      if (!rest.empty()) body += indent + "  @tail " + Hex(rest) + "\n";
    }
    std::string children;
    // Children continue in the same reader, right after the last property value.
    Children(rec, r, indent + "  ", *cls, children);
    // The block is appended only after the whole record has parsed, so a failing record leaves
    // out_ untouched.
    out_ += indent + name + " {\n" + body + children + indent + "}\n";
    return true;
  }

 private:
  bool Value(ByteReader& r, const TOxaProp& p, const std::string& indent, std::string& v) {
    if (IsStringType(p.type)) {
      std::uint32_t len;
      std::string s;
      if (!r.U32(len) || !r.Bytes(len, s)) return false;
      // String properties whose name starts with "ex" may become here-documents. Other strings are
      // always quoted.
      v = p.name.starts_with("ex") ? HereDoc(s, indent) : Quoted(s);
      return true;
    }
    // Both float types are read as 8-byte doubles.
    if (IsFloatType(p.type)) {
      double d;
      if (!r.F64(d)) return false;
      v = FloatText(d);
      return true;
    }
    std::uint32_t raw;
    if (!r.U32(raw)) return false;
    v = OrdinalText(p, raw);
    return true;
  }

  // Child entries; bytes that do not make a whole entry are kept as a tail.
  void Children(std::span<const std::uint8_t> rec, ByteReader& r, const std::string& indent,
                const TOxaClass& parent, std::string& out) {
    // Each entry is a U32 byte size followed by that many bytes of nested record.
    while (!r.AtEnd()) {
      const size_t start = r.Pos();
      std::uint32_t size;
      std::span<const std::uint8_t> child;
      // If the size or its bytes run past the record, everything from the entry's start, the size
      // field included, becomes one @tail.
      if (!r.U32(size) || !r.Span(size, child)) {
        out += indent + "@tail " + Hex(rec.subspan(start)) + "\n";
        return;
      }
      std::string sub;
      Dumper d(sub);
      // A fresh Dumper writes into its own buffer, so a child failing halfway adds no partial
      // text. That child is then shown whole as @raw.
      if (d.Record(child, indent, &parent)) {
        out += sub;
      } else {
        out += indent + "@raw " + Hex(child) + "\n";
      }
    }
  }

  // Refers to the caller's string, which must outlive the Dumper.
  std::string& out_;
};

}  // namespace

// Fails only when the root record cannot be read; then text is left empty and error is set.
// Unreadable children become @raw or @tail instead.
bool DumpGameFile(std::span<const std::uint8_t> bytes, std::string& text, std::string& error) {
  text.clear();
  Dumper d(text);
  if (!d.Record(bytes, "", nullptr)) {
    error = "not a game file: the root record is not a readable TOxaDB record";
    return false;
  }
  return true;
}

}  // namespace oxa
