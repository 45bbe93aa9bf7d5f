// The draws of one frame as plain commands. A window canvas keeps them
// until the frame is presented: a frame with the same draws as the one on
// screen is then never drawn at all, which on a software GL driver is most
// of an idle window's cost.
#pragma once

#include <cstddef>
#include <span>
#include <variant>
#include <vector>

#include "platform/canvas.h"

namespace oxa::draw {

// Starts the frame, with the state the draws that follow begin from.
struct Clear {
  Argb colour;
  RectI clip;
  bool antialias;
};
struct Rect {
  int x, y, w, h;
  Argb colour;
  DrawFx fx;
  bool outline;  // FrameRect rather than FillRect
};
struct Triangle {
  PointF a, b, c;
  Argb colour;
  DrawFx fx;
};
struct Pattern {
  ImageId image;
  float x, y;
  int pattern;
  Argb colour;
  DrawFx fx;
};
struct Rotated {
  ImageId image;
  RotatedSprite sprite;
  DrawFx fx;
};
struct Quad {
  ImageId image;
  PointF corners[4];
  Argb colours[4];
  int pattern;
  RectF source;
  DrawFx fx;
};
// Sprites [first, first + count) of the list's sprite store.
struct Batch {
  ImageId image;
  DrawFx fx;
  std::size_t first, count;
};
struct Clip {
  RectI rect;
};
struct Antialias {
  bool on;
};

using Command = std::variant<Clear, Rect, Triangle, Pattern, Rotated, Quad, Batch, Clip, Antialias>;

// Keeps its storage between frames, so that recording a frame allocates
// nothing once the largest frame has been seen.
class List {
 public:
  void Reset() {
    commands_.clear();
    sprites_.clear();
  }
  void Add(const Command& command) { commands_.push_back(command); }
  void AddBatch(ImageId image, DrawFx fx, std::span<const RotatedSprite> sprites) {
    commands_.push_back(Batch{image, fx, sprites_.size(), sprites.size()});
    sprites_.insert(sprites_.end(), sprites.begin(), sprites.end());
  }
  const std::vector<Command>& Commands() const { return commands_; }
  std::span<const RotatedSprite> SpritesOf(const Batch& batch) const {
    return std::span<const RotatedSprite>(sprites_).subspan(batch.first, batch.count);
  }

 private:
  std::vector<Command> commands_;
  std::vector<RotatedSprite> sprites_;
};

}  // namespace oxa::draw
