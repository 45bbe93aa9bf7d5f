#include "script/keyword_match.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "script/tokens.h"
#include "script/var_list.h"

namespace oxa {

namespace {

struct Entry {
  const char* text = "";
  uint8_t code = 0;
  uint8_t length = 0;
  bool word = false;  // made only of name characters
};

// The keyword entries grouped by first byte, each group longest first and lower code first
// among equal lengths, so the first entry that matches is the one the rule picks. Tokenizing
// then tries the two or three entries that can start at a byte instead of all of them.
struct FirstByteTable {
  std::array<Entry, kKeywordCount> entries{};
  std::array<uint8_t, 257> begin{};  // group of byte b: entries[begin[b] .. begin[b + 1])

  FirstByteTable() {
    int count = 0;
    for (int code = 3; code < kKeywordCount; ++code) {
      const char* text = KeywordText(code);
      Entry e;
      e.text = text;
      e.code = static_cast<uint8_t>(code);
      e.length = static_cast<uint8_t>(std::strlen(text));
      e.word = true;
      for (const char* p = text; *p; ++p)
        if (!IsNameChar(static_cast<unsigned char>(*p))) e.word = false;
      entries[count++] = e;
    }
    auto first = [](const Entry& e) { return static_cast<unsigned char>(e.text[0]); };
    std::sort(entries.begin(), entries.begin() + count, [&](const Entry& a, const Entry& b) {
      if (first(a) != first(b)) return first(a) < first(b);
      if (a.length != b.length) return a.length > b.length;
      return a.code < b.code;
    });
    int i = 0;
    for (int b = 0; b < 256; ++b) {
      begin[b] = static_cast<uint8_t>(i);
      while (i < count && first(entries[i]) == b) ++i;
    }
    begin[256] = static_cast<uint8_t>(count);
  }
};

const FirstByteTable& Table() {
  static const FirstByteTable table;
  return table;
}

bool StandsAlone(const Entry& e, std::string_view text, size_t end) {
  if (!e.word || end >= text.size()) return true;
  unsigned char next = static_cast<unsigned char>(text[end]);
  if (e.code == kTokRange && next >= '0' && next <= '9') return true;
  return !IsNameChar(next);
}

}  // namespace

int MatchKeyword(std::string_view text, size_t pos, size_t& length) {
  length = 0;
  if (pos >= text.size()) return 0;
  const FirstByteTable& table = Table();
  unsigned char b = static_cast<unsigned char>(text[pos]);
  for (int i = table.begin[b]; i < table.begin[b + 1]; ++i) {
    const Entry& e = table.entries[i];
    if (text.size() - pos < e.length) continue;
    if (std::memcmp(text.data() + pos, e.text, e.length) != 0) continue;
    if (!StandsAlone(e, text, pos + e.length)) continue;
    length = e.length;
    return e.code;
  }
  return 0;
}

}  // namespace oxa
