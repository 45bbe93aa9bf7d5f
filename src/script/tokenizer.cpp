/*
 * Converts source text to the token form in two passes: the first drops comments and upper-cases
 * a-z outside string literals; the second cuts the result into keyword, literal, number and name
 * tokens and writes each with AppendToken. Keyword tokens carry the table text, not the source
 * spelling.
 */
#include "script/tokenizer.h"

#include "platform/ascii_case.h"
#include "script/keyword_match.h"
#include "script/text_utils.h"
#include "script/tokens.h"
#include "script/var_list.h"

namespace oxa {

namespace {

bool IsQuote(char c) {
  return c == '\'' || c == '"';
}

}  // namespace

std::string StripCommentsAndFold(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  bool in_string = false, in_comment = false;
  for (size_t i = 0; i < source.size(); ++i) {
    char c = source[i];
    // Both quote bytes toggle one flag, so either closes a literal; a quote inside a comment is
    // ignored.
    if (!in_comment && IsQuote(c)) in_string = !in_string;
    if (!in_string) {
      // Outside literals "}" ends a comment and is itself always dropped, even with no comment
      // open.
      if (c == '}') {
        in_comment = false;
        continue;
      }
      // A line break ends a "//" or "{" comment and is kept in the output.
      if (c == '\r' || c == '\n') {
        in_comment = false;
      } else if (c == '{' || (c == '/' && i + 1 < source.size() && source[i + 1] == '/')) {
        in_comment = true;
      }
    }
    if (in_comment) continue;
    out += in_string ? c : UpperAscii(c);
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
      // Example: "1..5" yields the constant "1", and the next pass starts at "..".
      size_t range = tok.find("..");
      if (range != std::string_view::npos && range > 0) {
        tok = tok.substr(0, range);
        pos = start + range;
      }
    }
    // Blanks were skipped already, so only a token made wholly of bytes 0 to 32 gets here; the
    // rest of the text is dropped.
    if (TrimControl(tok, true, true).empty()) break;  // a lone control character ends the text
    AppendToken(out, numeric ? kTokConst : kTokName, tok);
  }
  return out;
}

std::string Tokenize(std::string_view source) {
  return TokenizeStripped(StripCommentsAndFold(source));
}

}  // namespace oxa
