// Running the executable form: statements, expressions and the errors of faulty text, each
// raised where the run reaches it.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "script/node_reader.h"
#include "script/number_combine.h"
#include "script/pas_calc.h"
#include "script/value_ops.h"

namespace oxa {

namespace {

void CopyValue(Value& out, const Value& v) {
  out = v;
}

void AppendNumber(std::string& text, int32_t n) {
  char digits[16];
  auto done = std::to_chars(digits, digits + sizeof digits, n);
  text.append(digits, done.ptr);
}

// One bracket group of one part: A[I], the form whose element an array's table can find.
bool IsSingleIndex(const NameRef& ref) {
  return ref.groups.size() == 1 && ref.groups[0].parts.size() == 1;
}

}  // namespace

// Inline in RunNodes, its only caller: one dispatch per statement instead of a call and one.
OXA_ALWAYS_INLINE void TPasCalc::RunNode(StmtNode& s) {
  switch (s.kind) {
    case StmtKind::kAssign:
      RunAssignNode(s);
      return;
    case StmtKind::kExpression: {
      if (!IndexGroupsOf(s.target, s.view)) return;
      Value value;
      if (!EvaluateRoot(*s.first, value)) SetError(ScriptErr::kErrorInExpression, s.view);
      return;
    }
    case StmtKind::kError:
      if (IndexGroupsOf(s.target, s.view)) SetError(*s.fault, s.view);
      return;
    case StmtKind::kCompound:
      RunNodes(*s.body);
      return;
    case StmtKind::kIf:
      RunIfNode(s);
      return;
    case StmtKind::kWhile:
      RunWhileNode(s);
      return;
    case StmtKind::kRepeat:
      RunRepeatNode(s);
      return;
    case StmtKind::kFor:
      RunForNode(s);
      return;
    case StmtKind::kJump:
      jump_ = s.jump;
      return;
    case StmtKind::kGoto:
      goto_label_ = s.label;
      jump_ = kTokGoto;
      return;
    case StmtKind::kCase:
      RunCaseNode(s);
      return;
  }
}

void TPasCalc::RunNodes(SeqNode& seq) {
  NestingGuard guard(*this, seq.text);
  if (!guard.ok()) return;
  if (seq.too_deep) {
    NestingTooDeep(seq.text);
    return;
  }
  ++block_depth_;
  // The items stay where they are while they run (the program is held by the run).
  SeqItem* const items = seq.items.data();
  SeqItem* const end = items + seq.items.size();
  SeqItem* next = items;
  while (error_code_ == 0) {
    if (next == end) {
      if (seq.failed) SetError(seq.error, seq.error_fragment);
      break;
    }
    SeqItem& item = *next++;
    if (!CountStep(item.text)) break;
    RunNode(item.stmt);
    // Neither an error nor a jump, the usual case: one test for both.
    if ((error_code_ | jump_) == 0) continue;
    if (error_code_) break;
    if (block_depth_ == 0 && (jump_ == kTokBreak || jump_ == kTokContinue)) {
      SetError(jump_ == kTokBreak ? ScriptErr::kBreakOutsideLoop : ScriptErr::kContinueOutsideLoop,
               item.text);
      break;
    }
    if (jump_ != kTokGoto) break;
    SeqItem* target = items;
    while (target != end && target->label != goto_label_) ++target;
    if (target == end) break;
    jump_ = 0;
    next = target;
  }
  --block_depth_;
  if (block_depth_ < 0 && jump_ == kTokGoto)
    SetError(ScriptErr::kLabelMissing, seq.text, {goto_label_});
}

bool TPasCalc::IndexGroupsOf(NameRef& ref, std::string_view fragment) {
  std::string index;
  for (IndexGroup& group : ref.groups)
    if (!IndexText(group, index, fragment)) return false;
  return true;
}

void TPasCalc::RunCaseNode(StmtNode& s) {
  Value selector;
  if (!EvaluateRoot(*s.first, selector)) {
    SetError(ScriptErr::kErrorInExpression, s.view);
    return;
  }
  SeqNode* else_part = nullptr;
  for (CaseArm& arm : s.arms) {
    if (arm.is_else) {
      else_part = arm.branch.get();
      continue;
    }
    for (CaseLabel& label : arm.labels) {
      bool matched = false;
      if (label.fixed && selector.kind == ValueKind::kInteger && flat_forms_) {
        // Integer constants, ordered when read: the general rules (CaseLabelMatches) give
        // the same answer for Integer pairs, and a constant cannot fail where the selector
        // could be evaluated.
        matched = label.first <= selector.i && selector.i <= label.last;
      } else if (!CaseLabelMatches(label, selector, matched)) {
        SetError(ScriptErr::kErrorInExpression, s.view);
        return;
      }
      if (matched) {
        RunNodes(*arm.branch);
        return;
      }
    }
  }
  if (s.fault)
    SetError(*s.fault, s.view);
  else if (else_part)
    RunNodes(*else_part);
}

bool TPasCalc::CaseLabelMatches(CaseLabel& label, const Value& selector, bool& matched) {
  if (selector.kind == ValueKind::kInteger) {
    // Integer labels written as plain variables are compared in place: the general rules
    // below give the same answer for Integer pairs.
    const Value* low = PeekRoot(*label.low);
    const Value* high = label.high ? PeekRoot(*label.high) : low;
    if (low && high && low->kind == ValueKind::kInteger && high->kind == ValueKind::kInteger) {
      const int64_t a = std::min(low->i, high->i), b = std::max(low->i, high->i);
      matched = a <= selector.i && selector.i <= b;
      return true;
    }
  }
  Value low, high;
  if (!EvaluateRoot(*label.low, low)) return false;
  if (!label.high) {
    high = low;
  } else {
    if (!EvaluateRoot(*label.high, high)) return false;
    int c;
    if (low.IsString() != high.IsString() || !CompareValues(low, high, c)) {
      SetError(ScriptErr::kCaseRangeTypecast, label.text);
      return false;
    }
    if (c > 0) std::swap(low, high);
  }
  int lo_cmp, hi_cmp;
  matched = selector.IsString() == low.IsString() && CompareValues(low, selector, lo_cmp) &&
            lo_cmp <= 0 && CompareValues(selector, high, hi_cmp) && hi_cmp <= 0;
  return true;
}

void TPasCalc::RunAssignNode(StmtNode& s) {
  NameRef& ref = s.target;
  if (ref.groups.empty() && s.valid_name) {
    // The common case: an existing plain variable that is not also an array name.
    Value value;
    NumberCell cell;
    if (s.first->flat.steps > 1 && flat_forms_ && FlatNumber(*s.first, cell)) {
      const int slot = vars_.IndexAt(ref.name, ref.site);
      if (slot >= 0 && !ref.site.has_array) {
        // A number into an existing plain variable: the usual store of a loop.
        vars_.SetNumber(slot, cell.kind, cell.i);
        return;
      }
      cell.Put(value);
    } else if (!EvaluateRoot(*s.first, value)) {
      SetError(ScriptErr::kErrorInExpression, s.view);
      return;
    }
    int slot = vars_.IndexAt(ref.name, ref.site);
    if (!ref.site.has_array) {
      if (slot >= 0) {
        vars_.SetValue(slot, std::move(value));
      } else {
        // A new variable (or a property of the current element): a valid name, missing.
        StoreMissing(ref.name, std::move(value), true, &ref.site.element);
      }
      return;
    }
    std::string none1, none2;
    AssignNamed(ref.name, ref.site, true, none1, none2, false, false, std::move(value), s.view);
    return;
  }
  std::string i1, i2;
  if (IsSingleIndex(ref)) {
    // A[I] := ...: the element through the array's table, without building its name.
    int32_t n;
    if (!IndexNumber(*ref.groups[0].parts[0], n, s.view)) return;
    Value value;
    if (!EvaluateRoot(*s.first, value)) {
      SetError(ScriptErr::kErrorInExpression, s.view);
      return;
    }
    // Looked up after the value, whose evaluation may have changed the list.
    if (s.valid_name && vars_.SetElementAt(ref.name, ref.site, n, value)) return;
    AppendNumber(i1, n);
    AssignNamed(ref.name, ref.site, s.valid_name, i1, i2, true, false, std::move(value), s.view);
    return;
  }
  bool has1 = !ref.groups.empty(), has2 = ref.groups.size() > 1;
  if (has1 && !IndexText(ref.groups[0], i1, s.view)) return;
  if (has2 && !IndexText(ref.groups[1], i2, s.view)) return;
  Value value;
  if (!EvaluateRoot(*s.first, value)) {
    SetError(ScriptErr::kErrorInExpression, s.view);
    return;
  }
  AssignNamed(ref.name, ref.site, s.valid_name, i1, i2, has1, has2, std::move(value), s.view);
}

void TPasCalc::RunIfNode(StmtNode& s) {
  bool holds;
  if (!EvaluateCondition(*s.first, s.view, holds) || !s.has_then) return;
  if (s.then_failed) {
    SetError(s.then_error, s.view);
    return;
  }
  if (holds)
    RunNodes(*s.body);
  else if (s.other)
    RunNodes(*s.other);
}

void TPasCalc::RunForNode(StmtNode& s) {
  Value first_value, last_value;
  if (!EvaluateRoot(*s.first, first_value) || !EvaluateRoot(*s.second, last_value)) {
    SetError(ScriptErr::kErrorInExpression, s.view);
    return;
  }
  int32_t first, last;
  if (!ToInteger(first_value, first) || !ToInteger(last_value, last)) {
    SetError(ScriptErr::kInvalidLoopValue, s.view);
    return;
  }
  const bool down = s.down;
  for (int64_t i = first; down ? i >= last : i <= last; down ? --i : ++i) {
    if (!CountStep(s.view)) return;
    int slot = vars_.IndexAt(s.for_name, s.for_site);
    if (slot < 0) {
      SetError(ScriptErr::kInvalidForVariable, s.view, {s.target.name});
      return;
    }
    Value control;  // built inline: Value::Integer is a call
    control.SetOrdinal(ValueKind::kInteger, i);
    vars_.SetValue(slot, std::move(control));
    RunNodes(*s.body);
    if (error_code_ || LoopJumpEnds()) return;
  }
}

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

void TPasCalc::RunWhileNode(StmtNode& s) {
  while (CountStep(s.view)) {
    bool holds;
    if (!EvaluateCondition(*s.first, s.view, holds) || !holds) return;
    RunNodes(*s.body);
    if (error_code_ || LoopJumpEnds()) return;
  }
}

void TPasCalc::RunRepeatNode(StmtNode& s) {
  while (CountStep(s.view)) {
    RunNodes(*s.body);
    if (error_code_) return;
    bool holds;
    if (!EvaluateCondition(*s.first, s.view, holds)) return;
    if (holds) {
      if (jump_ == kTokBreak || jump_ == kTokContinue) jump_ = 0;
      return;
    }
    if (LoopJumpEnds()) return;
  }
}

bool TPasCalc::EvaluateConditionTree(ExprRoot& root, std::string_view stmt, bool& out) {
  Value v;
  if (!EvaluateRoot(root, v)) {
    SetError(ScriptErr::kErrorInExpression, stmt);
    return false;
  }
  return ConditionOf(v, stmt, out);
}

bool TPasCalc::ConditionOf(const Value& v, std::string_view stmt, bool& out) {
  if (v.IsBoolean()) {
    out = v.i != 0;
    return true;
  }
  if (!ToBoolean(v, out)) {
    SetError(ScriptErr::kInvalidCondition, stmt);
    return false;
  }
  return true;
}

bool TPasCalc::EvaluateTree(ExprRoot& root, Value& out) {
  if (root.funcs_generation != funcs_.Generation() || root.procs_generation != procs_.Generation())
    ReadExpressionTree(root, funcs_, procs_);
  if (root.empty) {
    SetError(ScriptErr::kEmptyExpression, root.view);
    return false;
  }
  std::string_view saved = expr_;
  expr_ = root.view;
  const int plain = root.tree->plain_depth;
  if (plain >= 0 && state_->nesting + 1 + plain <= kMaxNesting) {
    // Constants, variables and operators only: no call can replace the tree meanwhile or
    // see the nesting count, and the bound cannot be reached, so neither is kept.
    EvaluateNode(*root.tree, out);
    expr_ = saved;
    return error_code_ == 0 && !root.trailing;
  }
  ++root.active;
  {
    NestingGuard guard(*this, expr_);
    if (guard.ok()) EvaluateNode(*root.tree, out);
  }
  if (--root.active == 0) root.retired.clear();
  expr_ = saved;
  return error_code_ == 0 && !root.trailing;
}

void TPasCalc::EvaluateNode(ExprNode& node, Value& out) {
  switch (node.kind) {
    case ExprKind::kConstant:
      CopyValue(out, node.constant);
      return;
    case ExprKind::kGroup: {
      if (node.plain_depth >= 0 && state_->nesting + node.plain_depth <= kMaxNesting) {
        // None of its levels can reach the bound, and nothing in it reads the count.
        EvaluateNode(*node.left, out);
        return;
      }
      NestingGuard guard(*this, expr_);
      if (guard.ok()) EvaluateNode(*node.left, out);
      return;
    }
    case ExprKind::kUnary: {
      EvaluateNode(*node.left, out);
      if (error_code_) return;
      Value v = std::move(out);
      bool ok = node.op == kTokNot ? NotValue(v, out) : NegateValue(v, out);
      if (!ok)
        SetError(ScriptErr::kInvalidOperands, expr_, {KeywordText(node.op)});
      return;
    }
    case ExprKind::kChain:
      EvaluateChain(node, out);
      return;
    case ExprKind::kError:
      if (node.left) {
        EvaluateNode(*node.left, out);
        if (error_code_) return;
      }
      SetError(*node.fault, expr_);
      return;
    case ExprKind::kVariable:
      ReadNameNode(node.ref, out);
      return;
    case ExprKind::kCall:
      CallNode(node, out);
      return;
    case ExprKind::kUnknownFunction:
      SetError(ScriptErr::kUnknownFunction, expr_, {node.name});
      return;
  }
}

void TPasCalc::EvaluateChain(ExprNode& node, Value& out) {
  // Operands that are constants or plain variables are read where they live.
  if (const Value* first = PeekOperand(*node.left))
    out = *first;
  else
    EvaluateNode(*node.left, out);
  for (ChainLink& link : node.links) {
    if (error_code_) return;
    if (out.kind == ValueKind::kInteger || out.kind == ValueKind::kFloat) {
      const Value* peek = PeekOperand(*link.operand);
      if (peek && CombineNumbers(link.op, out, *peek)) continue;
    }
    Value right;
    EvaluateNode(*link.operand, right);
    if (error_code_) return;
    if (!CombineNumbers(link.op, out, right)) Combine(link.op, out, std::move(right));
  }
}

void TPasCalc::CallNode(ExprNode& node, Value& out) {
  // The places were looked up when the tree was read; a call made meanwhile (in an operand
  // of the same expression) may have changed the tables, so they are checked by name.
  if (node.proc_index >= 0 && node.proc_index < procs_.Count()) {
    // Not shared: CallProcedure holds the list, so the record outlives the call.
    const TProcedure& proc = procs_.Record(node.proc_index);
    if (node.procs_generation == procs_.Generation() || proc.name == node.name) {
      CallProcedure(proc, node.args, out);
      return;
    }
  }
  if (node.func_index >= 0 && node.func_index < funcs_.Count() &&
      funcs_.At(node.func_index).name == node.name && procs_.IndexOf(node.name) < 0) {
    CallRegistered(node.func_index, node.name, node.args, out);
    return;
  }
  if (procs_.IndexOf(node.name) < 0 && funcs_.IndexOf(node.name) < 0) {
    SetError(ScriptErr::kUnknownFunction, expr_, {node.name});
    return;
  }
  CallFunction(node.name, node.args, out);
}

void TPasCalc::ReadNameNode(NameRef& ref, Value& out) {
  if (ref.unclosed) {
    if (IndexGroupsOf(ref, expr_)) SetError(ScriptErr::kCloseBracketExpected, expr_);
    return;
  }
  if (ref.groups.empty()) {
    // The common case, without building any name: a local variable that is not also the
    // name of an array.
    int slot = vars_.IndexAt(ref.name, ref.site);
    if (slot >= 0 && !ref.site.has_array) {
      CopyValue(out, std::as_const(vars_).At(slot).value);
      return;
    }
  }
  std::string i1, i2;
  if (IsSingleIndex(ref)) {
    // A[I]: the element through the array's table, without building its name.
    int32_t n;
    if (!IndexNumber(*ref.groups[0].parts[0], n, expr_)) return;
    if (const Value* element = vars_.ElementAt(ref.name, ref.site, n)) {
      CopyValue(out, *element);
      return;
    }
    AppendNumber(i1, n);
    ReadNamedValue(ref.name, ref.site, i1, i2, true, false, out);
    return;
  }
  bool has1 = !ref.groups.empty(), has2 = ref.groups.size() > 1;
  if (has1 && !IndexText(ref.groups[0], i1, expr_)) return;
  if (has2 && !IndexText(ref.groups[1], i2, expr_)) return;
  ReadNamedValue(ref.name, ref.site, i1, i2, has1, has2, out);
}

bool TPasCalc::IndexNumber(ExprRoot& part, int32_t& n, std::string_view fragment) {
  // An index written as a constant or a plain Integer variable is read in place.
  if (PeekIndex(part, n)) return true;
  Value v;
  if (!EvaluateRoot(part, v)) {
    SetError(ScriptErr::kErrorInIndex, fragment, {TokensAsText(part.view)});
    return false;
  }
  if (!ToInteger(v, n)) {
    SetError(ScriptErr::kInvalidIndex, fragment, {TokensAsText(part.view)});
    return false;
  }
  return true;
}

bool TPasCalc::IndexText(IndexGroup& group, std::string& index, std::string_view fragment) {
  index.clear();
  for (size_t i = 0; i < group.parts.size(); ++i) {
    int32_t n;
    if (!IndexNumber(*group.parts[i], n, fragment)) return false;
    if (i) index += ',';
    AppendNumber(index, n);
  }
  return true;
}

}  // namespace oxa
