// An offscreen canvas that also remembers what was asked of it: the quads,
// rotated patterns and rectangles with the filtering and clip in force at
// the time. Pixels and geometry can both be checked.
#pragma once

#include <memory>
#include <vector>

#include "platform/sdl_canvas.h"

namespace oxa::testing {

// One DrawQuad call as recorded. Only the first of the four corner colours is kept, and antialias
// is the canvas setting at the moment of the call.
struct QuadDraw {
  ImageId image;
  PointF corners[4];
  Argb colour;
  int pattern;
  RectF source;
  DrawFx fx;
  bool antialias;
};

// One DrawRotated call, with antialias read from the inner canvas when the call is made.
struct RotatedDraw {
  ImageId image;
  float cx, cy, angle, scale;
  int pattern;
  Argb colour;
  DrawFx fx;
  bool antialias;
};

// One FillRect call, together with the clip rectangle that was in force when it was issued.
struct RectDraw {
  int x, y, w, h;
  Argb colour;
  DrawFx fx;
  RectI clip;
};

// Forwards the drawing and image calls to an offscreen SdlCanvas while recording quads, rotated
// draws and filled rectangles in the public vectors and counting pattern draws and presents.
// FrameRect and FillTriangle are drawn but not recorded, so only the pixels show them.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int w, int h) : inner_(CreateOffscreenCanvas(w, h)) {}
  // Creating the inner canvas can fail, and the other methods dereference inner_ without checking,
  // so tests check Ok() before drawing.
  bool Ok() const { return inner_ != nullptr; }
  // Clears the recorded draws and the pattern count between checks; presents is not reset here.
  void Forget() {
    quads.clear();
    rotated.clear();
    rects.clear();
    patterns = 0;
  }

  std::vector<QuadDraw> quads;
  std::vector<RotatedDraw> rotated;
  std::vector<RectDraw> rects;
  int patterns = 0;
  int presents = 0;

  int Width() const override { return inner_->Width(); }
  int Height() const override { return inner_->Height(); }
  void Clear(Argb colour) override { inner_->Clear(colour); }
  Bitmap ReadFrame() override { return inner_->ReadFrame(); }
  // Presents are only counted; the inner canvas is never asked to present.
  void Present() override { ++presents; }
  void FillRect(int x, int y, int w, int h, Argb colour, DrawFx fx) override {
    // The clip is read before the fill is forwarded, so the record holds the clip that applied to
    // this fill.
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
  void DrawQuad(ImageId image, const PointF corners[4], const Argb colours[4], int pattern,
                RectF source, DrawFx fx) override {
    quads.push_back({image,
                     {corners[0], corners[1], corners[2], corners[3]},
                     colours[0],
                     pattern,
                     source,
                     fx,
                     inner_->Antialias()});
    inner_->DrawQuad(image, corners, colours, pattern, source, fx);
  }
  void SetAntialias(bool on) override { inner_->SetAntialias(on); }
  bool Antialias() const override { return inner_->Antialias(); }
  RectI ClipRect() const override { return inner_->ClipRect(); }
  void SetClipRect(RectI rect) override { inner_->SetClipRect(rect); }
  ImageId AddImage(const std::string& name) override { return inner_->AddImage(name); }
  ImageId FindImage(const std::string& name) const override { return inner_->FindImage(name); }
  void RemoveImage(ImageId image) override { inner_->RemoveImage(image); }
  bool LoadImage(ImageId image, const Bitmap& bitmap, int pattern_w, int pattern_h, int texture_w,
                 int texture_h) override {
    return inner_->LoadImage(image, bitmap, pattern_w, pattern_h, texture_w, texture_h);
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
  // Drawing into pictures only when asked for, so that texts draw their
  // glyphs here by default.
  bool pictures = false;
  // Because && stops at false, with pictures false the inner canvas is never asked to begin a
  // target and the call reports failure.
  bool BeginImageTarget(ImageId image, int w, int h) override {
    return pictures && inner_->BeginImageTarget(image, w, h);
  }
  void EndImageTarget() override { inner_->EndImageTarget(); }

 private:
  // Owned by this canvas; it is null when offscreen creation failed.
  std::unique_ptr<SdlCanvas> inner_;
};

}  // namespace oxa::testing
