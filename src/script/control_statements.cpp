// IF, FOR, WHILE, REPEAT and CASE.
#include "script/pas_calc.h"
#include "script/statement_reader.h"
#include "script/value_ops.h"

namespace oxa {

// Evaluates expr and converts the result to a boolean. An expression failure is reported with code
// 1, and a result that does not convert is reported with code 5, both against the whole statement;
// out is meaningful only when true is returned.
bool TPasCalc::EvaluateCondition(std::string_view expr, std::string_view stmt, bool& out) {
  Value v;
  if (!Evaluate(expr, v)) {
    SetError("Error in expression", stmt, 1);
    return false;
  }
  if (!ToBoolean(v, out)) {
    SetError("Invalid condition type", stmt, 5);
    return false;
  }
  return true;
}

// Decides, after one run of a loop body, whether the loop stops. BREAK is consumed and stops the
// loop, and CONTINUE is consumed and lets it go on. EXIT and GOTO stop it but stay in jump_, so
// the enclosing statements unwind too. With no jump pending, the loop goes on.
bool TPasCalc::LoopJumpEnds() {
  switch (jump_) {
    case kTokBreak:
      jump_ = 0;
      return true;
    case kTokContinue:
      jump_ = 0;
      return false;
    case kTokExit:
    case kTokGoto:
      return true;
    default:
      return false;
  }
}

void TPasCalc::RunIf(std::string_view stmt, size_t after_if) {
  size_t after_then = 0;
  // With no THEN, the rest of the text is taken as the condition. It is still evaluated, so an
  // expression error is reported, and then nothing runs.
  size_t then_at = FindToken(stmt, after_if, kTokThen, after_then);
  std::string_view cond = then_at == std::string_view::npos
                              ? stmt.substr(after_if)
                              : stmt.substr(after_if, then_at - after_if);
  bool holds;
  if (!EvaluateCondition(cond, stmt, holds) || then_at == std::string_view::npos) return;
  size_t pos = after_then;
  std::string_view then_branch;
  StatementError err;
  // ReadStatement moves pos past the THEN branch only, so the next token read is ELSE when there
  // is one.
  if (!ReadStatement(stmt, pos, then_branch, true, err)) {
    SetError(err.message, stmt, err.code);
    return;
  }
  if (holds) {
    RunSequence(then_branch);
    return;
  }
  Token next = ReadToken(stmt, pos);
  if (next.code == kTokElse) RunSequence(stmt.substr(pos));
}

void TPasCalc::RunFor(std::string_view stmt, size_t after_for) {
  // FindForDirection gives the position of TO or DOWNTO, the position after it, and which of the
  // two was found.
  const ForDirection direction = FindForDirection(stmt, after_for);
  const size_t to_at = direction.at, after_to = direction.after;
  const bool down = direction.down;
  if (to_at == std::string_view::npos) {
    SetError("TO or DOWNTO expected", stmt, 12);
    return;
  }
  // The head is "V := first" between FOR and TO/DOWNTO; the first value's text is whatever follows
  // the assignment token.
  std::string_view head = stmt.substr(after_for, to_at - after_for);
  size_t hp = 0;
  Token var = ReadToken(head, hp);
  if (var.code != kTokName) {
    SetError("FOR control variable expected", stmt, 13);
    return;
  }
  Token assign = ReadToken(head, hp);
  if (assign.code != kTokAssign) {
    // The second word is spelt with Cyrillic "\xEE\xF0" in the original message.
    SetError(
        "Invalid \xEE\xF0"
        "erator: " +
            std::string(assign.text) + " (':=' expected ",
        stmt, 9);
    return;
  }
  size_t after_do = 0;
  size_t do_at = FindToken(stmt, after_to, kTokDo, after_do);
  if (do_at == std::string_view::npos) {
    SetError("DO expected", stmt, 14);
    return;
  }
  Value first_value, last_value;
  if (!Evaluate(head.substr(hp), first_value) ||
      !Evaluate(stmt.substr(after_to, do_at - after_to), last_value)) {
    SetError("Error in expression", stmt, 1);
    return;
  }
  int32_t first, last;
  if (!ToInteger(first_value, first) || !ToInteger(last_value, last)) {
    SetError("Invalid loop variable value ", stmt, 5);
    return;
  }
  const std::string name(var.text);
  std::string_view body = stmt.substr(after_do);
  // The counter is 64-bit, so the step past the last value cannot overflow: with last = 2147483647
  // it reaches 2147483648 and the test ends the loop. FOR I := 1 TO 3 runs for 1, 2, 3, and DOWNTO
  // from 3 to 1 runs for 3, 2, 1. A first value already past the last runs nothing and leaves the
  // variable unwritten.
  for (int64_t i = first; down ? i >= last : i <= last; down ? --i : ++i) {
    if (!CountStep(stmt)) return;
    // The variable is rewritten from the counter at each step, so assignments to it inside the
    // body do not change the number of passes.
    if (!WriteVariable(name, Value::Integer(static_cast<int32_t>(i)))) {
      SetError("Invalid variable name: " + name, stmt, 1);
      return;
    }
    RunSequence(body);
    // An error in the body ends the loop at once; otherwise a pending jump decides.
    if (error_code_ || LoopJumpEnds()) return;
  }
}

void TPasCalc::RunWhile(std::string_view stmt, size_t after_while) {
  size_t after_do = 0;
  size_t do_at = FindToken(stmt, after_while, kTokDo, after_do);
  if (do_at == std::string_view::npos) {
    SetError("DO expected", stmt, 14);
    return;
  }
  std::string_view cond = stmt.substr(after_while, do_at - after_while);
  std::string_view body = stmt.substr(after_do);
  // CountStep is asked before each test of the condition; a false answer ends the loop without
  // this method setting an error.
  while (CountStep(stmt)) {
    bool holds;
    // The condition is re-evaluated from its text on each pass, so changes the body makes are
    // seen; false ends the loop normally.
    if (!EvaluateCondition(cond, stmt, holds) || !holds) return;
    RunSequence(body);
    if (error_code_ || LoopJumpEnds()) return;
  }
}

void TPasCalc::RunRepeat(std::string_view stmt, size_t after_repeat) {
  size_t after_until = 0;
  size_t until_at = FindToken(stmt, after_repeat, kTokUntil, after_until);
  if (until_at == std::string_view::npos) {
    SetError("UNTIL expected", stmt, 16);
    return;
  }
  std::string_view body = stmt.substr(after_repeat, until_at - after_repeat);
  std::string_view cond = stmt.substr(after_until);
  // The body runs before the first test, so it runs at least once unless CountStep refuses the
  // first step.
  while (CountStep(stmt)) {
    RunSequence(body);
    if (error_code_) return;
    bool holds;
    if (!EvaluateCondition(cond, stmt, holds)) return;
    // The condition is tested even after BREAK or CONTINUE. When it holds, those two jumps are
    // consumed here, while EXIT and GOTO stay pending for outer code.
    if (holds) {
      if (jump_ == kTokBreak || jump_ == kTokContinue) jump_ = 0;
      return;
    }
    if (LoopJumpEnds()) return;
  }
}

// Tests one CASE label, either a single value or "low..high". It returns false only when a bound
// cannot be evaluated or a range mixes strings with non-strings; otherwise it reports the result
// in matched.
bool TPasCalc::CaseItemMatches(std::string_view item, const Value& selector, bool& matched) {
  size_t after_range = 0;
  size_t range_at = FindToken(item, 0, kTokRange, after_range);
  Value low, high;
  std::string_view low_text = range_at == std::string_view::npos ? item : item.substr(0, range_at);
  if (!Evaluate(low_text, low)) return false;
  if (range_at == std::string_view::npos) {
    high = low;
  } else {
    if (!Evaluate(item.substr(after_range), high)) return false;
    int c;
    if (low.IsString() != high.IsString() || !CompareValues(low, high, c)) {
      SetError("Invalid typecast in CASE range", item, 1);
      return false;
    }
    // A reversed range is put in order, so 5..1 matches the same values as 1..5.
    if (c > 0) std::swap(low, high);
  }
  int lo_cmp, hi_cmp;
  // A selector of the other kind (a string against a number) simply does not match and raises no
  // error. For a single value, low equals high, so this is an equality test.
  matched = selector.IsString() == low.IsString() && CompareValues(low, selector, lo_cmp) &&
            lo_cmp <= 0 && CompareValues(selector, high, hi_cmp) && hi_cmp <= 0;
  return true;
}

void TPasCalc::RunCase(std::string_view stmt, size_t after_case) {
  size_t after_of = 0;
  size_t of_at = FindToken(stmt, after_case, kTokOf, after_of);
  if (of_at == std::string_view::npos) {
    SetError("OF expected", stmt, 14);
    return;
  }
  Value selector;
  // The selector is evaluated once, before any label.
  if (!Evaluate(stmt.substr(after_case, of_at - after_case), selector)) {
    SetError("Error in expression", stmt, 1);
    return;
  }
  size_t pos = after_of;
  bool have_else = false;
  std::string_view else_part;
  StatementError err;
  // Walks the arms in order. Each arm's statement is read before its labels are tested, and the
  // walk stops at the first arm that matches.
  while (error_code_ == 0) {
    // before keeps the start of the arm: the token just read is the first part of its labels and
    // is read again from there.
    size_t before = pos;
    Token t = ReadToken(stmt, pos);
    // Reaching the end of the text without END is an error.
    if (t.code == kTokEnd) {
      SetError("Error in CASE statement", stmt, 1);
      return;
    }
    if (t.code == kTokEndKw) {
      // ELSE runs only when END is reached with no arm matched, wherever ELSE stood among the
      // arms.
      if (have_else) RunSequence(else_part);
      return;
    }
    if (t.code == kTokElse) {
      if (have_else) {
        SetError("Too many ELSEin CASE statement", stmt, 28);
        return;
      }
      have_else = true;
      // A failed read sets the error, and the loop condition then ends the walk.
      if (!ReadStatement(stmt, pos, else_part, false, err)) SetError(err.message, stmt, err.code);
      continue;
    }
    size_t after_colon = 0;
    size_t colon_at = FindToken(stmt, before, kTokColon, after_colon);
    if (colon_at == std::string_view::npos) {
      SetError(": expected", stmt, 29);
      return;
    }
    std::string_view labels = stmt.substr(before, colon_at - before);
    pos = after_colon;
    std::string_view branch;
    if (!ReadStatement(stmt, pos, branch, false, err)) {
      SetError(err.message, stmt, err.code);
      return;
    }
    std::vector<std::string_view> items;
    // Labels are separated by commas: "1, 3..5, 9" gives three items, tested left to right.
    SplitAtCommas(labels, false, items);
    if (items.empty()) {
      SetError("Range defininition expected", stmt, 29);
      return;
    }
    for (std::string_view item : items) {
      bool matched = false;
      if (!CaseItemMatches(item, selector, matched)) {
        SetError("Error in expression", stmt, 1);
        return;
      }
      if (matched) {
        RunSequence(branch);
        return;
      }
    }
  }
}

}  // namespace oxa
