// The 2D drawing surface every element draws through. One interface, two
// back ends: a window with a GPU renderer and an offscreen frame for
// --headless runs; both are the same SDL renderer code.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace oxa {

// 32-bit colour, alpha in the top byte (255 opaque), then red, green, blue.
using Argb = std::uint32_t;

// Draw effect: byte 0 source factor, byte 1 destination factor, byte 2
// operation. Factors 0..10: zero, one, src colour, inv src colour, src alpha,
// inv src alpha, dst alpha, inv dst alpha, dst colour, inv dst colour, src
// alpha saturated. Operations 0..4: add, reverse subtract, subtract, min, max.
using DrawFx = std::uint32_t;
inline constexpr DrawFx kFxCopy = 1;       // opaque copy
inline constexpr DrawFx kFxBlend = 0x504;  // alpha blending (1284)
inline constexpr DrawFx kFxAdd = 0x104;    // additive weighted by alpha (260)

struct PointF {
  float x = 0, y = 0;
};

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
};

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};

// One pattern centred at (cx, cy), turned by angle radians and scaled: the
// arguments of one DrawRotated call, for drawing many at once.
struct RotatedSprite {
  float cx = 0, cy = 0, angle = 0, scale = 0;
  int pattern = 0;
  Argb colour = 0;
};

// A 32-bit picture in memory, rows top-down, pixels Argb.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Argb> pixels;

  // A w x h picture of one colour.
  static Bitmap Filled(int w, int h, Argb colour) {
    return Bitmap{w, h, std::vector<Argb>(static_cast<size_t>(w) * h, colour)};
  }

  Argb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Argb& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Index into the canvas's image list; kNoImage when absent.
using ImageId = int;
inline constexpr ImageId kNoImage = -1;

class Canvas {
 public:
  virtual ~Canvas() = default;

  // --- frame ---
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Clear(Argb colour) = 0;
  // Copies the frame drawn so far (ARGB, alpha forced to 255).
  virtual Bitmap ReadFrame() = 0;
  // Shows the frame (window) or does nothing (offscreen).
  virtual void Present() = 0;

  // --- primitives ---
  virtual void FillRect(int x, int y, int w, int h, Argb colour, DrawFx fx) = 0;
  // One-pixel outline of the rectangle.
  virtual void FrameRect(int x, int y, int w, int h, Argb colour, DrawFx fx) = 0;
  virtual void FillTriangle(PointF a, PointF b, PointF c, Argb colour, DrawFx fx) = 0;
  // Pattern drawn at its own size with its top-left at (x, y).
  virtual void DrawPattern(ImageId image, float x, float y, int pattern, Argb colour,
                           DrawFx fx) = 0;
  // Pattern centred at (cx, cy), turned by angle radians and scaled.
  virtual void DrawRotated(ImageId image, float cx, float cy, float angle, float scale, int pattern,
                           Argb colour, DrawFx fx) = 0;
  // Source rectangle of the pattern (pattern pixels) mapped onto the quad
  // whose corners are top-left, top-right, bottom-right, bottom-left.
  virtual void DrawQuad(ImageId image, const PointF corners[4], const Argb colours[4], int pattern,
                        RectF source, DrawFx fx) = 0;
  // Many sprites of one image with one effect, drawn in order, as if by one
  // DrawRotated each. Back ends may hand them to the renderer together (and
  // then sample as their batched path does).
  virtual void DrawRotatedBatch(ImageId image, std::span<const RotatedSprite> sprites, DrawFx fx) {
    for (const RotatedSprite& s : sprites) {
      DrawRotated(image, s.cx, s.cy, s.angle, s.scale, s.pattern, s.colour, fx);
    }
  }

  // Bilinear filtering on, point sampling off.
  virtual void SetAntialias(bool on) = 0;
  virtual bool Antialias() const = 0;
  virtual RectI ClipRect() const = 0;
  virtual void SetClipRect(RectI rect) = 0;

  // --- image list ---
  virtual ImageId AddImage(const std::string& name) = 0;
  virtual ImageId FindImage(const std::string& name) const = 0;
  virtual void RemoveImage(ImageId image) = 0;
  // Cuts the bitmap into patterns of pattern_w x pattern_h, left to right
  // then top to bottom, each in its own texture of texture_w x texture_h
  // at the top-left, the spare columns and rows repeating the pattern's
  // last column and row. False when the textures cannot be made.
  virtual bool LoadImage(ImageId image, const Bitmap& bitmap, int pattern_w, int pattern_h,
                         int texture_w, int texture_h) = 0;
  virtual int PatternWidth(ImageId image) const = 0;
  virtual int PatternHeight(ImageId image) const = 0;
  virtual int PatternCount(ImageId image) const = 0;
  virtual int TextureWidth(ImageId image) const = 0;
  virtual int TextureHeight(ImageId image) const = 0;
  virtual int TextureCount(ImageId image) const = 0;
  // ARGB of a texture pixel, kept on the CPU side; 0 when out of range.
  virtual Argb TexturePixel(ImageId image, int texture, int x, int y) const = 0;
  // Recreates every texture from its CPU copy (after the renderer changed).
  virtual void RebuildTextures() = 0;

  // --- drawing into a picture ---
  // Sends the draws that follow into `image`, made one transparent w x h
  // pattern, in its own pixel coordinates, until EndImageTarget. False, with
  // nothing changed, when the back end cannot (callers then draw directly).
  virtual bool BeginImageTarget(ImageId image, int w, int h) {
    (void)image, (void)w, (void)h;
    return false;
  }
  // Back to the frame. The picture is kept so that one alpha-blended copy
  // of it (kFxBlend, white) puts what the alpha-blended draws made into it
  // would have put on the frame, within the blend's rounding.
  virtual void EndImageTarget() {}
};

}  // namespace oxa
