// Reading one expression into a tree, by the grammar of the language's precedence levels.
#include <algorithm>

#include "script/func_list.h"
#include "script/node_reader.h"
#include "script/number_reader.h"
#include "script/proc_list.h"
#include "script/tokens.h"

namespace oxa {

namespace {

// Parentheses nested deeper than this are never evaluated (each level is one step of the
// run's nesting bound, which is lower), so reading stops there instead of recursing on.
constexpr int kMaxReadDepth = 300;

using NodePtr = std::unique_ptr<ExprNode>;

// An error node keeps as left the subtree read before the failure, so that part still runs before
// the error is raised.
NodePtr ErrorNode(ScriptFault fault, NodePtr first = nullptr) {
  auto node = std::make_unique<ExprNode>();
  node->kind = ExprKind::kError;
  node->fault = std::make_unique<ScriptFault>(std::move(fault));
  node->left = std::move(first);
  return node;
}

class ExprReader {
 public:
  ExprReader(std::string_view expr, const TFuncList& funcs, const TProcList& procs)
      : expr_(expr), funcs_(funcs), procs_(procs) {}

  // Empty text only sets root.empty and leaves no tree.
  void ReadRoot(ExprRoot& root) {
    Next();
    if (tok_.code == kTokEnd) {
      root.empty = true;
      return;
    }
    root.tree = Level(1);
    // Depth and peek marks are set even on a failed tree, since the nodes read before the error
    // still run.
    NotePlainDepth(*root.tree);
    if (failed_) return;
    Next();  // one stray token after a complete expression is tolerated
    // trailing is set only when two or more tokens follow the complete expression, and only a root
    // without them gets a flat form.
    root.trailing = tok_.code != kTokEnd;
    if (!root.trailing) Flatten(root);
  }

 private:
  void Next() { tok_ = ReadToken(expr_, pos_); }

  // The root's flat form, when its whole tree has one (FlatForm).
  static void Flatten(ExprRoot& root) {
    FlatForm& flat = root.flat;
    int operands = 0, levels = 0;
    // Zero steps marks a tree with no flat form and discards any steps already written.
    if (!FlattenNode(*root.tree, flat, operands, 1, levels)) {
      flat.steps = 0;
      return;
    }
    flat.levels = static_cast<int16_t>(levels);
  }

  static bool IsOperand(const ExprNode& node) {
    // Only constants and variables whose peek mark allows reading in place can go into the operand
    // table.
    return (node.kind == ExprKind::kConstant || node.kind == ExprKind::kVariable) &&
           node.peek != PeekKind::kNone;
  }

  // Appends `node` to the flat form's operands.
  static bool FlatOperand(ExprNode& node, FlatForm& flat, int& operands, int depth, int& levels) {
    // The table holds at most kMaxOperands entries; an expression needing more gets no flat form.
    if (!IsOperand(node) || operands == FlatForm::kMaxOperands) return false;
    // An index read in place is one more level: the walk reads it inside the element.
    levels = std::max(levels, node.peek == PeekKind::kElement ? depth + 1 : depth);
    flat.operands[operands++] = &node;
    return true;
  }

  // Appends the postfix steps of `node`, found `depth` nesting levels into the root, and
  // raises `levels` to the deepest level evaluating it enters; false when it has no flat form.
  static bool FlattenNode(ExprNode& node, FlatForm& flat, int& operands, int depth, int& levels) {
    // Each step appends one code; reaching kMaxSteps abandons the flat form.
    const auto step = [&flat](unsigned char code) {
      if (flat.steps == FlatForm::kMaxSteps) return false;
      flat.code[flat.steps++] = code;
      return true;
    };
    switch (node.kind) {
      case ExprKind::kConstant:
      case ExprKind::kVariable:
        return FlatOperand(node, flat, operands, depth, levels) && step(FlatForm::kOperand);
      case ExprKind::kGroup:
        // A group adds no step of its own, only one nesting level.
        return FlattenNode(*node.left, flat, operands, depth + 1, levels);
      case ExprKind::kUnary:
        return FlattenNode(*node.left, flat, operands, depth, levels) &&
               step(node.op == kTokNot ? FlatForm::kNot : FlatForm::kNegate);
      case ExprKind::kChain:
        if (!FlattenNode(*node.left, flat, operands, depth, levels)) return false;
        for (ChainLink& link : node.links) {
          ExprNode& right = *link.operand;
          // A plain right operand is merged into its operator's step with kWithOperand, saving a
          // separate push. "A + 1" gives the steps kOperand, then plus | kWithOperand, with A and
          // 1 in the operand table.
          const bool ok = IsOperand(right)
                              ? FlatOperand(right, flat, operands, depth, levels) &&
                                    step(link.op | FlatForm::kWithOperand)
                              : FlattenNode(right, flat, operands, depth, levels) && step(link.op);
          if (!ok) return false;
        }
        return true;
      // Calls, unknown functions and errors have no flat form.
      default:
        return false;
    }
  }

