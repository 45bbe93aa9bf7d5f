/*
 * Reads and writes the token form, in which each token is a mark byte, its code plus 64, then its
 * text up to the next mark. Readers take a position by reference and leave it on the next mark, so
 * repeated ReadToken calls until code 0 visit every token.
 */
#include "script/tokens.h"

namespace oxa {

namespace {

// Indexed by token code, so entries must stay in TokenCode order; codes 0, 1 and 2 have no fixed
// text.
const char* const kKeywords[kKeywordCount] = {
    "",      "",          "",         "TRUE",  "FALSE",    "=",    "OR",     "AND",
    "NOT",   "XOR",       ",",        ":",     "<>",       ">",    "<",      ">=",
    "<=",    "+",         "-",        "*",     "/",        "^",    "(",      ")",
    "[",     "]",         ";",        "//",    "{",        "}",    ":=",     "BEGIN",
    "END",   "IF",        "THEN",     "ELSE",  "FOR",      "TO",   "DOWNTO", "DO",
    "WHILE", "REPEAT",    "UNTIL",    "BREAK", "CONTINUE", "EXIT", "GOTO",   "SHL",
    "SHR",   "PROCEDURE", "FUNCTION", "USES",  "INCLUDE",  "CASE", "OF",     "..",
};

}  // namespace

const char* KeywordText(int code) {
  if (code < 0 || code >= kKeywordCount) return "";
  return kKeywords[code];
}

Token ReadToken(std::string_view text, size_t& pos) {
  Token t;
  while (pos < text.size() && text[pos] != kTokenMark) ++pos;
  if (pos >= text.size()) return t;
  t.start = pos;
  if (pos + 1 >= text.size()) {
    pos = text.size();
    return t;
  }
  // Example: code byte 'Z' (90) gives 26, a ";"; byte '@' gives 0, outside 1..55, and so reads as
  // a name.
  int code = static_cast<unsigned char>(text[pos + 1]) - 64;
  t.code = (code >= 1 && code < kKeywordCount) ? static_cast<unsigned char>(code)
                                               : static_cast<unsigned char>(kTokName);
  size_t begin = pos + 2;
  size_t end = text.find(kTokenMark, begin);
  if (end == std::string_view::npos) end = text.size();
  t.text = text.substr(begin, end - begin);
  // pos stops on the next mark, not past it, so the following read starts there.
  pos = end;
  return t;
}

// The last token starts at the last mark byte (token text never holds one); a mark that is the
// final byte reads as the end of the text, so the one before it counts then.
Token LastToken(std::string_view text) {
  size_t mark = text.rfind(kTokenMark);
  if (mark != std::string_view::npos && mark + 1 == text.size())
    mark = mark == 0 ? std::string_view::npos : text.rfind(kTokenMark, mark - 1);
  if (mark == std::string_view::npos) return Token{};
  return ReadToken(text, mark);
}

unsigned char PeekCode(std::string_view text, size_t pos) {
  // pos is taken by value, so the caller's offset stays put.
  return ReadToken(text, pos).code;
}

void AppendToken(std::string& out, unsigned char code, std::string_view text) {
  out += kTokenMark;
  // Codes 0..55 become bytes 64..119, so a code byte can never read as the mark (127).
  out += static_cast<char>(code + 64);
  out.append(text);
}

std::string MakeToken(unsigned char code, std::string_view text) {
  std::string s;
  AppendToken(s, code, text);
  return s;
}

std::string TokensAsText(std::string_view tokens) {
  std::string out;
  size_t pos = 0;
  while (true) {
    Token t = ReadToken(tokens, pos);
    if (t.code == kTokEnd) break;
    out.append(t.text);
    // Every token, the last included, is followed by one blank.
    out += ' ';
  }
  return out;
}

std::string TokensJoined(std::string_view tokens) {
  std::string out;
  size_t pos = 0;
  while (true) {
    Token t = ReadToken(tokens, pos);
    if (t.code == kTokEnd) break;
    out.append(t.text);
  }
  return out;
}

bool HasTokenMark(std::string_view text) {
  return text.find(kTokenMark) != std::string_view::npos;
}

}  // namespace oxa
