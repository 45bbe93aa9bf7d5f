// Script functions that save and load the game state.
#include "library/function_groups.h"
#include "library/scene_args.h"
#include "library/scene_functions.h"
#include "scene/state_io.h"
#include "script/function_table.h"

namespace oxa {

namespace {

// Acts on the root of the running hook; outside a hook the call succeeds and does nothing.
bool FnSaveState(TPasCalc& c, TVarList&, TVar&) {
  if (TOxaDB* root = CurrentRoot(c)) SaveState(*root);
  return true;
}

// Has the same outside-hook behaviour as SaveState.
bool FnLoadState(TPasCalc& c, TVarList&, TVar&) {
  if (TOxaDB* root = CurrentRoot(c)) LoadState(*root);
  return true;
}

const FunctionEntry kStateFunctions[] = {
    {"SaveState", FnSaveState, "", "Saves the game state into the root's `FileRS`."},
    {"LoadState", FnLoadState, "", "Loads the game state from the root's `FileRS`."},
};

}  // namespace

// Installs the table below, the same one that StateFunctionGroup lists under its group title.
void RegisterStateFunctions(TPasCalc& calc) {
  RegisterTable(calc, kStateFunctions);
}

FunctionGroup StateFunctionGroup() {
  return {"Saved games", kStateFunctions};
}

}  // namespace oxa