  // A[I] where I is one token read in place: its part is read now, as the tree of a root,
  // with the tables of this expression (one token, so this recursion stops at once).
  bool IsPlainElement(NameRef& ref) {
    // Only one bracket group holding one part is accepted, such as A[I] or A[3]; A[I, J], A[I][J]
    // and A[I+1] are not.
    if (ref.unclosed || ref.groups.size() != 1 || ref.groups[0].parts.size() != 1) return false;
    ExprRoot& part = *ref.groups[0].parts[0];
    size_t pos = 0;
    const unsigned char first = ReadToken(part.view, pos).code;
    if ((first != kTokName && first != kTokConst) || ReadToken(part.view, pos).code != kTokEnd)
      return false;
    // The part is read with the same function and procedure tables; being one token, it reads as a
    // single constant or variable node.
    ReadExpressionTree(part, funcs_, procs_);
    return part.tree && !part.trailing &&
           (part.tree->peek == PeekKind::kConstant || part.tree->peek == PeekKind::kVariable);
  }

  // Sets ExprNode::plain_depth and ExprNode::peek in `node` and below; answers the depth.
  int NotePlainDepth(ExprNode& node) {
    // -1 means the subtree is not plain; otherwise the value counts nested groups. "(A + 1) * 2"
    // gives 1 at the root and 0 inside the group.
    int depth = -1;
    switch (node.kind) {
      case ExprKind::kConstant:
        depth = 0;
        node.peek = PeekKind::kConstant;
        break;
      case ExprKind::kVariable:
        // A variable with index groups is not plain, but a plain element such as A[I] still gets
        // its peek mark for the flat form.
        depth = node.ref.groups.empty() && !node.ref.unclosed ? 0 : -1;
        node.peek = depth == 0                  ? PeekKind::kVariable
                    : IsPlainElement(node.ref) ? PeekKind::kElement
                                               : PeekKind::kNone;
        break;
      case ExprKind::kUnary:
        depth = NotePlainDepth(*node.left);
        break;
      case ExprKind::kGroup:
        depth = NotePlainDepth(*node.left);
        if (depth >= 0) ++depth;
        break;
      case ExprKind::kChain:
        depth = NotePlainDepth(*node.left);
        for (ChainLink& link : node.links) {
          const int d = NotePlainDepth(*link.operand);
          // One non-plain operand makes the whole chain non-plain.
          depth = depth < 0 || d < 0 ? -1 : std::max(depth, d);
        }
        break;
      default:
        // A call or an error; an error's operand before it runs as usual.
        if (node.left) NotePlainDepth(*node.left);
        break;
    }
    node.plain_depth = static_cast<int16_t>(depth);
    return depth;
  }

  // Precedence runs from 1 (OR and XOR, lowest) to 6 (power and shifts, highest). "1 + 2 * 3"
  // reads as a level-4 chain whose second operand is the level-5 chain 2 * 3.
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

  // Operands at the top level are prefix expressions, so "-2 ^ 2" reads as (-2) ^ 2.
  NodePtr Operand(int level) { return level == 6 ? Prefix() : Level(level + 1); }

  // After a failure the nodes read so far are kept: they run, in order, before the error.
  NodePtr Level(int level) {
    // Operators of one level form a single chain with its links in source order, so "A - B - C" is
    // one node with two links rather than nested pairs.
    NodePtr first = Operand(level);
    if (failed_ || !AtLevel(level, tok_.code)) return first;
    auto chain = std::make_unique<ExprNode>();
    chain->kind = ExprKind::kChain;
    chain->left = std::move(first);
    // A failure in any link stops the chain, and the links read so far are kept.
    while (!failed_ && AtLevel(level, tok_.code)) {
      ChainLink link;
      link.op = tok_.code;
      Next();
      link.operand = Operand(level);
      chain->links.push_back(std::move(link));
    }
    return chain;
  }

  NodePtr Prefix() {
    unsigned char op = tok_.code;
    // A prefix applies directly to a primary, so a second prefix, as in "- -1", fails in Primary
    // as an unknown operator. Unary plus makes no node.
    if (op != kTokNot && op != kTokMinus && op != kTokPlus) return Primary();
    Next();
    NodePtr operand = Primary();
    if (op == kTokPlus) return operand;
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
        return Constant();
      case kTokTrue:
      case kTokFalse:
        node->constant = Value::Boolean(tok_.code == kTokTrue);
        Next();
        return node;
      case kTokLParen:
        // Nesting is checked against kMaxReadDepth before recursing, so a deep expression fails
        // instead of recursing on.
        if (depth_ >= kMaxReadDepth) return Fail({ScriptErr::kNestingTooDeep});
        ++depth_;
        Next();
        node->kind = ExprKind::kGroup;
        node->left = Level(1);
        --depth_;
        // A failure inside the group has already built its error node, so the group is returned as
        // it is.
        if (failed_) return node;
        if (tok_.code != kTokRParen) return Fail({ScriptErr::kCloseParenExpected}, std::move(node));
        Next();
        return node;
      case kTokName:
        return Name();
      default:
        return Fail({ScriptErr::kUnknownOperator, {tok_.text}});
    }
  }

