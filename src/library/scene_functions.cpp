// Script functions that act on elements and the game: events, positions,
// language texts, settings, files, the timer and quitting.
#include "library/scene_functions.h"

#include <filesystem>

#include "library/function_groups.h"
#include "library/scene_args.h"
#include "platform/game_path.h"
#include "platform/ini_file.h"
#include "script/function_table.h"

namespace oxa {

// The element whose hook is running comes from the interpreter state and its Root() gives the game
// tree. Every function below that needs the game goes through this lookup and does nothing when no
// element is current.
TOxaDB* CurrentRoot(const TPasCalc& calc) {
  TOxaElement* e = ElementOf(calc.State().current_element);
  return e ? e->Root() : nullptr;
}

namespace {

// The settings file of the game whose hook runs; null outside a hook and
// before the game opened one.
IniFile* CurrentSettings(const TPasCalc& calc) {
  // A missing root and a game without a settings file both give null, which GetIni and SetIni turn
  // into a failed call.
  const TOxaDB* root = CurrentRoot(calc);
  return root ? root->Context().files.Settings() : nullptr;
}

// Element functions ignore wrong counts and kinds and answer true.
template <void (TOxaElement::*Op)()>
bool OnElement(TPasCalc& c, TVarList& p, TVar&) {
  // One template serves each argument-less element event in the table: the member pointer chooses
  // the event. A missing argument, a non-element argument or a dead handle is skipped instead of
  // reported.
  if (TOxaElement* e = ArgElement(c, p, 0)) (e->*Op)();
  return true;
}

bool FnToFront(TPasCalc& c, TVarList& p, TVar&) {
  if (TOxaElement* e = ArgElement(c, p, 0)) e->MoveToFront();
  return true;
}

bool FnMoveTo(TPasCalc& c, TVarList& p, TVar& r) {
  // A wrong argument count, or a first argument that is not an element reference, is ignored and
  // the call succeeds. A non-integer X or Y fails the call. The result is set only after both
  // coordinates convert.
  if (ArgCount(p) != 3 || Arg(p, 0).kind != ValueKind::kElementRef) return true;
  std::int32_t x, y;
  if (!ArgInteger(c, p, 1, x) || !ArgInteger(c, p, 2, y)) return false;
  r.value = Value::Byte(0);
  // A dead handle passes the kind check above but finds no element, so nothing moves.
  if (TOxaElement* e = ArgElement(c, p, 0)) e->SetPos(x, y);
  return true;
}

bool FnGetText(TPasCalc& c, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  TOxaDB* root = CurrentRoot(c);
  // Outside a hook the result is an empty string, not a failure.
  r.value = Value::String(root ? root->Context().files.LookupText(ArgText(p, 0)) : "");
  return true;
}

bool FnGetIni(TPasCalc& c, TVarList& p, TVar& r) {
  const IniFile* settings = CurrentSettings(c);
  // Unlike the element functions, both a wrong count and a missing settings file fail the call.
  if (ArgCount(p) != 3 || !settings) return false;
  r.value = Value::String(settings->ReadString(ArgText(p, 0), ArgText(p, 1), ArgText(p, 2)));
  return true;
}

bool FnSetIni(TPasCalc& c, TVarList& p, TVar& r) {
  IniFile* settings = CurrentSettings(c);
  if (ArgCount(p) != 3 || !settings) return false;
  settings->WriteString(ArgText(p, 0), ArgText(p, 1), ArgText(p, 2));
  r.value = Value::Byte(0);
  return true;
}

bool FnDelFile(TPasCalc& c, TVarList& p, TVar& r) {
  // A numeric name fails the call; any other kind is read as text.
  if (ArgCount(p) != 1 || Arg(p, 0).IsNumber()) return false;
  r.value = Value::Byte(0);
  TOxaDB* root = CurrentRoot(c);
  // Without a running game there is no write folder, so the call succeeds without deleting
  // anything.
  if (!root) return true;
  // Only files inside the folder the player writes to can be deleted.
  if (const auto path = SafeWritePath(root->Context().files.WriteFolder(), ArgText(p, 0))) {
    std::error_code ec;
    // The error_code overload keeps a missing file or a failed removal from throwing; the script
    // is not told whether anything was deleted.
    std::filesystem::remove(*path, ec);
  }
  return true;
}

bool FnExitGame(TPasCalc& c, TVarList&, TVar&) {
  // Only sets the flag on the root; the game itself ends when the root acts on it.
  if (TOxaDB* root = CurrentRoot(c)) root->globals.quit_request = true;
  return true;
}

bool FnTimerReset(TPasCalc& c, TVarList&, TVar&) {
  if (TOxaDB* root = CurrentRoot(c)) root->Context().hooks.ResetTimer();
  return true;
}

// Each entry gives the script name, the handler, the argument list and the help text shown with
// the group.
const FunctionEntry kSceneFunctions[] = {
    {"Update", OnElement<&TOxaElement::Update>, "E",
     "Runs the element's Update (its `exUpdate`; animations also rebuild their frames)."},
    {"Process", OnElement<&TOxaElement::Process>, "E",
     "One extra tick for the element and its subtree (its `exProcess` and its children's)."},
    {"MsDown", OnElement<&TOxaElement::MouseDown>, "E",
     "Runs the element's mouse-down event (`exMouseDown`)."},
    {"MsMove", OnElement<&TOxaElement::MouseMove>, "E",
     "Runs the element's mouse-move event (`exMouseMove`)."},
    {"Init", OnElement<&TOxaElement::InitPr>, "E",
     "Initialises the element again: runs its `exInit` as \"InitPr\", then Init on its children."},
    {"Show", OnElement<&TOxaElement::Show>, "E",
     "Runs the element's `exShow`, then Show on its children."},
    {"ToFront", FnToFront, "E",
     "Moves the element to the end of its parent's children: drawn last in its layer, hit first."},
    {"MoveTo", FnMoveTo, "E, X, Y", "Places the element at once at (X, Y) relative to its parent."},
    {"GetText", FnGetText, "Id",
     "The language text of `SECTION.KEY`, or of KEY in section Default."},
    {"GetIni", FnGetIni, "Section, Key, Default",
     "A value of the settings file, or Default when it has none."},
    {"SetIni", FnSetIni, "Section, Key, Value",
     "Writes a value into the settings file (saved at once)."},
    {"DelFile", FnDelFile, "Name",
     "Deletes a file of the game folder; a missing file is ignored, a name with `..` deletes "
     "nothing."},
    {"ExitGame", FnExitGame, "", "Ends the game at the next tick (the root's `exExit` runs)."},
    {"TimerReset", FnTimerReset, "",
     "Restarts the tick clock, so that time spent in a long script is not caught up with a burst "
     "of ticks."},
};

}  // namespace

void RegisterSceneFunctions(TPasCalc& calc) { RegisterTable(calc, kSceneFunctions); }

// The same table that RegisterSceneFunctions installs is returned here with its group title, so
// registration and help text list the same functions.
FunctionGroup SceneFunctionGroup() {
  return {"Elements, settings and the game", kSceneFunctions};
}

}  // namespace oxa
