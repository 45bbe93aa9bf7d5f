// Reading statement sequences into the executable form.
#include <algorithm>

#include "script/node_reader.h"
#include "script/number_reader.h"
#include "script/text_utils.h"
#include "script/tokens.h"

namespace oxa {

namespace {

// Sequences nested deeper than this are never run (each level is one step of the run's
// nesting bound, which is lower), so reading stops there instead of recursing on.
constexpr int kMaxReadDepth = 300;

// Turns the statement into an error node that carries err, and the parts for its message, instead
// of stopping the read.
void Fail(StmtNode& s, ScriptErr err, std::initializer_list<std::string_view> parts = {}) {
  s.kind = StmtKind::kError;
  s.fault = std::make_unique<ScriptFault>(err, parts);
}

// Reads text into a tree of sequence and statement nodes. Every compound, branch, loop body and
// case arm is read by a nested call of Sequence, and depth_ counts the calls open in that
// recursion.
class SeqReader {
 public:
  std::unique_ptr<SeqNode> Sequence(std::string_view text) {
    auto seq = std::make_unique<SeqNode>();
    seq->text = text;
    // At the limit the text is kept but nothing inside is read, so recursion stays bounded however
    // deep the source nests.
    if (depth_ >= kMaxReadDepth) {
      seq->too_deep = true;
      return seq;
    }
    ++depth_;
    size_t pos = 0;
    while (true) {
      std::string_view stmt;
      ScriptErr err;
      // Statements are taken one at a time from pos. A read failure keeps the items already read
      // and records the error and its fragment, and an empty statement ends the loop.
      if (!ReadStatement(text, pos, stmt, false, err)) {
        seq->failed = true;
        seq->error = err;
        seq->error_fragment = stmt;
        break;
      }
      if (stmt.empty()) break;
      SeqItem item;
      item.text = stmt;
      // A leading label is split off into the item, so only the rest is read as a statement.
      std::string_view body = SplitLabel(stmt, item.label);
      Statement(body, item.stmt);
      seq->items.push_back(std::move(item));
    }
    --depth_;
    return seq;
  }

 private:
  // The first token picks the form, and a leading name means an assignment or a bare expression.
  // Any other token that starts no statement gives an error node.
  void Statement(std::string_view view, StmtNode& s) {
    s.view = view;
    size_t pos = 0;
    Token first = ReadToken(view, pos);
    switch (first.code) {
      case kTokName:
        return Assignment(view, s);
      case kTokBegin:
        return Compound(view, pos, s);
      case kTokIf:
        return If(view, pos, s);
      case kTokFor:
        return For(view, pos, s);
      case kTokWhile:
        return While(view, pos, s);
      case kTokRepeat:
        return Repeat(view, pos, s);
      case kTokCase:
        return Case(view, pos, s);
      case kTokGoto:
        return Goto(view, pos, s);
      case kTokBreak:
      case kTokContinue:
      case kTokExit:
        // Break, Continue and Exit take nothing after them; "Exit 1" fails with the keyword's text
        // in the message.
        if (ReadToken(view, pos).code != kTokEnd)
          return Fail(s, ScriptErr::kInvalidJumpOperator, {KeywordText(first.code)});
        s.kind = StmtKind::kJump;
        s.jump = first.code;
        return;
      case kTokEndKw:
        return Fail(s, ScriptErr::kTooManyEnd);
      case kTokElse:
        return Fail(s, ScriptErr::kElseWithoutIf);
      default:
        return Fail(s, ScriptErr::kInvalidOperator, {first.text});
    }
  }

  // The target's index groups are evaluated before anything after them is looked at, so
  // the errors below arise after them.
  void Assignment(std::string_view view, StmtNode& s) {
    size_t pos = 0;
    s.target.name = std::string(ReadToken(view, pos).text);
    ReadIndexGroups(view, pos, s.target);
    if (s.target.unclosed) return Fail(s, ScriptErr::kCloseBracketExpected);
    Token op = ReadToken(view, pos);
    if (op.code == kTokAssign) {
      s.kind = StmtKind::kAssign;
      // An invalid target name still yields an assign node, with the flag recording it.
      s.valid_name = IsValidVariableName(s.target.name);
      s.first = std::make_unique<ExprRoot>(view.substr(pos));
    } else if (op.code == kTokLParen || op.code == kTokLBracket || op.code == kTokEnd) {
      s.kind = StmtKind::kExpression;
      s.first = std::make_unique<ExprRoot>(view);
    } else {
      // Anything else after the target, as in "X + 1", fails with the token found.
      Fail(s, ScriptErr::kFoundExpected, {op.text});
    }
  }

