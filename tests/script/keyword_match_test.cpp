// The keyword matcher grouped by first byte against the plain rule: try every entry.
#include "script/keyword_match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "script/tokens.h"
#include "script/var_list.h"

namespace oxa {
namespace {

// The rule as the table states it, one entry after another (the tokenizer's former matcher).
int MatchEveryEntry(std::string_view text, size_t pos, size_t& length) {
  // Reference matcher. It tries every code from 3 up to kKeywordCount and keeps the longest
  // keyword text that occurs at pos. A keyword made wholly of name characters counts only when the
  // next byte is no name character. It returns the code, or 0 with length 0 when nothing matches.
  int best = 0;
  length = 0;
  for (int code = 3; code < kKeywordCount; ++code) {
    const char* kw = KeywordText(code);
    size_t n = std::strlen(kw);
    // An entry replaces the best only when it is strictly longer. So "<=" beats "<" on "<=1", and
    // among entries of equal length the lowest code stays.
    if (n <= length || text.compare(pos, n, kw) != 0) continue;
    bool word = true;
    for (const char* p = kw; *p; ++p)
      if (!IsNameChar(static_cast<unsigned char>(*p))) word = false;
    // With no byte after the keyword, it stands alone at the end of the text.
    if (word && pos + n < text.size()) {
      unsigned char next = static_cast<unsigned char>(text[pos + n]);
      // The range exception lets "..5" match, while "..X" gives 0, as the cases below expect.
      bool digit_after_range = code == kTokRange && next >= '0' && next <= '9';
      if (IsNameChar(next) && !digit_after_range) continue;
    }
    best = code;
    length = n;
  }
  return best;
}

// Texts built from keyword texts, their prefixes and neighbours, name characters, points,
// digits, quotes, blanks and arbitrary bytes, so that every tie and every boundary occurs.
std::string RandomText(std::mt19937& rng) {
  // Built once for all rounds, and every keyword text is one of the pieces.
  static const std::vector<std::string> pieces = [] {
    std::vector<std::string> p = {".",  "..", "...", "0",  "5",    "A",  "_",    "\xE0", "\xA8",
                                  " ",  "\t", "\n",  "'",  "\"",   "X",  "ORD",  "DOW",  "CONT",
                                  ":",  "<",  ">",   "/",  "\x7f", "\x01", "\xFF", "E",  "1.5"};
    for (int code = 3; code < kKeywordCount; ++code) p.push_back(KeywordText(code));
    return p;
  }();
  std::uniform_int_distribution<int> count(1, 12), pick(0, static_cast<int>(pieces.size()) - 1),
      byte(0, 255), coin(0, 9);
  std::string s;
  for (int n = count(rng); n > 0; --n)
    s += coin(rng) == 0 ? std::string(1, static_cast<char>(byte(rng))) : pieces[pick(rng)];
  return s;
}

TEST(KeywordMatch, AgreesWithTryingEveryEntryAtEveryPosition) {
  // A fixed seed makes any failing text reproducible.
  std::mt19937 rng(18);
  for (int round = 0; round < 50000; ++round) {
    std::string text = RandomText(rng);
    // pos also takes text.size(), where the reference is skipped and the matcher must give 0 with
    // length 0.
    for (size_t pos = 0; pos <= text.size(); ++pos) {
      size_t want_length = 0, got_length = 0;
      int want = pos < text.size() ? MatchEveryEntry(text, pos, want_length) : 0;
      int got = MatchKeyword(text, pos, got_length);
      ASSERT_EQ(got, want) << '"' << text << "\" at " << pos;
      ASSERT_EQ(got_length, want_length) << '"' << text << "\" at " << pos;
    }
  }
}

TEST(KeywordMatch, LongestEntryThatStandsAloneWins) {
  struct Case {
    const char* text;
    int code;
  };
  // "DONE", "ORDER" and "OR\xE0" give 0 because a name byte follows the keyword. "DO(" and "DOWNTO
  // " match because a non-name byte follows.
  const Case cases[] = {
      {"<=1", kTokLe},    {"<>", kTokNe},         {"//x", kTokLineComment}, {":=", kTokAssign},
      {"DOWNTO ", kTokDownto}, {"DO(", kTokDo},  {"DONE", 0},              {"ORDER", 0},
      {"OR\xE0", 0},      {"..5", kTokRange},     {"..X", 0},               {"...", 0},
      {".. ", kTokRange}, {"..'", kTokRange},     {"END", kTokEndKw},       {"", 0},
  };
  for (const Case& c : cases) {
    size_t length = 0;
    EXPECT_EQ(MatchKeyword(c.text, 0, length), c.code) << c.text;
  }
}

}  // namespace
}  // namespace oxa
