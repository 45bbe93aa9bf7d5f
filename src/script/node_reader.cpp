#include "script/node_reader.h"

#include "script/func_list.h"
#include "script/number_reader.h"
#include "script/proc_list.h"
#include "script/text_utils.h"
#include "script/tokens.h"

namespace oxa {

namespace {

// Deeper text is left to the view-based runner, whose nesting bound then reports it; the
// read form itself recurses, so it must stop well before the stack could.
constexpr int kMaxReadDepth = 300;
// Longest operator chain of one level read into a tree (the tree is walked recursively).
constexpr int kMaxChain = 64;

using NodePtr = std::unique_ptr<ExprNode>;

// Bracket groups after a name, as the evaluator reads them: up to two "[ ... ]", parts cut
// at commas outside ( ) and [ ]. False when a group is not closed.
bool ReadIndexGroups(std::string_view text, size_t& pos, std::vector<IndexGroup>& groups) {
  while (groups.size() < 2 && PeekCode(text, pos) == kTokLBracket) {
    ReadToken(text, pos);
    size_t start = pos;
    int depth = 1;
    Token t;
    while (true) {
      t = ReadToken(text, pos);
      if (t.code == kTokEnd) return false;
      if (t.code == kTokLBracket) ++depth;
      if (t.code == kTokRBracket && --depth == 0) break;
    }
    std::vector<std::string_view> parts;
    SplitAtCommas(text.substr(start, t.start - start), true, parts);
    if (parts.empty()) parts.push_back(std::string_view());
    IndexGroup group;
    for (std::string_view part : parts) group.parts.push_back(std::make_unique<ExprRoot>(part));
    groups.push_back(std::move(group));
  }
  return true;
}

// Mirrors the evaluator's recursive descent; `failed` marks text it would report on.
class ExprReader {
 public:
  ExprReader(std::string_view expr, const TFuncList& funcs, const TProcList& procs, int depth)
      : expr_(expr), funcs_(funcs), procs_(procs), depth_(depth) {}

  NodePtr ReadRoot() {
    if (depth_ > kMaxReadDepth || !HasTokenMark(expr_)) return nullptr;
    Next();
    if (tok_.code == kTokEnd) return nullptr;
    NodePtr tree = Level(1);
    if (failed_) return nullptr;
    Next();  // one stray token after a complete expression is tolerated
    if (tok_.code != kTokEnd) return nullptr;
    return tree;
  }

 private:
  void Next() { tok_ = ReadToken(expr_, pos_); }

  static bool AtLevel(int level, unsigned char c) {
    switch (level) {
      case 1:
        return c == kTokOr || c == kTokXor;
      case 2:
        return c == kTokAnd;
      case 3:
        return c == kTokEq || c == kTokNe || c == kTokGt || c == kTokLt || c == kTokGe ||
               c == kTokLe;
      case 4:
        return c == kTokPlus || c == kTokMinus;
      case 5:
        return c == kTokMul || c == kTokDiv;
      default:
        return c == kTokPow || c == kTokShl || c == kTokShr;
    }
  }

  NodePtr Level(int level) {
    NodePtr left = level == 6 ? Prefix() : Level(level + 1);
    int chain = 0;
    while (!failed_ && AtLevel(level, tok_.code)) {
      if (++chain > kMaxChain) return Fail();
      auto node = std::make_unique<ExprNode>();
      node->kind = ExprKind::kBinary;
      node->op = tok_.code;
      Next();
      node->right = level == 6 ? Prefix() : Level(level + 1);
      if (failed_) return nullptr;
      node->left = std::move(left);
      left = std::move(node);
    }
    if (failed_) return nullptr;
    return left;
  }

  NodePtr Prefix() {
    unsigned char op = tok_.code;
    if (op != kTokNot && op != kTokMinus && op != kTokPlus) return Primary();
    Next();
    NodePtr operand = Primary();
    if (failed_ || op == kTokPlus) return operand;
    auto node = std::make_unique<ExprNode>();
    node->kind = ExprKind::kUnary;
    node->op = op;
    node->left = std::move(operand);
    return node;
  }

