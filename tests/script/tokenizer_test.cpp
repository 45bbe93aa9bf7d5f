// Comment removal, case folding and the token form.
#include "script/tokenizer.h"

#include <gtest/gtest.h>

#include "script/tokens.h"

namespace oxa {
namespace {

// Token form written as "code:text" items separated by blanks, for readable expectations.
std::string Describe(const std::string& tokens) {
  std::string out;
  size_t pos = 0;
  // ReadToken moves pos past each token it returns, and the loop stops only on kTokEnd, so the
  // reader has to reach the end mark for every input.
  while (true) {
    Token t = ReadToken(tokens, pos);
    if (t.code == kTokEnd) break;
    // The blank goes before each item after the first, so the description has no leading or
    // trailing blank.
    if (!out.empty()) out += ' ';
    out += std::to_string(t.code) + ":" + std::string(t.text);
  }
  return out;
}

TEST(Tokenizer, StripsCommentsAndFoldsOutsideStrings) {
  struct Case {
    const char* source;
    const char* stripped;
  };
  // Text inside quotes keeps its case and any comment signs in it. A brace comment ends at its
  // closing brace or at the end of the line, and the line break stays. A stray closing brace is
  // dropped on its own.
  const Case cases[] = {
      {"a := 'b' // c\nd", "A := 'b' \nD"},
      {"x { note\ny", "X \nY"},
      {"x { note } y", "X  Y"},
      {"x } y", "X  Y"},
      {"s := '{not}' + \"//no\"", "S := '{not}' + \"//no\""},
      {"'it\"s' b", "'it\"S' b"},
      {"\xE0z", "\xE0Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripCommentsAndFold(c.source), c.stripped) << c.source;
}

TEST(Tokenizer, ProducesCodesAndTexts) {
  struct Case {
    const char* source;
    const char* tokens;
  };
  // A keyword is matched only as a whole word: "order" stays a name. Dots belong to the name they
  // lead or join. ".." is a token of its own between numbers and strings, but before a letter it
  // starts a name, as in "1..x". An unclosed string runs to the end. The control byte in "x \x01
  // y" ends tokenizing, so only X comes out.
  const Case cases[] = {
      {"x := 1 + 2.5", "1:X 30::= 2:1 17:+ 2:2.5"},
      {"IF a >= b THEN", "33:IF 1:A 15:>= 1:B 34:THEN"},
      {"order or x", "1:ORDER 6:OR 1:X"},
      {"1..5", "2:1 55:.. 2:5"},
      {"'A'..'C'", "2:'A' 55:.. 2:'C'"},
      {"1 .. 5", "2:1 55:.. 2:5"},
      {"..5", "55:.. 2:5"},
      {".x := ..id + ...id", "1:.X 30::= 1:..ID 17:+ 1:...ID"},
      {"..q.vis", "1:..Q.VIS"},
      {"1..x", "2:1 1:..X"},
      {"self.parent.x", "1:SELF.PARENT.X"},
      {"a<>b<=c", "1:A 12:<> 1:B 16:<= 1:C"},
      {"'open", "2:'open"},
      {"'it\"s'", "2:'it\" 1:S 2:'"},
      {"a[1,2]", "1:A 24:[ 2:1 10:, 2:2 25:]"},
      {"12AB .5", "2:12AB 1:.5"},
      {"x \x01 y", "1:X"},
      {"#x", "1:#X"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(Tokenize(c.source)), c.tokens) << c.source;
}

TEST(Tokenizer, TokenFormLayoutAndReadableText) {
  std::string t = Tokenize("a:=1");
  // Each token is written as the mark byte, then one character holding its code plus 64, then its
  // text.
  EXPECT_EQ(t, std::string("\x7f") + char(1 + 64) + "A\x7f" + char(30 + 64) + ":=\x7f" +
                   char(2 + 64) + "1");
  // TokensAsText puts a blank after each token's text. TokensJoined puts nothing between them.
  EXPECT_EQ(TokensAsText(t), "A := 1 ");
  EXPECT_EQ(TokensJoined(Tokenize("a [ 2 ]")), "A[2]");
}

TEST(Tokenizer, ForeignTokenTextNeverStallsTheReader) {
  // Garbage before a mark, unknown codes, and a mark at the very end.
  std::string t = std::string("zz\x7f") + char(120) + "Q\x7f" + char(64) + "R\x7f";
  size_t pos = 0;
  Token a = ReadToken(t, pos);
  EXPECT_EQ(a.code, kTokName);
  EXPECT_EQ(a.text, "Q");
  Token b = ReadToken(t, pos);
  EXPECT_EQ(b.code, kTokName);
  EXPECT_EQ(ReadToken(t, pos).code, kTokEnd);
  // pos stops exactly at the end, so a loop over ReadToken ends there too.
  EXPECT_EQ(pos, t.size());
}

}  // namespace
}  // namespace oxa