  NodePtr Constant() {
    std::string_view t = tok_.text;
    auto node = std::make_unique<ExprNode>();
    if (!ReadConstantValue(t, node->constant)) {
      // A constant that starts with a quote and does not read is reported as an unterminated
      // string; anything else is reported as an invalid number.
      if (!t.empty() && (t[0] == '\'' || t[0] == '"'))
        return Fail({ScriptErr::kUnterminatedString, {t}});
      return Fail({ScriptErr::kInvalidNumber, {t}});
    }
    Next();
    return node;
  }

  NodePtr Name() {
    auto node = std::make_unique<ExprNode>();
    std::string name(tok_.text);
    // name_end keeps the position where the name ended, because Next moves past the following
    // token and index groups must be read from the name's end.
    size_t name_end = pos_;
    Next();
    int proc = procs_.IndexOf(name);
    // A procedure name takes precedence over a function of the same name.
    int func = proc >= 0 ? -1 : funcs_.IndexOf(name);
    // A known name is a call even without parentheses, taking no arguments. An unknown name
    // followed by "(" becomes an unknown-function node, not a read failure.
    if (tok_.code == kTokLParen || proc >= 0 || func >= 0) {
      std::vector<std::string_view> args;
      if (tok_.code == kTokLParen) {
        size_t start = pos_;
        if (!ReadArguments(args))
          return Fail({ScriptErr::kInvalidFunctionParams, {TokensAsText(expr_.substr(start))}});
      }
      node->name = std::move(name);
      if (proc < 0 && func < 0) {
        node->kind = ExprKind::kUnknownFunction;
        return node;
      }
      node->kind = ExprKind::kCall;
      node->proc_index = proc;
      node->func_index = func;
      // The procedure table's generation is recorded with the call.
      node->procs_generation = procs_.Generation();
      for (std::string_view view : args) {
        CallArg arg;
        arg.view = view;
        // Each argument gets its own unread root. joined and joined_is_name keep the argument's
        // tokens as one text and whether that text is a valid variable name.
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
    // Index groups are read from the raw text after the name. When there are any, reading resumes
    // after the last "]".
    ReadIndexGroups(expr_, pos, node->ref);
    if (node->ref.unclosed) {
      // An unclosed bracket sets failed_ without an error node, leaving the variable node as the
      // result.
      failed_ = true;
    } else if (!node->ref.groups.empty()) {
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
      // Running out of text before the matching ")" fails the whole call.
      if (t.code == kTokEnd) return false;
      if (t.code == kTokLParen) ++depth;
      if (t.code == kTokRParen && --depth == 0) {
        // Only parentheses are counted, and the text inside the outer pair is split at commas into
        // argument views.
        SplitAtCommas(expr_.substr(start, t.start - start), false, args);
        Next();
        return true;
      }
    }
  }

  NodePtr Fail(ScriptFault fault, NodePtr first = nullptr) {
    // Setting failed_ stops every Level loop above, so reading ends at the first fault.
    failed_ = true;
    return ErrorNode(std::move(fault), std::move(first));
  }

  std::string_view expr_;
  size_t pos_ = 0;
  Token tok_;
  bool failed_ = false;
  int depth_ = 0;
  const TFuncList& funcs_;
  const TProcList& procs_;
};

}  // namespace

ExprRoot::~ExprRoot() = default;

void ReadIndexGroups(std::string_view text, size_t& pos, NameRef& ref) {
  // At most two bracket groups are read, as in A[I][J]; a third "[" is left for the caller.
  while (ref.groups.size() < 2 && PeekCode(text, pos) == kTokLBracket) {
    ReadToken(text, pos);
    size_t start = pos;
    int depth = 1;
    Token t;
    while (true) {
      t = ReadToken(text, pos);
      // Running out of text marks the reference unclosed, with pos at the end.
      if (t.code == kTokEnd) {
        ref.unclosed = true;
        return;
      }
      if (t.code == kTokLBracket) ++depth;
      if (t.code == kTokRBracket && --depth == 0) break;
    }
    std::vector<std::string_view> parts;
    SplitAtCommas(text.substr(start, t.start - start), true, parts);
    // Empty brackets still give one group with one empty part.
    if (parts.empty()) parts.push_back(std::string_view());
    IndexGroup group;
    for (std::string_view part : parts) group.parts.push_back(std::make_unique<ExprRoot>(part));
    ref.groups.push_back(std::move(group));
  }
}

void ReadExpressionTree(ExprRoot& root, const TFuncList& funcs, const TProcList& procs) {
  // A tree still being evaluated (active > 0) is kept in retired rather than freed while that
  // evaluation runs.
  if (root.tree && root.active > 0) root.retired.push_back(std::move(root.tree));
  root.tree.reset();
  root.empty = root.trailing = false;
  root.flat.steps = 0;
  // The generations of both tables are stored with the tree, so it can later be matched against
  // the tables it was read with.
  root.funcs_generation = funcs.Generation();
  root.procs_generation = procs.Generation();
  // The reader is a temporary: all of its state lasts for this one read.
  ExprReader(root.view, funcs, procs).ReadRoot(root);
}

}  // namespace oxa
