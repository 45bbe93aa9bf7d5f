// Reaching the scene from script functions: element arguments, the root of
// the running hook.
#pragma once

#include "library/core_args.h"
#include "scene/db.h"
#include "scene/element_link.h"

namespace oxa {

// The element an argument denotes in the game `calc` runs for; null for other
// kinds or a dead handle.
inline TOxaElement* ArgElement(const TPasCalc& calc, const TVarList& p, int i) {
  return i < ArgCount(p) ? ElementOf(calc.State().handles.Find(Arg(p, i))) : nullptr;
}

// The root of the tree whose hook is running on `calc`; null outside hooks.
TOxaDB* CurrentRoot(const TPasCalc& calc);

}  // namespace oxa
