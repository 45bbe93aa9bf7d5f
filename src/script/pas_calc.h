#pragma once
// The script interpreter: tables, error state, preparation, running and evaluation.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/func_list.h"
#include "script/number_combine.h"
#include "script/game_script_state.h"
#include "script/proc_list.h"
#include "script/script_error.h"
#include "script/program_cache.h"
#include "script/script_nodes.h"
#include "script/tokens.h"
#include "script/value.h"
#include "script/var_list.h"

namespace oxa {

// A script call's argument passed by reference: the place of the caller's variable it names
// and the value the parameter ended with.
struct CopyBack {
  size_t arg = 0;
  int slot = -1;
  Value value;
  bool found = false;
};

class TPasCalc {
 public:
  // Bound on nested expressions, statement sequences and script calls together, counted
  // over all interpreters of a game (GameScriptState::nesting), so that no script can
  // exhaust the stack; deeper nesting ends the run with the error "Nesting too deep".
  static constexpr int kMaxNesting = 256;
  // Bound on what one interpreter's variables hold together (names, strings, a share per
  // record and the old values kept for undoing script calls; TVarList::Bytes). A run that
  // goes past it ends with the error "Variables too large": the string bound alone would let
  // copies of one long string in many variables exhaust memory. Each of the ten pooled
  // interpreters has its own, so they can hold ten times this at most.
  static constexpr size_t kVariableBudget = 64u << 20;
  // Bound on nested USES/INCLUDE files (a file that includes itself ends here).
  static constexpr int kMaxIncludeDepth = 16;

  // A standalone interpreter (tests, tools) with a state of its own.
  TPasCalc();
  // One of a game's interpreters; the state outlives it.
  explicit TPasCalc(GameScriptState& state);
  TPasCalc(const TPasCalc&) = delete;
  TPasCalc& operator=(const TPasCalc&) = delete;

  // The game this interpreter runs for: the current element, folders, texts and log.
  GameScriptState& State() const { return *state_; }
  TVarList& Variables() { return vars_; }
  TFuncList& Functions() { return funcs_; }
  TProcList& Procedures() { return procs_; }

  // Name trimmed and upper-cased; a null function removes an existing entry.
  bool RegisterFunction(const std::string& name, ScriptFunction fn);

  // Source (or token form) to prepared text. The prepared text starts with the procedure
  // declarations of the source and its USES/INCLUDE files, in token form, followed by the
  // main text; Run installs those declarations before running, so a hook's own procedures
  // are callable whichever interpreter runs it.
  std::string Prepare(const std::string& source);
  bool Run(const std::string& prepared);
  // Evaluates token-form (or plain) expression text. Nests: a call from inside a run is fine.
  bool Evaluate(std::string_view expression, Value& out);

  // Records the first error of a run and writes the error line; later calls do nothing.
  // `parts` fill the message's blanks in order.
  void SetError(ScriptErr err, std::string_view fragment,
                std::initializer_list<std::string_view> parts = {});
  void SetError(const ScriptFault& fault, std::string_view fragment);
  int ErrorCode() const { return error_code_; }
  const std::string& ErrorMessage() const { return error_message_; }
  const std::string& ErrorFragment() const { return error_fragment_; }
  int BlockDepth() const { return block_depth_; }
  int JumpState() const { return jump_; }

  // Registered functions leave the reason of a failure here; it follows " : " in the message.
  void SetFailure(std::string text) { failure_text_ = std::move(text); }

  bool ReadVariable(const std::string& name, TVar& out);
  // A variable of exactly this name, else the dotted path from the current element.
  bool FetchNamed(const std::string& name, TVar& out) const;
  // The second half of FetchNamed, for a caller that has just found no variable `name`;
  // `memo`: the reading place's (ReadPath).
  bool FetchFromElement(const std::string& name, Value& out,
                        ElementNameMemo* memo = nullptr) const;
  bool WriteVariable(const std::string& name, const Value& value);
  bool StoreVariable(const TVar& var);
  int IndexOfVariable(const std::string& name) const { return vars_.IndexOf(name); }

  // Ends a run with an error after this many statements and loop rounds (0: no limit).
  void SetStepLimit(uint64_t steps) { step_limit_ = steps; }
  // Off, every expression goes through the tree walk: the harnesses compare the two so that
  // the flat forms' answers (FlatNumber) stay the walk's answers.
  void SetFlatForms(bool on) { flat_forms_ = on; }
  // Harnesses lower the variable budget to keep every input small.
  void SetVariableBudget(size_t bytes) { variable_budget_ = bytes; }
  // The account of the kept lists whose writes this interpreter's runs may make; may be null.
  void SetKeptVariables(const VariableAccount* kept) { kept_ = kept; }

 private:
  friend class NestingGuard;