  NodePtr Primary() {
    auto node = std::make_unique<ExprNode>();
    switch (tok_.code) {
      case kTokConst:
        if (!ReadConstantValue(tok_.text, node->constant)) return Fail();
        Next();
        return node;
      case kTokTrue:
      case kTokFalse:
        node->constant = Value::Boolean(tok_.code == kTokTrue);
        Next();
        return node;
      case kTokLParen:
        if (++depth_ > kMaxReadDepth) return Fail();
        Next();
        node->kind = ExprKind::kGroup;
        node->left = Level(1);
        --depth_;
        if (failed_ || tok_.code != kTokRParen) return Fail();
        Next();
        return node;
      case kTokName:
        return Name();
      default:
        return Fail();
    }
  }

  NodePtr Name() {
    auto node = std::make_unique<ExprNode>();
    std::string name(tok_.text);
    size_t name_end = pos_;
    Next();
    int proc = procs_.IndexOf(name);
    int func = proc >= 0 ? -1 : funcs_.IndexOf(name);
    if (tok_.code == kTokLParen || proc >= 0 || func >= 0) {
      std::vector<std::string_view> args;
      if (tok_.code == kTokLParen && !ReadArguments(args)) return Fail();
      node->name = std::move(name);
      if (proc < 0 && func < 0) {
        node->kind = ExprKind::kUnknownFunction;
        return node;
      }
      node->kind = ExprKind::kCall;
      node->proc_index = proc;
      node->func_index = func;
      node->procs_generation = procs_.Generation();
      for (std::string_view view : args) {
        CallArg arg;
        arg.view = view;
        arg.root = std::make_unique<ExprRoot>(view);
        arg.joined = TokensJoined(view);
        arg.joined_is_name = IsValidVariableName(arg.joined);
        node->args.push_back(std::move(arg));
      }
      return node;
    }
    node->kind = ExprKind::kVariable;
    node->ref.name = std::move(name);
    size_t pos = name_end;
    if (!ReadIndexGroups(expr_, pos, node->ref.groups)) return Fail();
    if (!node->ref.groups.empty()) {
      pos_ = pos;
      Next();
    }
    return node;
  }

  // After "(": the arguments up to the matching ")", which is then passed.
  bool ReadArguments(std::vector<std::string_view>& args) {
    size_t start = pos_;
    int depth = 1;
    while (true) {
      Token t = ReadToken(expr_, pos_);
      if (t.code == kTokEnd) return false;
      if (t.code == kTokLParen) ++depth;
      if (t.code == kTokRParen && --depth == 0) {
        SplitAtCommas(expr_.substr(start, t.start - start), false, args);
        Next();
        return true;
      }
    }
  }

  NodePtr Fail() {
    failed_ = true;
    return nullptr;
  }

  std::string_view expr_;
  size_t pos_ = 0;
  Token tok_;
  bool failed_ = false;
  const TFuncList& funcs_;
  const TProcList& procs_;
  int depth_;
};

class SeqReader {
 public:
  std::unique_ptr<SeqNode> Sequence(std::string_view text) {
    auto seq = std::make_unique<SeqNode>();
    seq->text = text;
    ++depth_;
    size_t pos = 0;
    while (true) {
      std::string_view stmt;
      StatementError err;
      if (!ReadStatement(text, pos, stmt, false, err)) {
        seq->failed = true;
        seq->error = err;
        seq->error_fragment = stmt;
        break;
      }
      if (stmt.empty()) break;
      SeqItem item;
      item.text = stmt;
      std::string_view body = SplitLabel(stmt, item.label);
      Statement(body, item.stmt);
      seq->items.push_back(std::move(item));
    }
    --depth_;
    return seq;
  }

 private:
  void Statement(std::string_view view, StmtNode& s) {
    s.view = view;
    if (depth_ > kMaxReadDepth) return;
    size_t pos = 0;
    Token first = ReadToken(view, pos);
    switch (first.code) {
      case kTokName:
        Assignment(view, s);
        return;
      case kTokBegin:
        Compound(view, pos, s);
        return;
      case kTokIf:
        If(view, pos, s);
        return;
      case kTokFor:
        For(view, pos, s);
        return;
      case kTokWhile:
        While(view, pos, s);
        return;
      case kTokRepeat:
        Repeat(view, pos, s);
        return;
      case kTokBreak:
      case kTokContinue:
      case kTokExit:
        if (ReadToken(view, pos).code != kTokEnd) return;
        s.kind = StmtKind::kJump;
        s.jump = first.code;
        return;
      default:
        return;
    }
  }

