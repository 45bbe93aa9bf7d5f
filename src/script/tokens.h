#pragma once
// Token codes, the keyword table and reading of the token form.
//
// Token form: each token is byte 127, then (code + 64), then the token's text.

#include <string>
#include <string_view>

namespace oxa {

enum TokenCode : unsigned char {
  kTokEnd = 0,
  kTokName = 1,
  kTokConst = 2,
  kTokTrue = 3,
  kTokFalse = 4,
  kTokEq = 5,
  kTokOr = 6,
  kTokAnd = 7,
  kTokNot = 8,
  kTokXor = 9,
  kTokComma = 10,
  kTokColon = 11,
  kTokNe = 12,
  kTokGt = 13,
  kTokLt = 14,
  kTokGe = 15,
  kTokLe = 16,
  kTokPlus = 17,
  kTokMinus = 18,
  kTokMul = 19,
  kTokDiv = 20,
  kTokPow = 21,
  kTokLParen = 22,
  kTokRParen = 23,
  kTokLBracket = 24,
  kTokRBracket = 25,
  kTokSemicolon = 26,
  kTokLineComment = 27,
  kTokLBrace = 28,
  kTokRBrace = 29,
  kTokAssign = 30,
  kTokBegin = 31,
  kTokEndKw = 32,
  kTokIf = 33,
  kTokThen = 34,
  kTokElse = 35,
  kTokFor = 36,
  kTokTo = 37,
  kTokDownto = 38,
  kTokDo = 39,
  kTokWhile = 40,
  kTokRepeat = 41,
  kTokUntil = 42,
  kTokBreak = 43,
  kTokContinue = 44,
  kTokExit = 45,
  kTokGoto = 46,
  kTokShl = 47,
  kTokShr = 48,
  kTokProcedure = 49,
  kTokFunction = 50,
  kTokUses = 51,
  kTokInclude = 52,
  kTokCase = 53,
  kTokOf = 54,
  kTokRange = 55,
};

constexpr int kKeywordCount = 56;
constexpr char kTokenMark = 127;

// Table text of a code ("" for 0, 1 and 2 and for codes outside the table).
const char* KeywordText(int code);

struct Token {
  unsigned char code = kTokEnd;
  std::string_view text;
  size_t start = 0;  // offset of the token's mark byte
};

// Reads the token at or after `pos` and moves `pos` past it; at the end of the text gives
// code 0 and leaves `pos` at the end. Stray bytes before a mark are skipped, and codes
// outside the table read as names, so foreign token text can never stall a reader.
Token ReadToken(std::string_view text, size_t& pos);
// The last token of the text (code 0 when it has none), found from the back: a block's
// closing END is read without scanning the whole block.
Token LastToken(std::string_view text);
// Code of the token at or after `pos` without moving.
unsigned char PeekCode(std::string_view text, size_t pos);

void AppendToken(std::string& out, unsigned char code, std::string_view text);
std::string MakeToken(unsigned char code, std::string_view text);

// Each token's text followed by one blank, for messages.
std::string TokensAsText(std::string_view tokens);
// Token texts joined without blanks (how an argument is "written without blanks").
std::string TokensJoined(std::string_view tokens);

bool HasTokenMark(std::string_view text);

}  // namespace oxa
