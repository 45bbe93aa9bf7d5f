// Scripted input for unattended runs: one event a line, "TICK VERB ARGS".
// Blank lines and lines starting with '#' are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

enum class EventVerb { kMove, kDown, kUp, kClick, kKey, kChar, kActivate, kShot, kQuit };

struct ScriptedEvent {
  std::int64_t tick = 0;  // delivered right before this tick (from 1)
  EventVerb verb = EventVerb::kQuit;
  int x = 0, y = 0;  // move, down, up, click
  int code = 0;      // key: virtual-key code; char: 0..255; activate: 0/1
  bool alt = false, ctrl = false, shift = false;
  std::string file;  // shot
  int line = 0;
};

// Parses the whole text; on the first bad line returns false with a message
// naming the line.
bool ParseEvents(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error);

}  // namespace oxa
