// Operands read in place: a constant or a plain variable whose reading cannot fail is
// looked at where it lives instead of being copied out through the evaluator; and the flat
// forms of plain expressions, run on such operands.
#include "script/pas_calc.h"

namespace oxa {

bool TPasCalc::PeekIndex(ExprRoot& part, int32_t& n) {
  const Value* peek = PeekRoot(part);
  if (!peek || peek->kind != ValueKind::kInteger || peek->i < INT32_MIN || peek->i > INT32_MAX)
    return false;
  n = static_cast<int32_t>(peek->i);
  return true;
}

bool TPasCalc::FlatProgram(const FlatForm& flat, NumberCell& out) {
  // Every step but a push checks its operands' kinds (only Integer and Float pass), and a
  // program of more than one step ends in one, so a push need not. Every program starts
  // with a push.
  NumberCell stack[FlatForm::kMaxOperands];
  const Value* v = PeekOperand(*flat.operands[0]);
  if (!v) return false;
  stack[0] = NumberCell::Of(*v);
  int top = 0, next = 1;
  for (int k = 1; k < flat.steps; ++k) {
    const unsigned char code = flat.code[k];
    if (code & FlatForm::kWithOperand) {
      v = PeekOperand(*flat.operands[next++]);
      if (!v || !CombineNumbers(code & ~FlatForm::kWithOperand, stack[top], *v)) return false;
      continue;
    }
    switch (code) {
      case FlatForm::kOperand:
        v = PeekOperand(*flat.operands[next++]);
        if (!v) return false;
        stack[++top] = NumberCell::Of(*v);
        break;
      case FlatForm::kNegate:
        if (!NegateNumber(stack[top])) return false;
        break;
      case FlatForm::kNot:
        if (!NotNumber(stack[top])) return false;
        break;
      default:
        --top;
        if (!CombineNumbers(code, stack[top], stack[top + 1])) return false;
        break;
    }
  }
  out = stack[0];
  return true;
}

const Value* TPasCalc::PeekElement(NameRef& ref) {
  int32_t n;
  if (!PeekIndex(*ref.groups[0].parts[0], n)) return nullptr;
  return vars_.ElementAt(ref.name, ref.site, n);
}

}  // namespace oxa
