// The script names of the puzzle routines.
#include "library/function_groups.h"
#include "library/puzzle_functions.h"
#include "library/scene_args.h"
#include "script/function_table.h"

namespace oxa {

namespace {

// Every routine takes one element, answers true and sets no result.
template <void (*F)(TOxaElement*)>
bool OnElement(TPasCalc& c, TVarList& p, TVar&) {
  // The template makes one wrapper per routine, so every table entry has the calculator's plain
  // function signature. Argument 0 is converted by ArgElement and passed on as it comes back.
  F(ArgElement(c, p, 0));
  // The routine returns nothing, so there is no outcome to inspect. The result variable is left
  // untouched.
  return true;
}

// Each entry holds the script name, its wrapper, the parameter's name and a description. This one
// array feeds both registration and the function group, so a line added here is callable from
// scripts and listed in the group at the same time.
const FunctionEntry kPuzzleFunctions[] = {
    {"ZuvoLev6_1", OnElement<StepTileColumn>, "Column",
     "One step of a falling tile column, with overlay fading."},
    {"PelkShar_1", OnElement<StepBallColumn>, "Column",
     "One step of a falling tile column (other constants, no overlays)."},
    {"ZuvoLev6_2", OnElement<MarkTileGroups>, "E",
     "Marks groups of three or more equal neighbouring tiles in the 9 x 9 grid beside E."},
    {"ZuvoLev6_3", OnElement<DragInRoundTray>, "Piece",
     "Drags a piece towards the mouse inside a round tray."},
    {"ZuvoLev4In_3", OnElement<DragInOvalTray>, "Piece",
     "Drags a piece towards the mouse inside an oval tray."},
    {"ZuvoLev6InLog", OnElement<StepDriftingRows>, "Board",
     "One step of drifting, wrapping and closing-up tile rows, with the win test."},
    {"ZuvoLev6InLogO", OnElement<StepEnteringTile>, "Tile",
     "One step of a tile sliding into its row and fading in."},
    {"ZuvoLev6Log_Rend", OnElement<DrawTenNodeGraph>, "Board",
     "Draws the 17 edges of the 10-node line puzzle, crossing edges in the second colour."},
    {"ZuvoLev6Log_Upd", OnElement<CheckTenNodeGraph>, "Board",
     "Sets the board's `WIN` to 1 when no edges of the 10-node puzzle cross, else 0."},
    {"ZuvoLev4InLog_Rend", OnElement<DrawNineNodeGraph>, "Board",
     "Draws the 16 edges of the 9-node line puzzle."},
    {"ZuvoLev4InLog_Upd", OnElement<CheckNineNodeGraph>, "Board",
     "Sets the board's `WIN` for the 9-node line puzzle."},
    {"ZuvoLev7Log", OnElement<StepTowerPuzzle>, "Controller",
     "One step of the tower puzzle: moves the carried disc, plays the landing sound, tests for the "
     "win."},
    {"ZuvoLev15Log", OnElement<StepReverseTowerPuzzle>, "Controller",
     "The tower puzzle with other constants and the reverse size rule."},
    {"ZuvoLev12Log", OnElement<StepPipeBoard>, "Board",
     "One step of the pipe puzzle: tile rotation, flow, overlay, exit, leak marker and win test."},
};

}  // namespace

// Every entry of the table becomes callable from scripts under its first field.
void RegisterPuzzleFunctions(TPasCalc& calc) {
  RegisterTable(calc, kPuzzleFunctions);
}

// Pairs the group's title with the same table used for registration, so the listing cannot drift
// from what is actually registered.
FunctionGroup PuzzleFunctionGroup() {
  return {"Puzzles (game-specific)", kPuzzleFunctions};
}

}  // namespace oxa
