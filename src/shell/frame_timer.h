// The fixed-rate timer that drives frames and ticks: ticks accrue with the
// time that passed, at most 32 a frame, the fraction kept for the next one.
#pragma once

#include "platform/tick_rate.h"

namespace oxa {

inline constexpr double kMaxFramesPerSecond = 30;
inline constexpr int kMaxTicksPerFrame = 32;

class FrameTimer {
 public:
  bool enabled = false;

  // Drops accrued lag: long steps (loading) are not caught up in a burst.
  void Reset(double now_seconds) {
    last_ = now_seconds;
    lag_ = 0;
  }
  // Whole ticks due since the last call; more than the cap are dropped.
  int Accrue(double now_seconds) {
    lag_ += (now_seconds - last_) * kTicksPerSecond;
    last_ = now_seconds;
    if (lag_ < 0) lag_ = 0;
    int ticks = static_cast<int>(lag_);
    if (ticks > kMaxTicksPerFrame) {
      ticks = kMaxTicksPerFrame;
      lag_ = 0;
    } else {
      lag_ -= ticks;
    }
    return ticks;
  }

 private:
  double last_ = 0;
  double lag_ = 0;
};

}  // namespace oxa
