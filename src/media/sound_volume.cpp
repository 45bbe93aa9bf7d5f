/*
 * Integer volume conversions and a rounding helper, each clamping or saturating out-of-range
 * input.
 */
#include "media/sound_volume.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace oxa {

int ToMixerVolume(int percent) {
  const int clamped = std::clamp(percent, 0, 100);
  // Adding 50 before dividing rounds to nearest: 1% gives (128+50)/100 = 1, 50% gives 6450/100 =
  // 64, and 100% gives 128.
  return (clamped * kMixerMaxVolume + 50) / 100;
}

int SamplePlaybackVolume(int soundVolume, int percent) {
  // 64-bit so that odd ini values cannot overflow; the result is clamped later.
  const long long product = static_cast<long long>(soundVolume) * percent / 100;
  return static_cast<int>(std::clamp<long long>(product, INT_MIN, INT_MAX));
}

int RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // The limits are checked before flooring so that the final cast to int stays defined.
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = floor;
  if (fraction > 0.5) {
    rounded = floor + 1;
  } else if (fraction == 0.5 && std::fmod(floor, 2.0) != 0) {
    rounded = floor + 1;
  }
  return static_cast<int>(rounded);
}

}  // namespace oxa