  void Assignment(std::string_view view, StmtNode& s) {
    size_t pos = 0;
    s.target.name = std::string(ReadToken(view, pos).text);
    if (!ReadIndexGroups(view, pos, s.target.groups)) return;
    Token op = ReadToken(view, pos);
    if (op.code == kTokAssign) {
      s.kind = StmtKind::kAssign;
      s.valid_name = IsValidVariableName(s.target.name);
      s.first = std::make_unique<ExprRoot>(view.substr(pos));
    } else if (s.target.groups.empty() &&
               (op.code == kTokLParen || op.code == kTokLBracket || op.code == kTokEnd)) {
      s.kind = StmtKind::kExpression;
      s.first = std::make_unique<ExprRoot>(view);
    }
  }

  void Compound(std::string_view view, size_t after_begin, StmtNode& s) {
    std::string_view inner = view.substr(after_begin);
    const Token last = LastToken(inner);
    if (last.code != kTokEndKw) return;
    s.kind = StmtKind::kCompound;
    s.body = Sequence(inner.substr(0, last.start));
  }

  void If(std::string_view view, size_t after_if, StmtNode& s) {
    size_t after_then = 0;
    size_t then_at = FindToken(view, after_if, kTokThen, after_then);
    s.kind = StmtKind::kIf;
    s.has_then = then_at != std::string_view::npos;
    s.first = std::make_unique<ExprRoot>(s.has_then ? view.substr(after_if, then_at - after_if)
                                                    : view.substr(after_if));
    if (!s.has_then) return;
    size_t pos = after_then;
    std::string_view then_branch;
    if (!ReadStatement(view, pos, then_branch, true, s.then_error)) {
      s.then_failed = true;
      return;
    }
    s.body = Sequence(then_branch);
    if (ReadToken(view, pos).code == kTokElse) s.other = Sequence(view.substr(pos));
  }

  void For(std::string_view view, size_t after_for, StmtNode& s) {
    const ForDirection direction = FindForDirection(view, after_for);
    const size_t to_at = direction.at, after_to = direction.after;
    const bool down = direction.down;
    if (to_at == std::string_view::npos) return;
    std::string_view head = view.substr(after_for, to_at - after_for);
    size_t hp = 0;
    Token var = ReadToken(head, hp);
    if (var.code != kTokName || ReadToken(head, hp).code != kTokAssign) return;
    size_t after_do = 0;
    size_t do_at = FindToken(view, after_to, kTokDo, after_do);
    if (do_at == std::string_view::npos) return;
    s.kind = StmtKind::kFor;
    s.down = down;
    s.target.name = std::string(var.text);
    s.for_name = UpperLocale(TrimBlanks(var.text));
    s.first = std::make_unique<ExprRoot>(head.substr(hp));
    s.second = std::make_unique<ExprRoot>(view.substr(after_to, do_at - after_to));
    s.body = Sequence(view.substr(after_do));
  }

  void While(std::string_view view, size_t after_while, StmtNode& s) {
    size_t after_do = 0;
    size_t do_at = FindToken(view, after_while, kTokDo, after_do);
    if (do_at == std::string_view::npos) return;
    s.kind = StmtKind::kWhile;
    s.first = std::make_unique<ExprRoot>(view.substr(after_while, do_at - after_while));
    s.body = Sequence(view.substr(after_do));
  }

  void Repeat(std::string_view view, size_t after_repeat, StmtNode& s) {
    size_t after_until = 0;
    size_t until_at = FindToken(view, after_repeat, kTokUntil, after_until);
    if (until_at == std::string_view::npos) return;
    s.kind = StmtKind::kRepeat;
    s.body = Sequence(view.substr(after_repeat, until_at - after_repeat));
    s.first = std::make_unique<ExprRoot>(view.substr(after_until));
  }

  int depth_ = 0;
};

}  // namespace

ExprRoot::~ExprRoot() = default;

std::unique_ptr<SeqNode> ReadSequenceNodes(std::string_view text) {
  return SeqReader().Sequence(text);
}

void ReadExpressionTree(ExprRoot& root, const TFuncList& funcs, const TProcList& procs) {
  // Tables that keep changing under one expression leave it to the view-based evaluator.
  constexpr size_t kMaxRetired = 8;
  if (root.tree) root.retired.push_back(std::move(root.tree));
  root.funcs_generation = funcs.Generation();
  root.procs_generation = procs.Generation();
  if (root.retired.size() >= kMaxRetired) return;
  root.tree = ExprReader(root.view, funcs, procs, 0).ReadRoot();
}

}  // namespace oxa
