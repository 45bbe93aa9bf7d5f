#pragma once
// Resolution of dotted names (SELF.PARENT.X, OXADB.MENU.VIS, .X) through elements.

#include <string>

#include "script/value.h"

namespace oxa {

class ElementHandles;
class ScriptElement;
class TVarList;

// A read of a name the last element does not know succeeds with Empty; a walk that cannot
// reach an element fails. Steps resolve in `handles`, the game's. `vars` may be null.
bool ReadPath(const ElementHandles& handles, ScriptElement* start, const std::string& name,
              const TVarList* vars, Value& out);
bool WritePath(const ElementHandles& handles, ScriptElement* start, const std::string& name,
               const Value& value, const TVarList* vars);

}  // namespace oxa