  void Compound(std::string_view view, size_t after_begin, StmtNode& s) {
    std::string_view inner = view.substr(after_begin);
    // The last token must be END, and the text before it is the body: "begin A := 1; B := 2 end"
    // gives a sequence of two items.
    const Token last = LastToken(inner);
    if (last.code != kTokEndKw) return Fail(s, ScriptErr::kEndExpected);
    s.kind = StmtKind::kCompound;
    s.body = Sequence(inner.substr(0, last.start));
  }

  void If(std::string_view view, size_t after_if, StmtNode& s) {
    size_t after_then = 0;
    // A missing THEN is not an error here. has_then records it, and the whole rest becomes the
    // condition.
    size_t then_at = FindToken(view, after_if, kTokThen, after_then);
    s.kind = StmtKind::kIf;
    s.has_then = then_at != std::string_view::npos;
    s.first = std::make_unique<ExprRoot>(s.has_then ? view.substr(after_if, then_at - after_if)
                                                    : view.substr(after_if));
    if (!s.has_then) return;
    size_t pos = after_then;
    std::string_view then_branch;
    // Only one statement is taken as the THEN branch. A read failure is kept in then_error, and
    // the node stays an IF without a body.
    if (!ReadStatement(view, pos, then_branch, true, s.then_error)) {
      s.then_failed = true;
      return;
    }
    s.body = Sequence(then_branch);
    // Whatever follows an ELSE right after that branch becomes the ELSE sequence; any other token
    // there is not read.
    if (ReadToken(view, pos).code == kTokElse) s.other = Sequence(view.substr(pos));
  }

  void For(std::string_view view, size_t after_for, StmtNode& s) {
    // TO or DOWNTO splits the head from the limit. In "for I := 1 to 10 do X" the head is "I :=
    // 1", the limit "10" and the body "X".
    const ForDirection direction = FindForDirection(view, after_for);
    if (direction.at == std::string_view::npos) return Fail(s, ScriptErr::kToOrDowntoExpected);
    std::string_view head = view.substr(after_for, direction.at - after_for);
    size_t hp = 0;
    Token var = ReadToken(head, hp);
    if (var.code != kTokName) return Fail(s, ScriptErr::kForVariableExpected);
    Token assign = ReadToken(head, hp);
    if (assign.code != kTokAssign) return Fail(s, ScriptErr::kForAssignExpected, {assign.text});
    size_t after_do = 0;
    size_t do_at = FindToken(view, direction.after, kTokDo, after_do);
    if (do_at == std::string_view::npos) return Fail(s, ScriptErr::kDoExpected);
    s.kind = StmtKind::kFor;
    s.down = direction.down;
    s.target.name = std::string(var.text);
    // for_name holds the trimmed, upper-cased name, while target keeps it as written.
    s.for_name = UpperLocale(TrimBlanks(var.text));
    s.first = std::make_unique<ExprRoot>(head.substr(hp));
    s.second = std::make_unique<ExprRoot>(view.substr(direction.after, do_at - direction.after));
    s.body = Sequence(view.substr(after_do));
  }

  void While(std::string_view view, size_t after_while, StmtNode& s) {
    size_t after_do = 0;
    size_t do_at = FindToken(view, after_while, kTokDo, after_do);
    if (do_at == std::string_view::npos) return Fail(s, ScriptErr::kDoExpected);
    s.kind = StmtKind::kWhile;
    s.first = std::make_unique<ExprRoot>(view.substr(after_while, do_at - after_while));
    s.body = Sequence(view.substr(after_do));
  }

  void Repeat(std::string_view view, size_t after_repeat, StmtNode& s) {
    size_t after_until = 0;
    size_t until_at = FindToken(view, after_repeat, kTokUntil, after_until);
    if (until_at == std::string_view::npos) return Fail(s, ScriptErr::kUntilExpected);
    s.kind = StmtKind::kRepeat;
    // The body lies between REPEAT and UNTIL, so "repeat A; B until X" gives a body of two items
    // and the condition X.
    s.body = Sequence(view.substr(after_repeat, until_at - after_repeat));
    s.first = std::make_unique<ExprRoot>(view.substr(after_until));
  }

