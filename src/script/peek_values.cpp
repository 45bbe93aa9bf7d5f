// Operands read in place: a constant or a plain variable whose reading cannot fail is
// looked at where it lives instead of being copied out through the evaluator.
#include "script/pas_calc.h"

namespace oxa {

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
