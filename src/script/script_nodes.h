#pragma once
// The executable form of prepared text: statement sequences, statements and expressions
// read once and kept, so that loops and repeated runs do not read the token text again.
//
// Text that would fail to read becomes an error node, which raises its message only when
// it is reached: effects before it stay, and a faulty branch that never runs stays silent.
// Nodes keep the views of the token text they were read from, because messages quote them;
// views point into the text of the owner (a cached program or a procedure record).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/statement_reader.h"
#include "script/value.h"
#include "script/var_list.h"

namespace oxa {

struct ExprNode;

// How a tree or an operand can be read without evaluating it (no error, no effect can arise):
// set when it is read.
enum class PeekKind : uint8_t {
  kNone,
  kConstant,
  kVariable,  // a variable without brackets
  kElement,   // A[I]: one bracket group of one part that is itself a constant or a variable
};

// A plain expression - constants, variables without brackets, A[I] with I a constant or a
// plain variable, parentheses, prefix minus and NOT, operators - as a postfix program over
// its operands, made when its tree is read. TPasCalc::FlatNumber runs it on number cells with
// the same in-place reads (PeekOperand) and the same operator rules (CombineNumbers) as the
// tree walk; as nothing in such a tree can have an effect, it gives up before any whenever an
// operand or an operator is not one of those cases, and the walk decides. Inline and fixed in
// size, so a run allocates nothing; longer expressions have none.
struct FlatForm {
  static constexpr int kMaxOperands = 8;
  static constexpr int kMaxSteps = 16;
  // Steps: push the next operand, prefix minus or NOT on the top, or a binary operator's
  // token code (all above these) on the top two; an operator's code with kWithOperand
  // combines the top with the next operand, which is not pushed (the usual `X + 1`).
  static constexpr unsigned char kOperand = 0, kNegate = 1, kNot = 2, kWithOperand = 0x80;
  uint8_t steps = 0;     // 0: none
  // The nesting levels the tree walk would enter: one for the root, one per parenthesis,
  // one more for an index read in place. Where they would pass the bound the walk decides.
  int16_t levels = 0;
  unsigned char code[kMaxSteps] = {};
  ExprNode* operands[kMaxOperands] = {};
};

// One expression. Names are read as variables or calls by the function and procedure
// tables of the moment of reading, so the tree holds only for those generations; it is
// read on first use (generation 0 is never current).
struct ExprRoot {
  explicit ExprRoot(std::string_view text) : view(text) {}
  ~ExprRoot();
  std::string_view view;
  std::unique_ptr<ExprNode> tree;
  bool empty = false;     // no token at all: "Empty string - not expression"
  bool trailing = false;  // more than one stray token after the expression: evaluates, fails
  FlatForm flat;
  uint64_t funcs_generation = 0;
  uint64_t procs_generation = 0;
  // Evaluations in progress; a tree replaced meanwhile is kept until they end.
  int active = 0;
  std::vector<std::unique_ptr<ExprNode>> retired;
};

// One argument of a call: its expression and, for the copy-back of VAR arguments, the
// argument written without blanks.
struct CallArg {
  std::string_view view;
  std::unique_ptr<ExprRoot> root;
  std::string joined;
  bool joined_is_name = false;
  VarSite site;  // where `joined` is in the caller's variables
};

// One bracket pair of an indexed name: its comma-separated parts.
struct IndexGroup {
  std::vector<std::unique_ptr<ExprRoot>> parts;
};

// A variable named in a read or an assignment, with its bracket groups (at most two).
// `unclosed`: a further group is opened and never closed; the groups before it are
// evaluated, then "] expected" is raised.
struct NameRef {
  std::string name;
  VarSite site;
  std::vector<IndexGroup> groups;
  bool unclosed = false;
};

enum class ExprKind : uint8_t {
  kConstant,
  kGroup,  // ( ... ): a nested expression level
  kUnary,  // NOT, prefix minus
  kChain,  // operands of one precedence level, combined left to right
  kVariable,
  kCall,  // registered function or script procedure
  kUnknownFunction,
  kError,  // evaluates `left` when present, then raises `message`
};

struct ChainLink {
  unsigned char op = 0;
  std::unique_ptr<ExprNode> operand;
};

struct ExprNode {
  ExprKind kind = ExprKind::kConstant;
  unsigned char op = 0;  // kUnary
  // Made only of constants, variables without brackets, parentheses and operators: the
  // deepest nesting of parentheses in it (0: none). -1 for anything else. Evaluating such a
  // tree runs no call and no nested expression, so nothing in it can see the nesting count,
  // and when all its levels fit under the bound it can skip counting them.
  int16_t plain_depth = -1;
  PeekKind peek = PeekKind::kNone;
  // kError. Held apart: few nodes are errors, and the tree keeps one node per operand.
  std::unique_ptr<ScriptFault> fault;
  Value constant;
  std::unique_ptr<ExprNode> left;  // kGroup, kUnary, kChain (first operand), kError
  std::vector<ChainLink> links;    // kChain
  NameRef ref;                     // kVariable
  // kCall: the procedure's place in the procedure list, else the registered function's.
  int proc_index = -1;
  int func_index = -1;
  uint64_t procs_generation = 0;  // of the procedure list the places were found in
  std::string name;               // kCall, kUnknownFunction
  std::vector<CallArg> args;
};

enum class StmtKind : uint8_t {
  kError,  // evaluates the target's index groups, then raises `message`
  kAssign,
  kExpression,  // a call written as a statement (the target's index groups evaluated first)
  kCompound,
  kIf,
  kWhile,
  kRepeat,
  kFor,
  kJump,  // BREAK, CONTINUE, EXIT
  kGoto,
  kCase,
};

struct SeqNode;

// One label of a CASE arm: a value, or a range when `high` is set. `fixed`: each bound is
// written as one Integer constant; `first`..`last` is then the range in order, which an
// Integer selector is compared with directly (the constants read as they would evaluate).
struct CaseLabel {
  std::string_view text;
  std::unique_ptr<ExprRoot> low, high;
  bool fixed = false;
  int64_t first = 0, last = 0;
};

// One arm of a CASE in the order written: labels and their branch, or an ELSE part.
struct CaseArm {
  bool is_else = false;
  std::vector<CaseLabel> labels;
  std::unique_ptr<SeqNode> branch;
};

struct StmtNode {
  StmtKind kind = StmtKind::kError;
  std::string_view view;  // the statement without its label
  unsigned char jump = 0;
  // kError; kCase: the error that ends its arms (none: END).
  std::unique_ptr<ScriptFault> fault;
  std::string label;     // kGoto
  NameRef target;        // kAssign, kExpression, kError; kFor: the control variable as written
  std::string for_name;  // kFor: the control variable as looked up
  VarSite for_site;
  bool valid_name = false;   // kAssign: the plain name is a valid variable name
  bool down = false;         // kFor
  bool has_then = false;     // kIf
  bool then_failed = false;  // kIf: cutting the THEN branch fails with `then_error`
  ScriptErr then_error = ScriptErr::kNone;
  std::unique_ptr<ExprRoot> first, second;  // condition / value / FOR bounds / CASE selector
  std::unique_ptr<SeqNode> body, other;     // loop body or THEN branch / ELSE branch
  std::vector<CaseArm> arms;                // kCase
};

struct SeqItem {
  std::string_view text;   // the statement with its label, for step counting and messages
  std::string_view label;  // empty when unlabelled
  StmtNode stmt;
};

// A statement sequence: its statements in order, then, when cutting stopped on unbalanced
// text, the error that reading further raises. `too_deep`: nested beyond what a run can
// reach (the nesting bound ends it first); raises "Nesting too deep" should it be reached.
struct SeqNode {
  std::string_view text;
  std::vector<SeqItem> items;
  bool failed = false;
  bool too_deep = false;
  ScriptErr error = ScriptErr::kNone;
  std::string_view error_fragment;
};

}  // namespace oxa
