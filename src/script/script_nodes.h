#pragma once
// The read form of prepared text: statement sequences, statements and expressions cut once
// and kept, so that loops and repeated runs do not read the token text again.
//
// Every node keeps the views of the token text it was read from: messages quote them, and
// whatever the read form does not cover runs from the views as before. Views point into
// the text of the owner (a cached program or a procedure record).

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

// One expression as Evaluate reads it. Without `tree` (text the read form does not cover)
// it is evaluated from `view`. Names are read as variables or calls by the function and
// procedure tables of the moment of reading, so the tree holds only for those generations.
// The tree is read on first use; generation 0 is never current.
struct ExprRoot {
  explicit ExprRoot(std::string_view text) : view(text) {}
  ~ExprRoot();
  std::string_view view;
  std::unique_ptr<ExprNode> tree;
  uint64_t funcs_generation = 0;
  uint64_t procs_generation = 0;
  // Trees replaced after a table change; kept, as an outer evaluation may still be in one.
  std::vector<std::unique_ptr<ExprNode>> retired;
};

// One argument of a call: its expression and, for the copy-back of VAR arguments, the
// argument written without blanks.
struct CallArg {
  std::string_view view;
  std::unique_ptr<ExprRoot> root;  // null: evaluated from the view
  std::string joined;
  bool joined_is_name = false;
  VarSite site;  // where `joined` is in the caller's variables
};

// One bracket pair of an indexed name: its comma-separated parts.
struct IndexGroup {
  std::vector<std::unique_ptr<ExprRoot>> parts;
};

// A variable named in a read or an assignment, with its bracket groups (at most two).
struct NameRef {
  std::string name;
  VarSite site;
  std::vector<IndexGroup> groups;
};

enum class ExprKind : uint8_t {
  kConstant,
  kGroup,  // ( ... ): a nested expression level
  kUnary,  // NOT, prefix minus
  kBinary,
  kVariable,
  kCall,  // registered function or script procedure
  kUnknownFunction,
};

struct ExprNode {
  ExprKind kind = ExprKind::kConstant;
  unsigned char op = 0;
  Value constant;
  std::unique_ptr<ExprNode> left, right;  // kGroup and kUnary use `left`
  NameRef ref;                            // kVariable
  // kCall: the procedure's place in the procedure list, else the registered function's.
  int proc_index = -1;
  int func_index = -1;
  uint64_t procs_generation = 0;  // of the procedure list the places were found in
  std::string name;               // kCall, kUnknownFunction
  std::vector<CallArg> args;
};

enum class StmtKind : uint8_t {
  kOther,  // run from its view
  kAssign,
  kExpression,  // a call written as a statement
  kCompound,
  kIf,
  kWhile,
  kRepeat,
  kFor,
  kJump,  // BREAK, CONTINUE, EXIT
};

struct SeqNode;

struct StmtNode {
  StmtKind kind = StmtKind::kOther;
  std::string_view view;  // the statement without its label
  unsigned char jump = 0;
  NameRef target;        // kAssign; kFor: the control variable as written
  std::string for_name;  // kFor: the control variable as looked up
  VarSite for_site;
  bool valid_name = false;   // kAssign: the plain name is a valid variable name
  bool down = false;         // kFor
  bool has_then = false;     // kIf
  bool then_failed = false;  // kIf: cutting the THEN branch fails with `then_error`
  StatementError then_error;
  std::unique_ptr<ExprRoot> first, second;  // condition / value / FOR bounds
  std::unique_ptr<SeqNode> body, other;     // loop body or THEN branch / ELSE branch
};

struct SeqItem {
  std::string_view text;   // the statement with its label, for step counting and messages
  std::string_view label;  // empty when unlabelled
  StmtNode stmt;
};

// A statement sequence: its statements in order, then, when cutting stopped on unbalanced
// text, the error that reading further raises.
struct SeqNode {
  std::string_view text;
  std::vector<SeqItem> items;
  bool failed = false;
  StatementError error;
  std::string_view error_fragment;
};

}  // namespace oxa
