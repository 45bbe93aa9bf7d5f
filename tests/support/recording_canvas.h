// A real offscreen canvas that also writes down what was asked of it: the
// quads, rotated sprites and rectangles with the filtering and clip in force
// at the time, and the image list with what each picture was loaded from.
// Tests check geometry from the records and pixels from the frame.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl_canvas.h"

namespace oxa::testing {

// A quad as the canvas records one, with the filtering in force.
struct QuadDraw : draw::Quad {
  bool antialias;
};

// One sprite, drawn alone or as part of a batch.
struct RotatedDraw {
  ImageId image;
  float cx, cy, angle, scale;
  int pattern;
  Argb colour;
  DrawFx fx;
  bool antialias;
};

struct RectDraw {
  int x, y, w, h;
  Argb colour;
  DrawFx fx;
  RectI clip;
};

// An entry of the image list: its name, and once loaded what it was cut from.
struct ListedImage {
  std::string name;
  Bitmap bitmap;
  int pattern_w = 0, pattern_h = 0, texture_w = 0, texture_h = 0;
  bool loaded = false;
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int w = 1024, int h = 768) : inner_(CreateOffscreenCanvas(w, h)) {}
  bool Ready() const { return inner_ != nullptr; }
  // Drops the draws recorded so far; the image list stays.
  void Forget() {
    quads.clear();
    rotated.clear();
    rects.clear();
    patterns = 0;
    batches = 0;
  }

  std::vector<QuadDraw> quads;
  std::vector<RotatedDraw> rotated;
  std::vector<RectDraw> rects;
  int patterns = 0;  // DrawPattern calls
  int batches = 0;   // DrawRotatedBatch calls
  int presents = 0;
  std::map<ImageId, ListedImage> images;
  // Every LoadImage fails, as a renderer out of texture memory would.
  bool refuse_loads = false;
  // Drawing into pictures only when asked for, so that texts draw their
  // glyphs straight onto the frame by default.
  bool pictures = false;

  const ListedImage* Get(ImageId id) const {
    auto it = images.find(id);
    return it == images.end() ? nullptr : &it->second;
  }

  // A texture of `patterns` frames of w x h, each filled with one colour.
  ImageId AddSolidImage(int w, int h, int frames, Argb colour) {
    const ImageId id = AddImage("particles.bmp");
    LoadImage(id, Bitmap::Filled(w * frames, h, colour), w, h, w + (w % 2), h + (h % 2));
    return id;
  }

  int Width() const override { return inner_->Width(); }
  int Height() const override { return inner_->Height(); }
  void Clear(Argb colour) override { inner_->Clear(colour); }
  Bitmap ReadFrame() override { return inner_->ReadFrame(); }
  void Present() override {
    ++presents;
    inner_->Present();
  }
  void FillRect(int x, int y, int w, int h, Argb colour, DrawFx fx) override {
    rects.push_back({x, y, w, h, colour, fx, inner_->ClipRect()});
    inner_->FillRect(x, y, w, h, colour, fx);
  }
  void FrameRect(int x, int y, int w, int h, Argb colour, DrawFx fx) override {
    inner_->FrameRect(x, y, w, h, colour, fx);
  }
  void FillTriangle(PointF a, PointF b, PointF c, Argb colour, DrawFx fx) override {
    inner_->FillTriangle(a, b, c, colour, fx);
  }
  void DrawPattern(ImageId image, float x, float y, int pattern, Argb colour, DrawFx fx) override {
    ++patterns;
    inner_->DrawPattern(image, x, y, pattern, colour, fx);
  }
  void DrawRotated(ImageId image, float cx, float cy, float angle, float scale, int pattern,
                   Argb colour, DrawFx fx) override {
    rotated.push_back({image, cx, cy, angle, scale, pattern, colour, fx, inner_->Antialias()});
    inner_->DrawRotated(image, cx, cy, angle, scale, pattern, colour, fx);
  }
  void DrawRotatedBatch(ImageId image, std::span<const RotatedSprite> sprites, DrawFx fx) override {
    ++batches;
    for (const RotatedSprite& s : sprites) {
      rotated.push_back(
          {image, s.cx, s.cy, s.angle, s.scale, s.pattern, s.colour, fx, inner_->Antialias()});
    }
    inner_->DrawRotatedBatch(image, sprites, fx);
  }
  void DrawQuad(ImageId image, const PointF corners[4], const Argb colours[4], int pattern,
                RectF source, DrawFx fx) override {
    quads.push_back({{image,
                      {corners[0], corners[1], corners[2], corners[3]},
                      {colours[0], colours[1], colours[2], colours[3]},
                      pattern,
                      source,
                      fx},
                     inner_->Antialias()});
    inner_->DrawQuad(image, corners, colours, pattern, source, fx);
  }
  void SetAntialias(bool on) override { inner_->SetAntialias(on); }
  bool Antialias() const override { return inner_->Antialias(); }
  RectI ClipRect() const override { return inner_->ClipRect(); }
  void SetClipRect(RectI rect) override { inner_->SetClipRect(rect); }

  ImageId AddImage(const std::string& name) override {
    const ImageId id = inner_->AddImage(name);
    images[id].name = name;
    return id;
  }
  ImageId FindImage(const std::string& name) const override { return inner_->FindImage(name); }
  void RemoveImage(ImageId image) override {
    images.erase(image);
    inner_->RemoveImage(image);
  }
  bool LoadImage(ImageId image, const Bitmap& bitmap, int pattern_w, int pattern_h, int texture_w,
                 int texture_h) override {
    if (refuse_loads) return false;
    if (!inner_->LoadImage(image, bitmap, pattern_w, pattern_h, texture_w, texture_h)) return false;
    images[image] = {images[image].name, bitmap, pattern_w, pattern_h, texture_w, texture_h, true};
    return true;
  }
  int PatternWidth(ImageId image) const override { return inner_->PatternWidth(image); }
  int PatternHeight(ImageId image) const override { return inner_->PatternHeight(image); }
  int PatternCount(ImageId image) const override { return inner_->PatternCount(image); }
  int TextureWidth(ImageId image) const override { return inner_->TextureWidth(image); }
  int TextureHeight(ImageId image) const override { return inner_->TextureHeight(image); }
  int TextureCount(ImageId image) const override { return inner_->TextureCount(image); }
  Argb TexturePixel(ImageId image, int texture, int x, int y) const override {
    return inner_->TexturePixel(image, texture, x, y);
  }
  void RebuildTextures() override { inner_->RebuildTextures(); }
  bool BeginImageTarget(ImageId image, int w, int h) override {
    return pictures && inner_->BeginImageTarget(image, w, h);
  }
  void EndImageTarget() override { inner_->EndImageTarget(); }

 private:
  std::unique_ptr<SdlCanvas> inner_;
};

}  // namespace oxa::testing
