// A canvas that only remembers: loaded images with their sizes, and the
// quads drawn. Enough to check what the media code hands to the renderer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace oxa::testing {

// One record per image id. The sizes stay zero and loaded stays false until LoadImage succeeds,
// and the name survives that load.
struct FakeImage {
  std::string name;
  Bitmap bitmap;
  int pattern_w = 0, pattern_h = 0, texture_w = 0, texture_h = 0;
  bool loaded = false;
};

// One DrawQuad call, copied by value so the caller's corner and colour arrays may go away after
// the call.
struct QuadCall {
  ImageId image;
  PointF corners[4];
  Argb colours[4];
  int pattern;
  DrawFx fx;
};

class FakeCanvas : public Canvas {
 public:
  // Keyed by the id AddImage hands out; ordered, so scans run from the lowest id up.
  std::map<ImageId, FakeImage> images;
  std::vector<QuadCall> quads;
  // When set, every LoadImage fails and leaves the entry unloaded, for testing a canvas that
  // refuses pictures.
  bool refuse_loads = false;
  // Only ever counts up, so an id is not reused after RemoveImage.
  int next_id = 0;

  int Width() const override { return 1024; }
  int Height() const override { return 768; }
  void Clear(Argb) override {}
  Bitmap ReadFrame() override { return {}; }
  void Present() override {}
  void FillRect(int, int, int, int, Argb, DrawFx) override {}
  void FrameRect(int, int, int, int, Argb, DrawFx) override {}
  void FillTriangle(PointF, PointF, PointF, Argb, DrawFx) override {}
  void DrawPattern(ImageId, float, float, int, Argb, DrawFx) override {}
  void DrawRotated(ImageId, float, float, float, float, int, Argb, DrawFx) override {}
  // Records the four corners and colours with the pattern and effect; the RectF argument is not
  // kept.
  void DrawQuad(ImageId image, const PointF corners[4], const Argb colours[4], int pattern, RectF,
                DrawFx fx) override {
    QuadCall call{image,
                  {corners[0], corners[1], corners[2], corners[3]},
                  {colours[0], colours[1], colours[2], colours[3]},
                  pattern,
                  fx};
    quads.push_back(call);
  }
  void SetAntialias(bool) override {}
  bool Antialias() const override { return false; }
  RectI ClipRect() const override { return {0, 0, 1024, 768}; }
  void SetClipRect(RectI) override {}

  // Duplicate names are not checked, so FindImage then returns the lowest id holding that name.
  ImageId AddImage(const std::string& name) override {
    images[next_id].name = name;
    return next_id++;
  }
  // Linear scan; returns kNoImage when no entry has the name.
  ImageId FindImage(const std::string& name) const override {
    for (const auto& [id, image] : images)
      if (image.name == name) return id;
    return kNoImage;
  }
  void RemoveImage(ImageId image) override { images.erase(image); }
  // Replaces the whole record but keeps the name given at AddImage; an id never added fails
  // instead of being created.
  bool LoadImage(ImageId image, const Bitmap& bitmap, int pw, int ph, int tw, int th) override {
    if (refuse_loads || !images.count(image)) return false;
    images[image] = FakeImage{images[image].name, bitmap, pw, ph, tw, th, true};
    return true;
  }
  const FakeImage* Get(ImageId id) const {
    auto it = images.find(id);
    return it == images.end() ? nullptr : &it->second;
  }
  int PatternWidth(ImageId i) const override { return Get(i) ? Get(i)->pattern_w : 0; }
  int PatternHeight(ImageId i) const override { return Get(i) ? Get(i)->pattern_h : 0; }
  // Whole cells only: a 16 x 8 bitmap with 4 x 8 patterns gives (16/4)*(8/8) = 4. A zero pattern
  // size returns 0 before it can divide.
  int PatternCount(ImageId i) const override {
    const FakeImage* im = Get(i);
    if (!im || im->pattern_w == 0 || im->pattern_h == 0) return 0;
    return (im->bitmap.width / im->pattern_w) * (im->bitmap.height / im->pattern_h);
  }
  int TextureWidth(ImageId i) const override { return Get(i) ? Get(i)->texture_w : 0; }
  int TextureHeight(ImageId i) const override { return Get(i) ? Get(i)->texture_h : 0; }
  // Textures are counted like patterns, one per cell.
  int TextureCount(ImageId i) const override { return PatternCount(i); }
  Argb TexturePixel(ImageId, int, int, int) const override { return 0; }
  void RebuildTextures() override {}
};

}  // namespace oxa::testing
