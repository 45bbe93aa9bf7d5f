// Values of expressions whose evaluation can neither fail nor have an effect: constants,
// plain variables and the numbers they combine to. Loops spend most of their time in such
// expressions; answering them here skips the evaluator's bookkeeping (the quoted text, the
// nesting count, the tree's use count), which only matters when something can go wrong.
#include "script/pas_calc.h"
#include "script/value_ops.h"

namespace oxa {

const Value* TPasCalc::PeekOperand(ExprNode& node) {
  if (node.kind == ExprKind::kConstant) return &node.constant;
  if (node.kind != ExprKind::kVariable || !node.ref.groups.empty()) return nullptr;
  int slot = vars_.IndexAt(node.ref.name, node.ref.site);
  if (slot < 0 || node.ref.site.has_array) return nullptr;
  return &std::as_const(vars_).At(slot).value;
}

const Value* TPasCalc::PeekRoot(ExprRoot& root) {
  // Only when its tree is current, nothing trails it and the nesting bound would let its
  // evaluation in: then evaluating gives the same value and no error can arise.
  if (!root.tree || root.trailing || nesting_ >= kMaxNesting ||
      root.funcs_generation != funcs_.Generation() || root.procs_generation != procs_.Generation())
    return nullptr;
  return PeekOperand(*root.tree);
}

bool TPasCalc::QuickRoot(ExprRoot& root, Value& out) {
  // The tree must be current (EvaluateRoot has just read it if not) and complete, and the
  // nesting bound must let the evaluation in, exactly as EvaluateRoot's guard would.
  if (error_code_ != 0 || root.trailing || !root.tree || nesting_ >= kMaxNesting) return false;
  Value v;
  if (!QuickNode(*root.tree, nesting_ + 1, v)) return false;
  out.kind = v.kind;
  out.i = v.i;
  out.f = v.f;
  if (!out.s.empty()) out.s.clear();
  return true;
}

// `v` stays without a string throughout: strings, calls, indexes and anything that could
// raise an error answer false, and the evaluator proper then starts over (nothing here has
// an effect, so starting over is safe). The results are the evaluator's own: the same
// CombineNumbers, NegateValue and NotValue.
bool TPasCalc::QuickNode(ExprNode& node, int nesting, Value& v) {
  switch (node.kind) {
    case ExprKind::kConstant:
    case ExprKind::kVariable: {
      const Value* peek = PeekOperand(node);
      if (!peek || peek->IsString() || !peek->s.empty()) return false;
      v.kind = peek->kind;
      v.i = peek->i;
      v.f = peek->f;
      return true;
    }
    case ExprKind::kGroup:
      return nesting < kMaxNesting && QuickNode(*node.left, nesting + 1, v);
    case ExprKind::kUnary: {
      if (!QuickNode(*node.left, nesting, v)) return false;
      const Value operand = v;
      return node.op == kTokNot ? NotValue(operand, v) : NegateValue(operand, v);
    }
    case ExprKind::kChain: {
      if (!QuickNode(*node.left, nesting, v)) return false;
      Value right;
      for (ChainLink& link : node.links)
        if (!QuickNode(*link.operand, nesting, right) || !CombineNumbers(link.op, v, right))
          return false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace oxa
