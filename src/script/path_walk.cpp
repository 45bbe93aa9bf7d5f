#include "script/path_walk.h"

#include "script/element_handles.h"
#include "script/script_element.h"
#include "script/var_list.h"

namespace oxa {

namespace {

// Walks every step but the last; on success `e` is the element that owns the last name.
bool WalkToLast(const ElementHandles& handles, ScriptElement*& e, const std::string& name,
                const TVarList* vars, std::string& last) {
  size_t p = 0;
  while (p < name.size() && name[p] == '.') {
    if (!e) return false;
    e = e->Parent();
    ++p;
  }
  while (true) {
    size_t dot = name.find('.', p);
    if (dot == std::string::npos) break;
    std::string step = name.substr(p, dot - p);
    p = dot + 1;
    if (step.empty() || !e) return false;
    Value v;
    TVar var;
    if (e->GetValue(step, v)) {
      e = handles.Find(v);
      if (!e) return false;
    } else if (vars && vars->FetchLocal(step, var)) {
      e = handles.Find(var.value);
      if (!e) return false;
    } else if (step == "OXADB") {
      e = e->Root();
    } else {
      return false;
    }
  }
  last = name.substr(p);
  return e != nullptr;
}

// A name without points is the start element's own: the usual store or read of a name that
// is no variable, which needs no walk.
bool IsPlainName(const std::string& name) {
  for (char c : name)
    if (c == '.') return false;
  return true;
}

bool GetLast(ScriptElement& e, const std::string& last, ElementNameMemo* memo, Value& out) {
  return memo ? e.GetValueAt(last, *memo, out) : e.GetValue(last, out);
}

bool SetLast(ScriptElement& e, const std::string& last, ElementNameMemo* memo, const Value& v) {
  return memo ? e.SetValueAt(last, *memo, v) : e.SetValue(last, v);
}

}  // namespace

bool ReadPath(const ElementHandles& handles, ScriptElement* start, const std::string& name,
              const TVarList* vars, Value& out, ElementNameMemo* memo) {
  if (!start) return false;  // no walk reaches an element from none
  if (IsPlainName(name)) {
    if (!GetLast(*start, name, memo, out)) out = Value::Empty();
    return true;
  }
  ScriptElement* e = start;
  std::string last;
  if (!WalkToLast(handles, e, name, vars, last)) return false;
  if (!GetLast(*e, last, memo, out)) out = Value::Empty();
  return true;
}

bool WritePath(const ElementHandles& handles, ScriptElement* start, const std::string& name,
               const Value& value, const TVarList* vars, ElementNameMemo* memo) {
  if (!start) return false;  // as for reading
  if (IsPlainName(name)) return SetLast(*start, name, memo, value);
  ScriptElement* e = start;
  std::string last;
  if (!WalkToLast(handles, e, name, vars, last)) return false;
  return SetLast(*e, last, memo, value);
}

}  // namespace oxa
