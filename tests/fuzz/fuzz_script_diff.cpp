// libFuzzer entry: the executable form and the text walker must agree on every input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/script_diff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static oxa::test::ScriptDiff* diff = [] {
    oxa::SetMaxStringLength(4096);
    return new oxa::test::ScriptDiff();
  }();
  std::string source(reinterpret_cast<const char*>(data), size);
  std::string difference = diff->Compare(source);
  if (!difference.empty()) {
    std::fprintf(stderr, "interpreters disagree:\n%s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
