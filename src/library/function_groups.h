// The registered-function tables as the author's reference lists them, one group per table.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "script/function_table.h"

namespace oxa {

struct FunctionGroup {
  std::string_view title;
  std::span<const FunctionEntry> entries;
};

// Every table whose functions AllFunctionGroups registers, in the reference's order.
std::vector<FunctionGroup> DocumentedFunctionGroups();

// The tables, one per source file.
FunctionGroup TextFunctionGroup();
FunctionGroup FormatFunctionGroup();
FunctionGroup DateFunctionGroup();
FunctionGroup MathFunctionGroup();
FunctionGroup VariableFunctionGroup();
FunctionGroup SceneFunctionGroup();
FunctionGroup ScreenFunctionGroup();
FunctionGroup MediaFunctionGroup();
FunctionGroup StateFunctionGroup();
FunctionGroup StarFunctionGroup();
FunctionGroup ProgressFunctionGroup();
FunctionGroup PuzzleFunctionGroup();

}  // namespace oxa
