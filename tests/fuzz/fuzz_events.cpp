// Events files: parsing must never crash, whatever the bytes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/events_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::vector<oxa::ScriptedEvent> events;
  std::string error;
  oxa::ParseEvents(std::string_view(reinterpret_cast<const char*>(data), size), events, error);
  return 0;
}
