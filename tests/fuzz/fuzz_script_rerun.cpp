// libFuzzer entry: a script run again from its cached form must do what its first run did.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/script_rerun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static oxa::test::ScriptRerun* rerun = [] {
    oxa::SetMaxStringLength(4096);
    return new oxa::test::ScriptRerun();
  }();
  std::string source(reinterpret_cast<const char*>(data), size);
  std::string difference = rerun->Compare(source);
  if (!difference.empty()) {
    std::fprintf(stderr, "the runs disagree:\n%s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