  void ResetRunState();
  // Both run for every statement and loop round, so the common answer is inline.
  bool EnterNesting(std::string_view fragment) {
    int& nesting = state_->nesting;
    if (nesting >= kMaxNesting) return NestingTooDeep(fragment);
    ++nesting;
    return true;
  }
  // The budget is checked here too: every assignment is a statement, and a loop that only
  // calls functions still passes here each round.
  bool CountStep(std::string_view fragment) {
    if (vars_.Bytes() > variable_budget_ || (kept_ && kept_->Over()))
      return VariablesTooLarge(fragment);
    if (step_limit_ == 0 || ++steps_ <= step_limit_) return true;
    return StepLimitExceeded(fragment);
  }
  bool NestingTooDeep(std::string_view fragment);
  bool StepLimitExceeded(std::string_view fragment);
  bool VariablesTooLarge(std::string_view fragment);
  void RecordError(std::string message, std::string_view fragment, int code);
  // Assignment to a name missing from the variables: the dotted path from the current
  // element, else a new variable (false for an invalid name, unless the caller has checked
  // it: `valid_name`); a new dotted name is warned of in the log.
  // `memo`: the writing place's (WritePath).
  bool StoreMissing(const std::string& name, Value value, bool valid_name = false,
                    ElementNameMemo* memo = nullptr);

  // Preparation.
  void Preprocess(std::string_view tokens, std::string& decls, std::string& main,
                  int include_depth);
  bool Declare(std::string_view heading, std::string_view body);
  void IncludeFile(std::string_view stmt, unsigned char keyword, std::string& decls,
                   std::string& main, int include_depth);
  size_t InstallDeclarations(std::string_view prepared);

  // Running the executable form (statements.cpp, node_runner.cpp).
  // True when the loop must stop after handling the pending jump.
  bool LoopJumpEnds();
  void AssignNamed(const std::string& base, VarSite& site, bool valid_name, std::string& i1,
                   std::string& i2, bool has1, bool has2, Value value, std::string_view stmt);
  void RunNodes(SeqNode& seq);
  void RunNode(StmtNode& s);
  void RunAssignNode(StmtNode& s);
  void RunIfNode(StmtNode& s);
  void RunForNode(StmtNode& s);
  void RunWhileNode(StmtNode& s);
  void RunRepeatNode(StmtNode& s);
  void RunCaseNode(StmtNode& s);
  bool CaseLabelMatches(CaseLabel& label, const Value& selector, bool& matched);
  // Evaluates the index groups of a name for their effects and errors only.
  bool IndexGroupsOf(NameRef& ref, std::string_view fragment);
  void EvaluateChain(ExprNode& node, Value& out);
  // A loop's or IF's condition; the usual comparison is answered by its flat form without
  // a Value in between.
  bool EvaluateCondition(ExprRoot& root, std::string_view stmt, bool& out) {
    NumberCell cell;
    if (root.flat.steps > 1 && flat_forms_ && FlatNumber(root, cell)) {
      if (cell.kind == ValueKind::kBoolean) {
        out = cell.i != 0;
        return true;
      }
      Value v;
      cell.Put(v);
      return ConditionOf(v, stmt, out);
    }
    return EvaluateConditionTree(root, stmt, out);
  }
  bool EvaluateConditionTree(ExprRoot& root, std::string_view stmt, bool& out);
  bool ConditionOf(const Value& v, std::string_view stmt, bool& out);
  // Every expression the runner evaluates starts here; a plain one whose operands are
  // numbers (or a single operand) is answered by its flat form, anything else by the walk.
  bool EvaluateRoot(ExprRoot& root, Value& out) {
    if (root.flat.steps != 0 && flat_forms_) {
      if (root.flat.steps == 1) {
        if (const Value* v = FlatOperand(root)) {
          out = *v;
          return true;
        }
      } else {
        NumberCell cell;
        if (FlatNumber(root, cell)) {
          cell.Put(out);
          return true;
        }
      }
    }
    return EvaluateTree(root, out);
  }
  // Whether the flat form may answer now: the tree holds for the current tables and the
  // nesting bound would let the walk through.
  bool FlatHolds(const ExprRoot& root) const {
    return root.funcs_generation == funcs_.Generation() &&
           root.procs_generation == procs_.Generation() &&
           state_->nesting + root.flat.levels <= kMaxNesting;
  }
  // A flat form of one operand: its value, of any kind, or null.
  const Value* FlatOperand(ExprRoot& root) {
    return FlatHolds(root) ? PeekOperand(*root.flat.operands[0]) : nullptr;
  }
  // A flat form of more than one step: the number it gives, with the same reads and the
  // same rules as the tree walk, which could raise no error for them. False, before any
  // effect, when the walk must decide. The usual loop condition or step (`I < N`, `I + 1`:
  // one operand combined with another) is run here inline, longer programs by FlatProgram.
  OXA_ALWAYS_INLINE bool FlatNumber(ExprRoot& root, NumberCell& out) {
    if (!FlatHolds(root)) return false;
    const FlatForm& flat = root.flat;
    if (flat.steps != 2 || !(flat.code[1] & FlatForm::kWithOperand))
      return FlatProgram(flat, out);
    const Value* a = PeekOperand(*flat.operands[0]);
    if (!a) return false;
    const Value* b = PeekOperand(*flat.operands[1]);
    if (!b) return false;
    out = NumberCell::Of(*a);
    return CombineNumbers(flat.code[1] & ~FlatForm::kWithOperand, out, *b);
  }
  bool FlatProgram(const FlatForm& flat, NumberCell& out);
  bool EvaluateTree(ExprRoot& root, Value& out);
  void EvaluateNode(ExprNode& node, Value& out);
  void CallNode(ExprNode& node, Value& out);
  void ReadNameNode(NameRef& ref, Value& out);
  bool IndexText(IndexGroup& group, std::string& index, std::string_view fragment);
  bool IndexNumber(ExprRoot& part, int32_t& n, std::string_view fragment);