  void Goto(std::string_view view, size_t after_goto, StmtNode& s) {
    size_t pos = after_goto;
    Token label = ReadToken(view, pos);
    // A goto target is one name or constant token made only of name characters, so "goto Done" and
    // "goto 10" both pass. Nothing may follow it.
    bool valid = (label.code == kTokName || label.code == kTokConst) && !label.text.empty();
    for (char c : label.text)
      if (!IsNameChar(static_cast<unsigned char>(c))) valid = false;
    if (!valid) return Fail(s, ScriptErr::kInvalidGotoLabel);
    if (ReadToken(view, pos).code != kTokEnd) return Fail(s, ScriptErr::kErrorInGoto);
    s.kind = StmtKind::kGoto;
    s.label = std::string(label.text);
  }

  // The arms in the order written, up to the END or to the first fault of structure, which
  // becomes the error that ends the arms (raised when no earlier arm matched).
  void Case(std::string_view view, size_t after_case, StmtNode& s) {
    size_t after_of = 0;
    size_t of_at = FindToken(view, after_case, kTokOf, after_of);
    if (of_at == std::string_view::npos) return Fail(s, ScriptErr::kOfExpected);
    s.kind = StmtKind::kCase;
    s.first = std::make_unique<ExprRoot>(view.substr(after_case, of_at - after_case));
    size_t pos = after_of;
    // Only one ELSE arm is allowed; a second ends the arms with kTooManyCaseElse.
    bool have_else = false;
    ScriptErr err;
    while (true) {
      size_t before = pos;
      Token t = ReadToken(view, pos);
      // Running out of text before END ends the arms with kErrorInCase, keeping those read so far.
      if (t.code == kTokEnd) return EndArms(s, ScriptErr::kErrorInCase);
      if (t.code == kTokEndKw) return;
      std::string_view branch;
      CaseArm arm;
      if (t.code == kTokElse) {
        if (have_else) return EndArms(s, ScriptErr::kTooManyCaseElse);
        have_else = true;
        if (!ReadStatement(view, pos, branch, false, err)) return EndArms(s, err);
        arm.is_else = true;
      } else {
        size_t after_colon = 0;
        // The labels run from the arm's first token to the colon, so the token just read is read
        // again as part of them.
        size_t colon_at = FindToken(view, before, kTokColon, after_colon);
        if (colon_at == std::string_view::npos) return EndArms(s, ScriptErr::kColonExpected);
        std::string_view labels = view.substr(before, colon_at - before);
        pos = after_colon;
        if (!ReadStatement(view, pos, branch, false, err)) return EndArms(s, err);
        std::vector<std::string_view> items;
        // "1, 3..5: X" gives two labels, the second a range.
        SplitAtCommas(labels, false, items);
        if (items.empty()) return EndArms(s, ScriptErr::kRangeExpected);
        for (std::string_view item : items) arm.labels.push_back(Label(item));
      }
      arm.branch = Sequence(branch);
      s.arms.push_back(std::move(arm));
    }
  }

  // A label is one value or a LOW..HIGH range. When both ends are integer constants the range is
  // fixed now, in ascending order, so 5..1 covers 1 to 5 like 1..5.
  static CaseLabel Label(std::string_view item) {
    CaseLabel label;
    label.text = item;
    size_t after_range = 0;
    size_t range_at = FindToken(item, 0, kTokRange, after_range);
    if (range_at == std::string_view::npos) {
      label.low = std::make_unique<ExprRoot>(item);
    } else {
      label.low = std::make_unique<ExprRoot>(item.substr(0, range_at));
      label.high = std::make_unique<ExprRoot>(item.substr(after_range));
    }
    int64_t low, high;
    if (IntegerConstant(label.low->view, low) &&
        (!label.high || IntegerConstant(label.high->view, high))) {
      if (!label.high) high = low;
      label.fixed = true;
      label.first = std::min(low, high);
      label.last = std::max(low, high);
    }
    return label;
  }

  // The text is one constant token that reads as an Integer.
  static bool IntegerConstant(std::string_view text, int64_t& n) {
    size_t pos = 0;
    const Token t = ReadToken(text, pos);
    Value v;
    // Only a single constant token reading as an Integer qualifies; "2+3" or a name does not.
    if (t.code != kTokConst || ReadToken(text, pos).code != kTokEnd ||
        !ReadConstantValue(t.text, v) || v.kind != ValueKind::kInteger)
      return false;
    n = v.i;
    return true;
  }

  // Unlike Fail, this keeps the kind kCase and the arms read so far; the fault only ends the list.
  static void EndArms(StmtNode& s, ScriptErr err) { s.fault = std::make_unique<ScriptFault>(err); }

  int depth_ = 0;
};

}  // namespace

// A fresh reader for each text, so depth starts from zero.
std::unique_ptr<SeqNode> ReadSequenceNodes(std::string_view text) {
  return SeqReader().Sequence(text);
}

}  // namespace oxa
