// libFuzzer entry: prepares and runs arbitrary bytes as a hook script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "library/core_functions.h"
#include "script/pas_calc.h"

namespace {

oxa::TPasCalc& Interpreter() {
  static oxa::TPasCalc* calc = [] {
    auto* c = new oxa::TPasCalc();
    oxa::RegisterCoreFunctions(*c);
    // Bounded work per input; the log folder does not exist, so error lines are dropped.
    c->SetStepLimit(20000);
    // Short strings too, or each of those steps could work on a 16 MB string.
    oxa::SetMaxStringLength(4096);
    c->State().game_folder = "/nonexistent-oxa-fuzz/";
    return c;
  }();
  return *calc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  oxa::TPasCalc& calc = Interpreter();
  std::string source(reinterpret_cast<const char*>(data), size);
  calc.Variables().Clear();
  std::string prepared = calc.Prepare(source);
  calc.Run(prepared);
  return 0;
}
