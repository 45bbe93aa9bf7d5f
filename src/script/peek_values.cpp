// Operands read in place: a constant or a plain variable whose reading cannot fail is
// looked at where it lives instead of being copied out through the evaluator.
#include "script/pas_calc.h"

namespace oxa {

const Value* TPasCalc::PeekRoot(ExprRoot& root) {
  // Only when its tree is current, nothing trails it and the nesting bound would let its
  // evaluation in: then evaluating gives the same value and no error can arise.
  if (!root.tree || root.trailing || state_->nesting >= kMaxNesting ||
      root.funcs_generation != funcs_.Generation() || root.procs_generation != procs_.Generation())
    return nullptr;
  return PeekOperand(*root.tree);
}

bool TPasCalc::PeekIndex(ExprRoot& part, int32_t& n) {
  const Value* peek = PeekRoot(part);
  if (!peek || peek->kind != ValueKind::kInteger || peek->i < INT32_MIN || peek->i > INT32_MAX)
    return false;
  n = static_cast<int32_t>(peek->i);
  return true;
}

const Value* TPasCalc::PeekElement(NameRef& ref) {
  int32_t n;
  if (!PeekIndex(*ref.groups[0].parts[0], n)) return nullptr;
  return vars_.ElementAt(ref.name, ref.site, n);
}

}  // namespace oxa
