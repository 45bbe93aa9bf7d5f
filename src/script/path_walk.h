#pragma once
// Resolution of dotted names (SELF.PARENT.X, OXADB.MENU.VIS, .X) through elements.

#include <string>

#include "script/value.h"

namespace oxa {

class ElementHandles;
class ScriptElement;
class TVarList;
struct ElementNameMemo;

// A read of a name the last element does not know succeeds with Empty; a walk that cannot
// reach an element fails. Steps resolve in `handles`, the game's. `vars` may be null.
// `memo`, when given, belongs to the script place that reads or writes `name` (always the
// same name there): the last element's answer for its last part is remembered in it.
bool ReadPath(const ElementHandles& handles, ScriptElement* start, const std::string& name,
              const TVarList* vars, Value& out, ElementNameMemo* memo = nullptr);
bool WritePath(const ElementHandles& handles, ScriptElement* start, const std::string& name,
               const Value& value, const TVarList* vars, ElementNameMemo* memo = nullptr);

}  // namespace oxa
