// A real offscreen canvas that also writes down every rotated drawing (one
// entry per sprite, single or batched) and how many batches came, so tests
// can check what particles hand the renderer.
#pragma once

#include <memory>
#include <vector>

#include "platform/sdl_canvas.h"

namespace oxa::testing {

// One entry per drawn sprite: a single DrawRotated adds one, and a batch adds one per sprite, all
// carrying the batch's image and fx.
struct RotatedCall {
  ImageId image;
  float cx, cy, angle, scale;
  int pattern;
  Argb colour;
  DrawFx fx;
};

// Every call is forwarded to the offscreen canvas in inner_. Only DrawRotated and DrawRotatedBatch
// also record what they were given, so the other drawings still reach the frame but leave no trace
// in `rotated`.
class RecordingCanvas : public Canvas {
 public:
  // inner_ is null when CreateOffscreenCanvas fails, and every forwarding method dereferences it,
  // so tests check Ready before any other call.
  RecordingCanvas() : inner_(CreateOffscreenCanvas()) {}
  bool Ready() const { return inner_ != nullptr; }

  // Entries are appended in call order and the class never clears them, so a test that draws
  // several frames sees them all, in sequence.
  std::vector<RotatedCall> rotated;
  // Counts DrawRotatedBatch calls, not sprites; an empty span still adds one here but nothing to
  // `rotated`.
  int batches = 0;

  // A texture of `patterns` frames of w x h, each filled with one colour.
  ImageId AddSolidImage(int w, int h, int patterns, Argb colour) {
    // Patterns sit side by side in one row. For example, w=3, h=2, patterns=4 gives a 12 x 2
    // picture cut into four 3 x 2 patterns.
    Bitmap b;
    b.width = w * patterns;
    b.height = h;
    b.pixels.assign(static_cast<size_t>(b.width) * h, colour);
    // Each call adds an image under the same name; the returned id is the only handle the caller
    // gets.
    const ImageId id = AddImage("particles.bmp");
    // Texture sides are the pattern sides rounded up to even: 3 x 2 becomes 4 x 2. LoadImage's
    // result is ignored, so the id comes back even if the load fails.
    inner_->LoadImage(id, b, w, h, w + (w % 2), h + (h % 2));
    return id;
  }

  int Width() const override { return inner_->Width(); }
  int Height() const override { return inner_->Height(); }
  void Clear(Argb colour) override { inner_->Clear(colour); }
  Bitmap ReadFrame() override { return inner_->ReadFrame(); }
  void Present() override { inner_->Present(); }
  void FillRect(int x, int y, int w, int h, Argb c, DrawFx fx) override {
    inner_->FillRect(x, y, w, h, c, fx);
  }
  void FrameRect(int x, int y, int w, int h, Argb c, DrawFx fx) override {
    inner_->FrameRect(x, y, w, h, c, fx);
  }
  void FillTriangle(PointF a, PointF b, PointF c, Argb colour, DrawFx fx) override {
    inner_->FillTriangle(a, b, c, colour, fx);
  }
  void DrawPattern(ImageId image, float x, float y, int pattern, Argb colour, DrawFx fx) override {
    inner_->DrawPattern(image, x, y, pattern, colour, fx);
  }
  void DrawRotated(ImageId image, float cx, float cy, float angle, float scale, int pattern,
                   Argb colour, DrawFx fx) override {
    // Recorded before forwarding, so even a call the canvas refuses to draw (NaN centre, unknown
    // pattern) still leaves an entry.
    rotated.push_back({image, cx, cy, angle, scale, pattern, colour, fx});
    inner_->DrawRotated(image, cx, cy, angle, scale, pattern, colour, fx);
  }
  void DrawRotatedBatch(ImageId image, std::span<const RotatedSprite> sprites, DrawFx fx) override {
    // Counted before the loop, so the batch count stays right even when the span is empty.
    ++batches;
    for (const RotatedSprite& s : sprites) {
      rotated.push_back({image, s.cx, s.cy, s.angle, s.scale, s.pattern, s.colour, fx});
    }
    inner_->DrawRotatedBatch(image, sprites, fx);
  }
  void DrawQuad(ImageId image, const PointF corners[4], const Argb colours[4], int pattern,
                RectF source, DrawFx fx) override {
    inner_->DrawQuad(image, corners, colours, pattern, source, fx);
  }
  void SetAntialias(bool on) override { inner_->SetAntialias(on); }
  bool Antialias() const override { return inner_->Antialias(); }
  RectI ClipRect() const override { return inner_->ClipRect(); }
  void SetClipRect(RectI rect) override { inner_->SetClipRect(rect); }
  ImageId AddImage(const std::string& name) override { return inner_->AddImage(name); }
  ImageId FindImage(const std::string& name) const override { return inner_->FindImage(name); }
  void RemoveImage(ImageId image) override { inner_->RemoveImage(image); }
  bool LoadImage(ImageId image, const Bitmap& bitmap, int pw, int ph, int tw, int th) override {
    return inner_->LoadImage(image, bitmap, pw, ph, tw, th);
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

 private:
  std::unique_ptr<SdlCanvas> inner_;
};

}  // namespace oxa::testing
