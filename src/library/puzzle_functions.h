// Game-specific routines that scripts call once per tick or per frame:
// progress counters and the logic of the mini-game puzzles. Each takes the
// element the script passes and does nothing when it is missing, of the
// wrong class or laid out in a way the routine does not support.
#pragma once

namespace oxa {

class TPasCalc;
class TOxaElement;

void RegisterProgressFunctions(TPasCalc& calc);
void RegisterPuzzleFunctions(TPasCalc& calc);

// Progress counters (level screen / progress-bar image).
void PrepareLevelProgress(TOxaElement* screen);  // ZuvoLevProg
void UpdateLevelProgress(TOxaElement* bar);      // ZuvoGIProg
void UpdateMapProgress(TOxaElement* bar);        // ZuvoMapProg

// Tile and drag puzzles.
void StepTileColumn(TOxaElement* column);   // ZuvoLev6_1
void StepBallColumn(TOxaElement* column);   // PelkShar_1
void MarkTileGroups(TOxaElement* element);  // ZuvoLev6_2
void DragInRoundTray(TOxaElement* piece);   // ZuvoLev6_3
void DragInOvalTray(TOxaElement* piece);    // ZuvoLev4In_3
void StepDriftingRows(TOxaElement* board);  // ZuvoLev6InLog
void StepEnteringTile(TOxaElement* tile);   // ZuvoLev6InLogO

// Line, tower and pipe puzzles.
void DrawTenNodeGraph(TOxaElement* board);             // ZuvoLev6Log_Rend
void CheckTenNodeGraph(TOxaElement* board);            // ZuvoLev6Log_Upd
void DrawNineNodeGraph(TOxaElement* board);            // ZuvoLev4InLog_Rend
void CheckNineNodeGraph(TOxaElement* board);           // ZuvoLev4InLog_Upd
void StepTowerPuzzle(TOxaElement* controller);         // ZuvoLev7Log
void StepReverseTowerPuzzle(TOxaElement* controller);  // ZuvoLev15Log
void StepPipeBoard(TOxaElement* board);                // ZuvoLev12Log

}  // namespace oxa
