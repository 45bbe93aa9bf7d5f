#pragma once
// The core script functions: text, numbers, dates and times, variables by name.

namespace oxa {

class TPasCalc;

void RegisterCoreFunctions(TPasCalc& calc);

// The groups, one per source file.
void RegisterCoreTextFunctions(TPasCalc& calc);
void RegisterCoreFormatFunctions(TPasCalc& calc);
void RegisterCoreDateFunctions(TPasCalc& calc);
void RegisterCoreMathFunctions(TPasCalc& calc);
void RegisterCoreVariableFunctions(TPasCalc& calc);

}  // namespace oxa
