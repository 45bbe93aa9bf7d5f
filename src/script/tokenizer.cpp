#include "script/tokenizer.h"

#include <cstring>

#include "script/text_utils.h"
#include "script/tokens.h"
#include "script/var_list.h"

namespace oxa {

namespace {

bool IsQuote(char c) {
  return c == '\'' || c == '"';
}

// An entry made only of name characters must not match the start of a longer name: ORDER is
// a name, not OR, and ..ID is a name (two levels up), not the range operator. The range
// operator still matches before a digit, so that 1..5 reads as 1, .., 5.
bool IsWordEntry(const char* text) {
  for (const char* p = text; *p; ++p)
    if (!IsNameChar(static_cast<unsigned char>(*p))) return false;
  return true;
}

bool StandsAlone(int code, const char* kw, std::string_view text, size_t end) {
  if (end >= text.size() || !IsWordEntry(kw)) return true;
  unsigned char next = static_cast<unsigned char>(text[end]);
  if (code == kTokRange && next >= '0' && next <= '9') return true;
  return !IsNameChar(next);
}

// Longest keyword entry at `pos`, lower code on ties; 0 when none matches.
int MatchKeyword(std::string_view text, size_t pos, size_t& length) {
  int best = 0;
  length = 0;
  for (int code = 3; code < kKeywordCount; ++code) {
    const char* kw = KeywordText(code);
    size_t n = std::strlen(kw);
    if (n <= length || text.compare(pos, n, kw) != 0) continue;
    if (!StandsAlone(code, kw, text, pos + n)) continue;
    best = code;
    length = n;
  }
  return best;
}

}  // namespace

std::string StripCommentsAndFold(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  bool in_string = false, in_comment = false;
  for (size_t i = 0; i < source.size(); ++i) {
    char c = source[i];
    if (!in_comment && IsQuote(c)) in_string = !in_string;
    if (!in_string) {
      if (c == '}') {
        in_comment = false;
        continue;
      }
      if (c == '\r' || c == '\n') {
        in_comment = false;
      } else if (c == '{' || (c == '/' && i + 1 < source.size() && source[i + 1] == '/')) {
        in_comment = true;
      }
    }
    if (in_comment) continue;
    out += (!in_string && c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  return out;
}

std::string TokenizeStripped(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsBlank(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos >= text.size()) break;
    size_t length = 0;
    int code = MatchKeyword(text, pos, length);
    if (code != 0) {
      AppendToken(out, static_cast<unsigned char>(code), KeywordText(code));
      pos += length;
      continue;
    }
    size_t start = pos;
    if (IsQuote(text[pos])) {
      size_t close = pos + 1;
      while (close < text.size() && !IsQuote(text[close])) ++close;
      pos = close < text.size() ? close + 1 : text.size();
      AppendToken(out, kTokConst, text.substr(start, pos - start));
      continue;
    }
    ++pos;  // the first character is taken whatever it is
    while (pos < text.size() && IsNameChar(static_cast<unsigned char>(text[pos]))) ++pos;
    std::string_view tok = text.substr(start, pos - start);
    bool numeric = tok[0] >= '0' && tok[0] <= '9';
    if (numeric) {
      size_t range = tok.find("..");
      if (range != std::string_view::npos && range > 0) {
        tok = tok.substr(0, range);
        pos = start + range;
      }
    }
    if (TrimControl(tok, true, true).empty()) break;  // a lone control character ends the text
    AppendToken(out, numeric ? kTokConst : kTokName, tok);
  }
  return out;
}

std::string Tokenize(std::string_view source) {
  return TokenizeStripped(StripCommentsAndFold(source));
}

}  // namespace oxa
