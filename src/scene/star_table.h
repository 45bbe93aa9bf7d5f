// The star field: a fixed pool of small rotating sprites cut from the
// particle picture. Stars move and shrink by fixed steps every tick and
// free their slot once their scale reaches zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/random_generator.h"

namespace oxa {

// One slot of the pool; free while `active` is false.
struct Star {
  std::int32_t pattern = 0;
  std::int32_t layer = 0;
  DrawFx draw_fx = 0;
  bool active = false;
  Argb colour = 0;
  double angle = 0;  // degrees
  double x = 0, y = 0;
  double scale = 0;
  double angle_step = 0;  // per tick
  double scale_step = 0;
  double x_step = 0, y_step = 0;
};

// Everything a new star takes except its colour.
struct StarSpec {
  std::int32_t pattern = 0;
  DrawFx draw_fx = kFxAdd;
  std::int32_t layer = 1000;
  double angle = 0;
  double x = 0, y = 0;
  double scale = 0;
  double angle_step = 0;
  double scale_step = 0;
  double x_step = 0, y_step = 0;
};

class StarTable {
 public:
  static constexpr int kSlotCount = 5001;
  // Layer drawn by the shell after every element layer.
  static constexpr int kTopLayer = 1000;

  StarTable() : slots_(kSlotCount) {}

  // Takes the lowest free slot; the star is dropped when every slot is
  // active. Colour: empty text = a random colour, a number as StrToInt
  // reads it, anything else keeps the slot's previous colour. Answers the
  // slot used, or -1. A random colour is drawn from `random`, the game's.
  int Place(const StarSpec& spec, const std::string& colour_text, RandomGenerator& random);
  // One tick: every active star turns, moves and shrinks by its steps.
  void Update();
  // Every active star of `layer`, in slot order, with the particle picture.
  void Draw(Canvas& canvas, ImageId texture, int layer) const;
  // Frees every slot.
  void Clear();

  const Star& Slot(int index) const { return slots_[static_cast<size_t>(index)]; }
  int ActiveCount() const { return active_count_; }
  // Stars placed so far; tells the frame that the layers in use may have changed.
  std::uint64_t PlacedCount() const { return placed_count_; }

 private:
  // Sized once; ticks and frames only walk it.
  std::vector<Star> slots_;
  int active_count_ = 0;
  std::uint64_t placed_count_ = 0;
};

}  // namespace oxa
