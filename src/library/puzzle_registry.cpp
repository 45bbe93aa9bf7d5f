// The script names of the puzzle routines.
#include "library/puzzle_functions.h"
#include "library/scene_args.h"
#include "script/function_table.h"

namespace oxa {

namespace {

// Every routine takes one element, answers true and sets no result.
template <void (*F)(TOxaElement*)>
bool OnElement(TPasCalc&, TVarList& p, TVar&) {
  F(ArgElement(p, 0));
  return true;
}

const FunctionEntry kPuzzleFunctions[] = {
    {"ZuvoLev6_1", OnElement<StepTileColumn>},
    {"PelkShar_1", OnElement<StepBallColumn>},
    {"ZuvoLev6_2", OnElement<MarkTileGroups>},
    {"ZuvoLev6_3", OnElement<DragInRoundTray>},
    {"ZuvoLev4In_3", OnElement<DragInOvalTray>},
    {"ZuvoLev6InLog", OnElement<StepDriftingRows>},
    {"ZuvoLev6InLogO", OnElement<StepEnteringTile>},
    {"ZuvoLev6Log_Rend", OnElement<DrawTenNodeGraph>},
    {"ZuvoLev6Log_Upd", OnElement<CheckTenNodeGraph>},
    {"ZuvoLev4InLog_Rend", OnElement<DrawNineNodeGraph>},
    {"ZuvoLev4InLog_Upd", OnElement<CheckNineNodeGraph>},
    {"ZuvoLev7Log", OnElement<StepTowerPuzzle>},
    {"ZuvoLev15Log", OnElement<StepReverseTowerPuzzle>},
    {"ZuvoLev12Log", OnElement<StepPipeBoard>},
};

}  // namespace

void RegisterPuzzleFunctions(TPasCalc& calc) {
  RegisterTable(calc, kPuzzleFunctions);
}

}  // namespace oxa
