// SIGTERM and SIGINT close the player: the loop notices the request and closes as the
// window's close button does (the game's exExit runs); a loop that does not get round to it
// within the grace period (a script or a frame that does not return) is ended where it
// stands, though never in the middle of a file write.
#pragma once

namespace oxa {

inline constexpr unsigned kCloseGraceSeconds = 2;

// Installs the handlers for its lifetime (before SDL starts, so that SDL leaves these
// signals alone) and restores the previous ones after, with no alarm left pending.
class CloseSignals {
 public:
  CloseSignals();
  ~CloseSignals();
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;

  // The signal that asked to close, or 0.
  static int Received();
};

}  // namespace oxa
