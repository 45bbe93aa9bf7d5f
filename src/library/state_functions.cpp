// Script functions that save and load the game state.
#include "library/scene_args.h"
#include "library/scene_functions.h"
#include "scene/state_io.h"
#include "script/function_table.h"

namespace oxa {

namespace {

bool FnSaveState(TPasCalc&, TVarList&, TVar&) {
  if (TOxaDB* root = CurrentRoot()) SaveState(*root);
  return true;
}

bool FnLoadState(TPasCalc&, TVarList&, TVar&) {
  if (TOxaDB* root = CurrentRoot()) LoadState(*root);
  return true;
}

const FunctionEntry kStateFunctions[] = {
    {"SaveState", FnSaveState},
    {"LoadState", FnLoadState},
};

}  // namespace

void RegisterStateFunctions(TPasCalc& calc) {
  RegisterTable(calc, kStateFunctions);
}

}  // namespace oxa
