/*
 * Cuts token-form text into statements and their parts, comparing only token codes. ReadStatement
 * balances BEGIN/CASE against END and REPEAT against UNTIL, so only an outer ";" or ELSE ends a
 * statement. FindToken and FindForDirection scan forward by code without regard to nesting.
 */
#include "script/statement_reader.h"

#include "script/tokens.h"

namespace oxa {

bool ReadStatement(std::string_view text, size_t& pos, std::string_view& stmt, bool stop_at_else,
                   ScriptErr& err) {
  Token t;
  do {
    t = ReadToken(text, pos);
  } while (t.code == kTokSemicolon);
  if (t.code == kTokEnd) {
    stmt = std::string_view();
    return true;
  }
  size_t start = t.start;
  // Example: BEGIN X:=1; Y:=2 END; Z:=3 reaches level 1 at BEGIN, so the inner ";" is passed over;
  // END returns it to 0 and the next ";" ends the statement.
  int level = 0, repeats = 0;
  while (true) {
    if (t.code == kTokEnd) {
      stmt = text.substr(start);
      // A last statement without ";" is accepted only when balanced; the counts are checked in
      // this order.
      if (level > 0)
        err = ScriptErr::kEndExpected;
      else if (level < 0)
        err = ScriptErr::kTooManyEnd;
      else if (repeats > 0)
        err = ScriptErr::kUntilExpected;
      else if (repeats < 0)
        err = ScriptErr::kTooManyUntil;
      else
        return true;
      return false;
    }
    // A surplus END keeps level below 0, so no later ";" is outer and the text runs on to
    // kTooManyEnd.
    bool outer = level == 0 && repeats == 0;
    if (outer && t.code == kTokSemicolon) {
      stmt = text.substr(start, t.start - start);
      return true;
    }
    if (outer && stop_at_else && t.code == kTokElse) {
      stmt = text.substr(start, t.start - start);
      // ReadToken already moved pos past ELSE; resetting it leaves ELSE unconsumed.
      pos = t.start;
      return true;
    }
    if (t.code == kTokBegin || t.code == kTokCase)
      ++level;
    else if (t.code == kTokEndKw)
      --level;
    else if (t.code == kTokRepeat)
      ++repeats;
    else if (t.code == kTokUntil)
      --repeats;
    t = ReadToken(text, pos);
  }
}

size_t FindToken(std::string_view text, size_t from, unsigned char code, size_t& after) {
  size_t pos = from;
  while (true) {
    Token t = ReadToken(text, pos);
    if (t.code == kTokEnd) return std::string_view::npos;
    if (t.code == code) {
      after = pos;
      return t.start;
    }
  }
}

std::string_view SplitLabel(std::string_view stmt, std::string_view& label) {
  size_t pos = 0;
  Token first = ReadToken(stmt, pos);
  Token second = ReadToken(stmt, pos);
  label = std::string_view();
  // ":=" has its own code, so "X := 1" is never split; a number before ":" is a label too.
  if (second.code != kTokColon || (first.code != kTokName && first.code != kTokConst)) return stmt;
  label = first.text;
  return stmt.substr(pos);
}

void SplitAtCommas(std::string_view text, bool brackets, std::vector<std::string_view>& parts) {
  parts.clear();
  size_t pos = 0, part_start = 0;
  int depth = 0;
  bool any = false;
  while (true) {
    Token t = ReadToken(text, pos);
    if (t.code == kTokEnd) break;
    any = true;
    if (t.code == kTokLParen || (brackets && t.code == kTokLBracket))
      ++depth;
    else if (t.code == kTokRParen || (brackets && t.code == kTokRBracket))
      --depth;
    else if (t.code == kTokComma && depth == 0) {
      parts.push_back(text.substr(part_start, t.start - part_start));
      // Example: "A,B," gives "A", "B" and a final empty part; only text with no tokens gives
      // none.
      part_start = pos;
    }
  }
  if (any) parts.push_back(text.substr(part_start));
}

ForDirection FindForDirection(std::string_view text, size_t after_for) {
  ForDirection to, downto;
  to.at = FindToken(text, after_for, kTokTo, to.after);
  downto.at = FindToken(text, after_for, kTokDownto, downto.after);
  downto.down = true;
  // npos is the largest size_t, so a missing keyword always loses; with neither found, `to` (at
  // npos) is returned.
  return downto.at < to.at ? downto : to;
}

}  // namespace oxa
