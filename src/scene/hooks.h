// Hook slots. The first twelve are shared by every element (in this order);
// the rest belong to one or two classes but live in the same array so that
// every hook property is set, prepared and saved the same way.
#pragma once

#include <array>
#include <string_view>

namespace oxa {

enum class Hook : int {
  kMouseMove,
  kInit,
  kMouseUp,
  kVarRS,
  kMouseOut,
  kMouseIn,
  kAfterLoad,
  kMouseDown,
  kUpdate,
  kProcess,
  kShow,
  kRender,
  kStart,
  kStop,
  kAnim,
  kLoadImProcess,
  kKeyDown,
  kExit,
  kCount
};

inline constexpr int kHookCount = static_cast<int>(Hook::kCount);

// Property name of each hook, e.g. "exMouseMove".
inline constexpr std::array<std::string_view, kHookCount> kHookNames = {
    "exMouseMove", "exInit",      "exMouseUp", "exVarRS",         "exMouseOut", "exMouseIn",
    "exAfterLoad", "exMouseDown", "exUpdate",  "exProcess",       "exShow",     "exRender",
    "exStart",     "exStop",      "exAnim",    "exLoadImProcess", "exKeyDown",  "exExit"};

}  // namespace oxa