  // Operators and named values (evaluator.cpp).
  void Combine(unsigned char op, Value& left, Value right);
  // The value of a constant, a plain local variable or an array element A[I] (I a constant
  // or a plain variable) without evaluating (no error, no side effect can arise from these),
  // or null. Inline: every chain link asks.
  const Value* PeekOperand(ExprNode& node) {
    switch (node.peek) {
      case PeekKind::kConstant:
        return &node.constant;
      case PeekKind::kVariable: {
        const int slot = vars_.IndexAt(node.ref.name, node.ref.site);
        if (slot < 0 || node.ref.site.has_array) return nullptr;
        return &std::as_const(vars_).At(slot).value;
      }
      case PeekKind::kElement:
        return PeekElement(node.ref);
      default:
        return nullptr;
    }
  }
  // A[I] of the above, when the array's table knows the element.
  const Value* PeekElement(NameRef& ref);
  // An index read in place: a constant or plain variable holding an Integer in int32.
  bool PeekIndex(ExprRoot& part, int32_t& n);
  // The same for a whole expression whose evaluation could not fail, or null: only when its
  // tree is current, nothing trails it and the nesting bound would let its evaluation in
  // (then evaluating gives the same value and no error can arise). Inline: CASE labels and
  // indexes ask on every pass.
  const Value* PeekRoot(ExprRoot& root) {
    if (!root.tree || root.trailing || state_->nesting >= kMaxNesting ||
        root.funcs_generation != funcs_.Generation() ||
        root.procs_generation != procs_.Generation())
      return nullptr;
    return PeekOperand(*root.tree);
  }
  void ApplyLanguageText(Value& v);
  void ReadNamedValue(const std::string& base, VarSite& site, std::string& i1, std::string& i2,
                      bool has1, bool has2, Value& out);
  void CallFunction(const std::string& name, std::vector<CallArg>& args, Value& out);
  // `name` is the function's (the call's), for the message of an invalid call.
  void CallRegistered(int index, const std::string& name, std::vector<CallArg>& args, Value& out);
  void CallProcedure(const TProcedure& proc, std::vector<CallArg>& args, Value& out);
  // A parameter's store when the caller has no variable of its name: the element's, as
  // `place` remembers for its kind, else a new record of the call.
  bool StoreParameter(const std::string& name, bool plain, TProcedure::Placement& place,
                      AppendMemo& append, Value v);
  // RESULT at a function call's start: the call's own, unset. True when it was placed as an
  // Empty record (then DropUnsetResult takes it away again after an error).
  bool PlaceResult(TProcedure::Sites& sites);
  void DropUnsetResult();
  // The place of the variable an argument names when it is written as a plain existing
  // variable, else -1.
  int ArgumentSlot(CallArg& arg) const;

  std::unique_ptr<GameScriptState> own_state_;
  GameScriptState* state_;
  TVarList vars_;
  // VAR arguments of the script calls in progress, innermost last.
  std::vector<CopyBack> copy_back_;
  // The innermost script call's sites while it is a function whose RESULT is missing from
  // the variables with no element current (else null): its body's first store of RESULT
  // appends it with the generation remembered for the call (StoreMissing).
  TProcedure::Sites* result_sites_ = nullptr;
  // Argument lists of the registered calls in progress and their count (procedure_call.cpp).
  std::vector<std::unique_ptr<TVarList>> argument_lists_;
  size_t argument_depth_ = 0;
  // The expression being evaluated, quoted by the errors raised inside it.
  std::string_view expr_;
  int block_depth_ = -1;
  int jump_ = 0;
  std::string goto_label_;
  TFuncList funcs_;
  TProcList procs_;
  std::string cached_source_;
  std::string cached_tokens_;
  ProgramCache programs_;
  int error_code_ = 0;
  std::string error_message_;
  std::string error_fragment_;

  std::string failure_text_;
  uint64_t step_limit_ = 0;
  size_t variable_budget_ = kVariableBudget;
  const VariableAccount* kept_ = nullptr;
  uint64_t steps_ = 0;
  bool flat_forms_ = true;
};

// Raises the nesting count for a scope; `ok()` is false (and the error set) past the bound.
class NestingGuard {
 public:
  NestingGuard(TPasCalc& calc, std::string_view fragment)
      : calc_(calc), ok_(calc.EnterNesting(fragment)) {}
  ~NestingGuard() {
    if (ok_) --calc_.state_->nesting;
  }
  bool ok() const { return ok_; }

 private:
  TPasCalc& calc_;
  bool ok_;
};

}  // namespace oxa
