// Script functions that act on elements and the game: events, positions,
// language texts, settings, files, the timer and quitting.
#include <filesystem>

#include "library/scene_args.h"
#include "library/scene_functions.h"
#include "platform/game_path.h"
#include "platform/ini_file.h"
#include "scene/scene_hooks.h"
#include "script/function_table.h"
#include "script/script_env.h"

namespace oxa {

TOxaDB* CurrentRoot() {
  TOxaElement* e = ElementOf(GetScriptEnv().current_element);
  return e ? e->Root() : nullptr;
}

namespace {

// Element functions ignore wrong counts and kinds and answer true.
template <void (TOxaElement::*Op)()>
bool OnElement(TPasCalc&, TVarList& p, TVar&) {
  if (TOxaElement* e = ArgElement(p, 0)) (e->*Op)();
  return true;
}

bool FnToFront(TPasCalc&, TVarList& p, TVar&) {
  if (TOxaElement* e = ArgElement(p, 0)) e->MoveToFront();
  return true;
}

bool FnMoveTo(TPasCalc& c, TVarList& p, TVar& r) {
  if (ArgCount(p) != 3 || Arg(p, 0).kind != ValueKind::kElementRef) return true;
  std::int32_t x, y;
  if (!ArgInteger(c, p, 1, x) || !ArgInteger(c, p, 2, y)) return false;
  r.value = Value::Byte(0);
  if (TOxaElement* e = ArgElement(p, 0)) e->SetPos(x, y);
  return true;
}

bool FnGetText(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1) return false;
  TOxaDB* root = CurrentRoot();
  r.value = Value::String(root ? root->LookupText(ArgText(p, 0)) : "");
  return true;
}

bool FnGetIni(TPasCalc&, TVarList& p, TVar& r) {
  TOxaDB* root = CurrentRoot();
  if (ArgCount(p) != 3 || !root || !root->Settings()) return false;
  r.value = Value::String(root->Settings()->ReadString(ArgText(p, 0), ArgText(p, 1), ArgText(p, 2)));
  return true;
}

bool FnSetIni(TPasCalc&, TVarList& p, TVar& r) {
  TOxaDB* root = CurrentRoot();
  if (ArgCount(p) != 3 || !root || !root->Settings()) return false;
  root->Settings()->WriteString(ArgText(p, 0), ArgText(p, 1), ArgText(p, 2));
  r.value = Value::Byte(0);
  return true;
}

bool FnDelFile(TPasCalc&, TVarList& p, TVar& r) {
  if (ArgCount(p) != 1 || Arg(p, 0).IsNumber()) return false;
  r.value = Value::Byte(0);
  TOxaDB* root = CurrentRoot();
  if (!root) return true;
  // Only files inside the game folder can be deleted.
  if (const auto path = SafeWritePath(root->game_folder_path, ArgText(p, 0))) {
    std::error_code ec;
    std::filesystem::remove(*path, ec);
  }
  return true;
}

bool FnExitGame(TPasCalc&, TVarList&, TVar&) {
  if (TOxaDB* root = CurrentRoot()) root->globals.quit_request = true;
  return true;
}

bool FnTimerReset(TPasCalc&, TVarList&, TVar&) {
  if (auto& reset = GlobalSceneHooks().reset_timer) reset();
  return true;
}

const FunctionEntry kSceneFunctions[] = {
    {"Update", OnElement<&TOxaElement::Update>},
    {"Process", OnElement<&TOxaElement::Process>},
    {"MsDown", OnElement<&TOxaElement::MouseDown>},
    {"MsMove", OnElement<&TOxaElement::MouseMove>},
    {"Init", OnElement<&TOxaElement::InitPr>},
    {"Show", OnElement<&TOxaElement::Show>},
    {"ToFront", FnToFront},
    {"MoveTo", FnMoveTo},
    {"GetText", FnGetText},
    {"GetIni", FnGetIni},
    {"SetIni", FnSetIni},
    {"DelFile", FnDelFile},
    {"ExitGame", FnExitGame},
    {"TimerReset", FnTimerReset},
};

}  // namespace

void RegisterSceneFunctions(TPasCalc& calc) { RegisterTable(calc, kSceneFunctions); }

}  // namespace oxa
