#include "platform/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <optional>
#include <variant>

#include "platform/ascii_case.h"
#include "platform/draw_fx_blend.h"
#include "platform/letterbox.h"
#include "platform/pattern_cutting.h"
#include "platform/polygon_clip.h"
#include "platform/quad_shape.h"
#include "platform/right_angle_turn.h"

namespace oxa {
namespace {

Uint8 Alpha(Argb c) {
  return static_cast<Uint8>(c >> 24);
}
Uint8 Red(Argb c) {
  return static_cast<Uint8>(c >> 16);
}
Uint8 Green(Argb c) {
  return static_cast<Uint8>(c >> 8);
}
Uint8 Blue(Argb c) {
  return static_cast<Uint8>(c);
}

SDL_Color ToSdlColor(Argb c) {
  return SDL_Color{Red(c), Green(c), Blue(c), Alpha(c)};
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool IsWhole(float v) {
  return std::floor(v) == v;
}

// Coordinates, angles and scales beyond this draw nothing: SDL turns them
// into ints, where NaN and huge values are undefined.
constexpr float kLargestUsable = 1 << 24;
bool Usable(float v) {
  return std::isfinite(v) && std::abs(v) < kLargestUsable;
}

// Both kinds must draw into textures: the frame is one.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  constexpr Uint32 kTargets = SDL_RENDERER_TARGETTEXTURE;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | kTargets);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kTargets);
  return renderer;
}

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int w, int h)
    : renderer_(renderer),
      surface_(surface),
      window_(window),
      software_(IsSoftware(renderer)),
      width_(w),
      height_(h),
      clip_{0, 0, w, h} {}

SdlCanvas::~SdlCanvas() {
  // Textures first: destroying the renderer frees them behind our back.
  target_.reset();
  images_.clear();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlCanvas> SdlCanvas::CreateOffscreen(int w, int h) {
  if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) return nullptr;
  // The pixels are ours and left as the allocator gives them: SDL would zero
  // a surface it makes, and the Clear below fills them at once anyway.
  std::unique_ptr<Argb[]> pixels(new (std::nothrow) Argb[static_cast<size_t>(w) * h]);
  if (!pixels) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.get(), w, h, 32, w * static_cast<int>(sizeof(Argb)), SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<SdlCanvas> canvas(new SdlCanvas(renderer, surface, nullptr, w, h));
  canvas->surface_pixels_ = std::move(pixels);
  canvas->Clear(0);
  return canvas;
}

std::unique_ptr<SdlCanvas> SdlCanvas::CreateForWindow(SDL_Window* window, int w, int h) {
  if (!window || w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) return nullptr;
  SDL_Renderer* renderer = CreateWindowRenderer(window);
  if (!renderer) return nullptr;
  std::unique_ptr<SdlCanvas> canvas(new SdlCanvas(renderer, nullptr, window, w, h));
  if (!canvas->AttachFrame()) return nullptr;
  canvas->Clear(0);
  return canvas;
}

// Makes the frame texture and draws into it from now on.
bool SdlCanvas::AttachFrame() {
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                             height_);
  if (!frame_) return false;
  // The frame's alpha is whatever the blending left there; on screen it is
  // opaque.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  if (SDL_SetRenderTarget(renderer_, frame_) != 0) return false;
  ApplyClip();
  return true;
}

std::unique_ptr<SdlCanvas> CreateOffscreenCanvas(int w, int h) {
  return SdlCanvas::CreateOffscreen(w, h);
}

std::unique_ptr<SdlCanvas> CreateWindowCanvas(SDL_Window* window, int w, int h) {
  return SdlCanvas::CreateForWindow(window, w, h);
}

bool SdlCanvas::RecreateRenderer() {
  if (!window_) return false;
  shown_valid_ = false;
  // The frame's draws went to the old renderer's frame, which is gone.
  recording_ = false;
  recorded_.Reset();
  // A window takes one renderer at a time, and the old one owns our
  // textures: drop them, then the renderer, then start again.
  if (target_) EndImageTarget();
  for (auto& image : images_) {
    if (image) image->DropTextures();
  }
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = CreateWindowRenderer(window_);
  if (!renderer_) return false;
  software_ = IsSoftware(renderer_);
  if (!AttachFrame()) return false;
  Clear(0);
  RebuildTextures();
  return true;
}

// --- frame ---

void SdlCanvas::Clear(Argb colour) {
  // The key starts again, with the state that the draws to come depend on.
  frame_key_ = 0xCBF29CE484222325u;  // FNV-1a's offset basis
  frame_cleared_ = true;
  Note(kNoteClear, colour, clip_, antialias_);
  const draw::Clear clear{colour, clip_, antialias_};
  // A window's frame is kept as commands until it is presented (or its
  // pixels are needed sooner); a picture being drawn into is drawn at once.
  recorded_.Reset();
  recording_ = window_ != nullptr && renderer_ != nullptr && !target_;
  Submit(clear);
}

void SdlCanvas::Run(const draw::Clear& clear) {
  clip_ = clear.clip;
  antialias_ = clear.antialias;
  ApplyClip();
  if (!renderer_) return;
  // The frame is opaque; a clear colour's alpha has nothing to act on.
  SDL_SetRenderDrawColor(renderer_, Red(clear.colour), Green(clear.colour), Blue(clear.colour),
                         255);
  SDL_RenderClear(renderer_);
}

// Draws what was recorded of the frame and draws at once from now on.
void SdlCanvas::DrawRecorded() {
  if (!recording_) return;
  recording_ = false;
  ++drawn_frames_;
  // The commands replay the state changes made while recording, so the
  // state is that of now when they are done.
  for (const draw::Command& command : recorded_.Commands()) {
    std::visit([this](const auto& c) { Run(c); }, command);
  }
  recorded_.Reset();
}

Bitmap SdlCanvas::ReadFrame() {
  DrawRecorded();
  Bitmap frame;
  frame.width = width_;
  frame.height = height_;
  frame.pixels.assign(static_cast<size_t>(width_) * height_, 0);
  if (!renderer_) return frame;
  // The rectangle bounds what SDL may write into the buffer, whatever the
  // window's real size is.
  SDL_Rect all{0, 0, width_, height_};
  SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(),
                       width_ * static_cast<int>(sizeof(Argb)));
  for (Argb& pixel : frame.pixels) pixel |= 0xFF000000u;
  return frame;
}

void SdlCanvas::Present() {
  if (!window_ || !renderer_ || !frame_) return;
  if (SameAsShown()) {
    if (recording_) {
      // The frame texture already holds these pixels: nothing is drawn.
      // The renderer is given the clip the recorded frame ended with.
      recording_ = false;
      recorded_.Reset();
      ApplyClip();
      return;
    }
    // Drawn already (its pixels were read, or a picture changed on the
    // way): renderers queue draws until a present, and the queue must not
    // grow from frame to frame.
    SDL_RenderFlush(renderer_);
    return;
  }
  DrawRecorded();
  ShowFrame();
  ++presented_frames_;
  // Back to the frame; SDL forgets the clip whenever the target changes.
  SDL_SetRenderTarget(renderer_, frame_);
  ApplyClip();
}

// Arguments go into the key as their bytes, so they must have no padding.
static_assert(sizeof(PointF) == 2 * sizeof(float) && sizeof(RectF) == 4 * sizeof(float));
static_assert(sizeof(RectI) == 4 * sizeof(int));
static_assert(sizeof(RotatedSprite) == 4 * sizeof(float) + sizeof(int) + sizeof(Argb));

// FNV-1a over the bytes; only a window's frames are keyed.
void SdlCanvas::NoteBytes(const void* data, size_t size) {
  if (window_ == nullptr) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) frame_key_ = (frame_key_ ^ bytes[i]) * 0x100000001B3u;
}

// Closes the frame's key (with the window's size and the pictures' state)
// and answers whether it is the frame on screen; the next frame builds on
// this one unless it clears.
bool SdlCanvas::SameAsShown() {
  int out_w = 0, out_h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) shown_valid_ = false;
  Note(kNotePresent, out_w, out_h, pictures_generation_);
  const bool same = frame_cleared_ && shown_valid_ && frame_key_ == shown_key_;
  shown_key_ = frame_key_;
  shown_valid_ = frame_cleared_;
  frame_cleared_ = false;
  return same;
}

// Scales the frame into the window's current size with black bars around.
void SdlCanvas::ShowFrame() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int out_w = 0, out_h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) == 0) {
    const RectI box = LetterboxRect(out_w, out_h, width_, height_);
    const SDL_Rect target{box.x, box.y, box.w, box.h};
    // Smooth when the scale is not whole; exact at 1:1 either way.
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, frame_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

// --- state ---

void SdlCanvas::SetAntialias(bool on) {
  Note(kNoteAntialias, on);
  antialias_ = on;
  Submit(draw::Antialias{on});
}

void SdlCanvas::SetClipRect(RectI rect) {
  Note(kNoteClip, rect);
  clip_ = rect;
  Submit(draw::Clip{rect});
}

void SdlCanvas::Run(const draw::Clip& clip) {
  clip_ = clip.rect;
  ApplyClip();
}

void SdlCanvas::ApplyClip() {
  long long left = std::max<long long>(clip_.x, 0);
  long long top = std::max<long long>(clip_.y, 0);
  long long right = std::min<long long>(static_cast<long long>(clip_.x) + clip_.w, width_);
  long long bottom = std::min<long long>(static_cast<long long>(clip_.y) + clip_.h, height_);
  clip_empty_ = right <= left || bottom <= top;
  if (clip_empty_ || !renderer_) return;
  SDL_Rect visible{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)};
  SDL_RenderSetClipRect(renderer_, &visible);
}

// Sets the blend mode for the texture (or, without one, for the plain
// fills) and answers whether anything is to be drawn at all. `alpha` is the
// largest alpha of the draw's colour (its tint, for a texture).
bool SdlCanvas::PrepareDraw(DrawFx fx, SDL_Texture* texture, Uint8 alpha) {
  if (!renderer_ || clip_empty_) return false;
  BlendSpec spec = DecodeDrawFx(fx);
  if (alpha == 0 && KeepsFrameAtZeroAlpha(spec)) return false;
  if (texture) {
    SDL_SetTextureScaleMode(texture, antialias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  // Into an image only the predefined modes: their alpha parts build the
  // picture's coverage up, where the exact modes keep the frame's alpha.
  if (!software_ && !target_) {
    SDL_BlendMode exact = CustomBlendMode(spec);
    int failed = texture ? SDL_SetTextureBlendMode(texture, exact)
                         : SDL_SetRenderDrawBlendMode(renderer_, exact);
    if (failed == 0) return true;
  }
  PredefinedBlend nearest = NearestPredefinedBlend(spec);
  if (!nearest.draws) return false;
  if (texture) {
    SDL_SetTextureBlendMode(texture, nearest.mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, nearest.mode);
  }
  return true;
}

// --- primitives ---

void SdlCanvas::FillRect(int x, int y, int w, int h, Argb colour, DrawFx fx) {
  Note(kNoteFill, x, y, w, h, colour, fx);
  Submit(draw::Rect{x, y, w, h, colour, fx, false});
}

void SdlCanvas::FrameRect(int x, int y, int w, int h, Argb colour, DrawFx fx) {
  Note(kNoteFrame, x, y, w, h, colour, fx);
  Submit(draw::Rect{x, y, w, h, colour, fx, true});
}

// An outline is four strips that never overlap, so a blended one has even
// corners.
void SdlCanvas::Run(const draw::Rect& r) {
  const auto [x, y, w, h, colour, fx, outline] = r;
  if (w <= 0 || h <= 0 || !PrepareDraw(fx, nullptr, Alpha(colour))) return;
  SDL_SetRenderDrawColor(renderer_, Red(colour), Green(colour), Blue(colour), Alpha(colour));
  if (!outline) {
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  SDL_Rect strips[4];
  int count = 0;
  strips[count++] = {x, y, w, 1};
  if (h > 1) strips[count++] = {x, y + h - 1, w, 1};
  if (h > 2) {
    strips[count++] = {x, y + 1, 1, h - 2};
    if (w > 1) strips[count++] = {x + w - 1, y + 1, 1, h - 2};
  }
  SDL_RenderFillRects(renderer_, strips, count);
}

void SdlCanvas::FillTriangle(PointF a, PointF b, PointF c, Argb colour, DrawFx fx) {
  Note(kNoteTriangle, a, b, c, colour, fx);
  Submit(draw::Triangle{a, b, c, colour, fx});
}

void SdlCanvas::Run(const draw::Triangle& t) {
  const auto [a, b, c, colour, fx] = t;
  for (PointF p : {a, b, c}) {
    if (!Usable(p.x) || !Usable(p.y)) return;
  }
  if (!PrepareDraw(fx, nullptr, Alpha(colour))) return;
  SDL_Color tint = ToSdlColor(colour);
  SDL_Vertex vertices[3] = {
      {{a.x, a.y}, tint, {0, 0}}, {{b.x, b.y}, tint, {0, 0}}, {{c.x, c.y}, tint, {0, 0}}};
  SDL_RenderGeometry(renderer_, nullptr, vertices, 3, nullptr, 0);
}

void SdlCanvas::DrawPattern(ImageId image, float x, float y, int pattern, Argb colour, DrawFx fx) {
  Note(kNotePattern, image, x, y, pattern, colour, fx);
  Submit(draw::Pattern{image, x, y, pattern, colour, fx});
}

void SdlCanvas::Run(const draw::Pattern& p) {
  const auto [image, x, y, pattern, colour, fx] = p;
  const Image* entry = nullptr;
  SDL_Texture* texture = PatternTexture(image, pattern, &entry);
  if (!texture || !Usable(x) || !Usable(y) || !PrepareDraw(fx, texture, Alpha(colour))) return;
  SDL_SetTextureColorMod(texture, Red(colour), Green(colour), Blue(colour));
  SDL_SetTextureAlphaMod(texture, Alpha(colour));
  SDL_Rect source{0, 0, entry->pattern_w, entry->pattern_h};
  SDL_FRect target{x, y, static_cast<float>(entry->pattern_w),
                   static_cast<float>(entry->pattern_h)};
  SDL_RenderCopyF(renderer_, texture, &source, &target);
}

void SdlCanvas::DrawRotated(ImageId image, float cx, float cy, float angle, float scale,
                            int pattern, Argb colour, DrawFx fx) {
  Note(kNoteRotated, image, cx, cy, angle, scale, pattern, colour, fx);
  Submit(draw::Rotated{image, {cx, cy, angle, scale, pattern, colour}, fx});
}

void SdlCanvas::Run(const draw::Rotated& r) {
  const ImageId image = r.image;
  const DrawFx fx = r.fx;
  auto [cx, cy, angle, scale, pattern, colour] = r.sprite;
  const Image* entry = nullptr;
  SDL_Texture* texture = PatternTexture(image, pattern, &entry);
  if (!texture || scale == 0 || !Usable(scale) || !Usable(angle) || !Usable(cx) || !Usable(cy)) {
    return;
  }
  if (!PrepareDraw(fx, texture, Alpha(colour))) return;
  // A negative scale mirrors both axes, which is half a turn.
  double degrees = angle * kDegreesPerRadian;
  if (scale < 0) {
    scale = -scale;
    degrees += 180.0;
  }
  float w = entry->pattern_w * scale, h = entry->pattern_h * scale;
  CopyTurned(texture, *entry, pattern, SDL_Rect{0, 0, entry->pattern_w, entry->pattern_h},
             SDL_FRect{cx - w / 2, cy - h / 2, w, h}, degrees, colour);
}

void SdlCanvas::DrawQuad(ImageId image, const PointF corners[4], const Argb colours[4], int pattern,
                         RectF source, DrawFx fx) {
  Note(kNoteQuad, image, pattern, source, fx);
  NoteBytes(corners, 4 * sizeof corners[0]);
  NoteBytes(colours, 4 * sizeof colours[0]);
  draw::Quad quad{image, {}, {}, pattern, source, fx};
  std::copy(corners, corners + 4, quad.corners);
  std::copy(colours, colours + 4, quad.colours);
  Submit(quad);
}

void SdlCanvas::Run(const draw::Quad& q) {
  // Plain names rather than a structured binding: the lambdas below use
  // them, which clang before 16 does not allow for bindings.
  const PointF* corners = q.corners;
  const Argb* colours = q.colours;
  const ImageId image = q.image;
  const int pattern = q.pattern;
  const RectF source = q.source;
  const DrawFx fx = q.fx;
  const Image* entry = nullptr;
  SDL_Texture* texture = PatternTexture(image, pattern, &entry);
  if (!texture || !(source.w > 0) || !(source.h > 0)) return;
  // Only the pattern's own texture may be sampled.
  if (!(source.x >= 0) || !(source.y >= 0) || source.x + source.w > entry->texture_w ||
      source.y + source.h > entry->texture_h) {
    return;
  }
  for (int i = 0; i < 4; ++i) {
    if (!Usable(corners[i].x) || !Usable(corners[i].y)) return;
  }
  const Uint8 alpha = Alpha(
      *std::max_element(colours, colours + 4, [](Argb a, Argb b) { return Alpha(a) < Alpha(b); }));
  if (!PrepareDraw(fx, texture, alpha)) return;
  bool one_colour = std::all_of(colours + 1, colours + 4, [&](Argb c) { return c == colours[0]; });
  bool whole_source =
      IsWhole(source.x) && IsWhole(source.y) && IsWhole(source.w) && IsWhole(source.h);
  std::optional<TurnedRect> shape =
      one_colour && whole_source ? AsTurnedRect(corners) : std::nullopt;
  if (!shape) {
    DrawTexturedQuad(texture, *entry, corners, colours, source);
    return;
  }
  // Rectangles go through the copy calls, which honour the filtering mode
  // on every renderer (SDL's software triangles only sample the nearest
  // texel).
  SDL_Rect from{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w),
                static_cast<int>(source.h)};
  SDL_FRect to{shape->rect.x, shape->rect.y, shape->rect.w, shape->rect.h};
  double degrees = std::abs(shape->angle_degrees) < 1e-6 ? 0.0 : shape->angle_degrees;
  CopyTurned(texture, *entry, pattern, from, to, degrees, colours[0]);
}

// SDL's software renderer turns a copy through scratch surfaces the size
// of the whole target, unclipped: a particle scaled up a hundredfold costs
// half a second, and larger ones fail to allocate and vanish. Targets
// larger than the frame therefore go through the triangle call, which
// clips first (at the price of nearest sampling).
// Copies the whole texels of `source` that reach the frame to exactly where they fall, so the
// picture is the same as a full copy. A texel larger than the frame is one colour, so its
// target may be cut to the frame as well.
void SdlCanvas::CopyVisiblePart(SDL_Texture* texture, SDL_Rect source, SDL_FRect target) {
  const float frame_w = static_cast<float>(width_), frame_h = static_cast<float>(height_);
  const float left = std::max(target.x, 0.0f), right = std::min(target.x + target.w, frame_w);
  const float top = std::max(target.y, 0.0f), bottom = std::min(target.y + target.h, frame_h);
  if (!(left < right) || !(top < bottom) || source.w <= 0 || source.h <= 0) return;
  const float sx = target.w / source.w, sy = target.h / source.h;  // pixels per texel
  auto first = [](float from, float origin, float size, int count) {
    return std::clamp(static_cast<int>(std::floor((from - origin) / size)), 0, count - 1);
  };
  auto last = [](float to, float origin, float size, int count) {
    return std::clamp(static_cast<int>(std::ceil((to - origin) / size)), 1, count);
  };
  const int x0 = first(left, target.x, sx, source.w), x1 = last(right, target.x, sx, source.w);
  const int y0 = first(top, target.y, sy, source.h), y1 = last(bottom, target.y, sy, source.h);
  const float limit = 3.0f * std::max(frame_w, frame_h);
  if ((x1 - x0) * sx <= limit && (y1 - y0) * sy <= limit) {
    const SDL_Rect part{source.x + x0, source.y + y0, x1 - x0, y1 - y0};
    const SDL_FRect to{target.x + x0 * sx, target.y + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy};
    SDL_RenderCopyF(renderer_, texture, &part, &to);
    return;
  }
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const SDL_Rect texel{source.x + x, source.y + y, 1, 1};
      const float tx = target.x + x * sx, ty = target.y + y * sy;
      const float l = std::max(tx, left), r = std::min(tx + sx, right);
      const float t = std::max(ty, top), b = std::min(ty + sy, bottom);
      if (!(l < r) || !(t < b)) continue;
      const SDL_FRect to{l, t, r - l, b - t};
      SDL_RenderCopyF(renderer_, texture, &texel, &to);
    }
  }
}

void SdlCanvas::CopyTurned(SDL_Texture* texture, const Image& entry, int pattern, SDL_Rect source,
                           SDL_FRect target, double degrees, Argb colour) {
  // The software renderer scales a copy through a scratch surface of the target's size, turned
  // or not; past the frame's size only the visible part is copied (upright), or the quad path
  // draws the same picture without it (turned).
  const bool huge =
      software_ && (target.w > std::max(width_, height_) || target.h > std::max(width_, height_));
  if (huge && degrees == 0) {
    SDL_SetTextureColorMod(texture, Red(colour), Green(colour), Blue(colour));
    SDL_SetTextureAlphaMod(texture, Alpha(colour));
    CopyVisiblePart(texture, source, target);
    return;
  }
  if (huge) {
    double radians = degrees / kDegreesPerRadian;
    float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    float cx = target.x + target.w / 2, cy = target.y + target.h / 2;
    const float dx[4] = {-target.w / 2, target.w / 2, target.w / 2, -target.w / 2};
    const float dy[4] = {-target.h / 2, -target.h / 2, target.h / 2, target.h / 2};
    PointF corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i] = {cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c};
    const Argb colours[4] = {colour, colour, colour, colour};
    RectF from{static_cast<float>(source.x), static_cast<float>(source.y),
               static_cast<float>(source.w), static_cast<float>(source.h)};
    DrawTexturedQuad(texture, entry, corners, colours, from);
    return;
  }
  SDL_SetTextureColorMod(texture, Red(colour), Green(colour), Blue(colour));
  SDL_SetTextureAlphaMod(texture, Alpha(colour));
  if (degrees == 0) {
    SDL_RenderCopyF(renderer_, texture, &source, &target);
  } else if (!CopyQuarterTurned(texture, entry, pattern, source, target, degrees)) {
    SDL_RenderCopyExF(renderer_, texture, &source, &target, degrees, nullptr, SDL_FLIP_NONE);
  }
}

// The software renderer turns every copy through scratch surfaces the size of
// the target. An unscaled half turn, or quarter turn of a square, lands on
// exactly the pixels a straight copy of the picture turned once gives (SDL
// places other quarter-turned shapes by a rounding of their corners), so
// those are copied from a turned texture kept with the image. The texture
// takes over the tint, blending and filtering already set on the original.
bool SdlCanvas::CopyQuarterTurned(SDL_Texture* texture, const Image& entry, int pattern,
                                  SDL_Rect source, SDL_FRect target, double degrees) {
  if (!software_) return false;
  const std::optional<int> turns = QuarterTurns(degrees);
  if (!turns || target.w != source.w || target.h != source.h) return false;
  if (*turns != 2 && source.w != source.h) return false;
  SDL_Texture* turned = QuarterTurnedTexture(entry, pattern, *turns);
  if (!turned) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureScaleMode(texture, &scale);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureBlendMode(turned, blend);
  SDL_SetTextureScaleMode(turned, scale);
  SDL_SetTextureColorMod(turned, r, g, b);
  SDL_SetTextureAlphaMod(turned, a);
  const RectI from = TurnedSourceRect({source.x, source.y, source.w, source.h}, entry.texture_w,
                                      entry.texture_h, *turns);
  const SDL_Rect part{from.x, from.y, from.w, from.h};
  const SDL_FRect to{target.x, target.y, static_cast<float>(from.w), static_cast<float>(from.h)};
  return SDL_RenderCopyF(renderer_, turned, &part, &to) == 0;
}

SDL_Texture* SdlCanvas::QuarterTurnedTexture(const Image& entry, int pattern, int turns) const {
  if (pattern < 0 || static_cast<size_t>(pattern) >= entry.pixels.size()) return nullptr;
  entry.turned.resize(entry.pixels.size() * 3);
  TexturePtr& slot = entry.turned[static_cast<size_t>(pattern) * 3 + (turns - 1)];
  if (!slot) slot = MakeTexture(TurnBitmap(entry.pixels[pattern], turns));
  return slot.get();
}

void SdlCanvas::DrawTexturedQuad(SDL_Texture* texture, const Image& entry, const PointF corners[4],
                                 const Argb colours[4], RectF source) {
  // The vertex colours do the tinting here.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  float u0 = source.x / entry.texture_w, u1 = (source.x + source.w) / entry.texture_w;
  float v0 = source.y / entry.texture_h, v1 = (source.y + source.h) / entry.texture_h;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // The software renderer draws a textured triangle through a scratch surface as large as its
  // bounds, and every renderer's triangle set-up loses precision far off the frame; such quads
  // are cut down to the frame first. Upright one-colour ones are copied texel-exact instead,
  // since the software renderer rounds the texture coordinates of upright triangles to whole
  // texels.
  constexpr float kFarOff = 32768;
  const float fw = static_cast<float>(width_), fh = static_cast<float>(height_);
  const bool far_off = std::any_of(corners, corners + 4, [&](PointF p) {
    if (software_) return p.x < -fw || p.x > 2 * fw || p.y < -fh || p.y > 2 * fh;
    return std::abs(p.x) > kFarOff || std::abs(p.y) > kFarOff;
  });
  if (far_off) {
    const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                         corners[2].y == corners[3].y && corners[3].x == corners[0].x &&
                         corners[0].x < corners[1].x && corners[0].y < corners[3].y;
    const bool one_colour =
        std::all_of(colours + 1, colours + 4, [&](Argb c) { return c == colours[0]; });
    if (software_ && upright && one_colour && IsWhole(source.x) && IsWhole(source.y) &&
        IsWhole(source.w) && IsWhole(source.h)) {
      SDL_SetTextureColorMod(texture, Red(colours[0]), Green(colours[0]), Blue(colours[0]));
      SDL_SetTextureAlphaMod(texture, Alpha(colours[0]));
      const SDL_Rect from{static_cast<int>(source.x), static_cast<int>(source.y),
                          static_cast<int>(source.w), static_cast<int>(source.h)};
      CopyVisiblePart(texture, from,
                      SDL_FRect{corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                                corners[3].y - corners[0].y});
      return;
    }
    DrawClippedQuad(texture, corners, colours, uv);
    return;
  }
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = {{corners[i].x, corners[i].y}, ToSdlColor(colours[i]), uv[i]};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

// Only the part on the frame is handed to the renderer, as a fan of triangles.
void SdlCanvas::DrawClippedQuad(SDL_Texture* texture, const PointF corners[4],
                                const Argb colours[4], const SDL_FPoint uv[4]) {
  ClipVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i].x = corners[i].x;
    quad[i].y = corners[i].y;
    quad[i].u = uv[i].x;
    quad[i].v = uv[i].y;
    const Argb c = colours[i];
    quad[i].rgba[0] = Red(c), quad[i].rgba[1] = Green(c), quad[i].rgba[2] = Blue(c);
    quad[i].rgba[3] = Alpha(c);
  }
  ClipVertex clipped[kMaxClippedVertices];
  const RectF frame{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  const int n = ClipPolygonToRect(quad, 4, frame, clipped);
  if (n == 0) return;
  SDL_Vertex vertices[kMaxClippedVertices];
  int indices[3 * (kMaxClippedVertices - 2)];
  for (int i = 0; i < n; ++i) {
    const ClipVertex& p = clipped[i];
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    vertices[i] = {{p.x, p.y},
                   {channel(p.rgba[0]), channel(p.rgba[1]), channel(p.rgba[2]), channel(p.rgba[3])},
                   {p.u, p.v}};
  }
  for (int i = 0; i + 2 < n; ++i) {
    indices[3 * i] = 0, indices[3 * i + 1] = i + 1, indices[3 * i + 2] = i + 2;
  }
  SDL_RenderGeometry(renderer_, texture, vertices, n, indices, 3 * (n - 2));
}

void SdlCanvas::DrawRotatedBatch(ImageId image, std::span<const RotatedSprite> sprites, DrawFx fx) {
  Note(kNoteBatch, image, fx, sprites.size());
  NoteBytes(sprites.data(), sprites.size_bytes());
  if (recording_) {
    recorded_.AddBatch(image, fx, sprites);
    return;
  }
  DrawingNow();
  RunBatch(image, sprites, fx);
}

void SdlCanvas::Run(const draw::Batch& batch) {
  RunBatch(batch.image, recorded_.SpritesOf(batch), batch.fx);
}

void SdlCanvas::RunBatch(ImageId image, std::span<const RotatedSprite> sprites, DrawFx fx) {
  const Image* entry = Find(image);
  if (!entry) return;
  size_t start = 0;
  while (start < sprites.size()) {
    // Each pattern is a texture of its own, so a run of one pattern is the
    // most one call can take; order is kept for the blending.
    size_t end = start + 1;
    while (end < sprites.size() && sprites[end].pattern == sprites[start].pattern) ++end;
    DrawSpriteRun(*entry, sprites[start].pattern, sprites.subspan(start, end - start), fx);
    start = end;
  }
}

void SdlCanvas::DrawSpriteRun(const Image& entry, int pattern,
                              std::span<const RotatedSprite> sprites, DrawFx fx) {
  if (pattern < 0 || static_cast<size_t>(pattern) >= entry.textures.size()) return;
  SDL_Texture* texture = entry.textures[pattern].get();
  if (!texture || !PrepareDraw(fx, texture, 255)) return;
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const float half_w = entry.pattern_w / 2.0f, half_h = entry.pattern_h / 2.0f;
  const float u1 = static_cast<float>(entry.pattern_w) / entry.texture_w;
  const float v1 = static_cast<float>(entry.pattern_h) / entry.texture_h;
  // Room for every sprite up front; the buffer only ever grows.
  if (batch_vertices_.size() < sprites.size() * 4) batch_vertices_.resize(sprites.size() * 4);
  SDL_Vertex* out = batch_vertices_.data();
  // Sends what is gathered so far; the order of drawing is kept.
  auto flush = [&] {
    const size_t quads = static_cast<size_t>(out - batch_vertices_.data()) / 4;
    if (quads > 0) SendQuads(texture, quads);
    out = batch_vertices_.data();
  };
  const RectF whole{0, 0, static_cast<float>(entry.pattern_w), static_cast<float>(entry.pattern_h)};
  for (const RotatedSprite& s : sprites) {
    if (s.scale == 0 || !Usable(s.scale) || !Usable(s.angle) || !Usable(s.cx) || !Usable(s.cy)) {
      continue;
    }
    // The half-width and half-height vectors, turned clockwise (y points
    // down) and scaled; a negative scale mirrors both, which is half a turn.
    const float c = std::cos(s.angle) * s.scale, n = std::sin(s.angle) * s.scale;
    const float ax = half_w * c, ay = half_w * n;
    const float bx = -half_h * n, by = half_h * c;
    const float reach_x = std::abs(ax) + std::abs(bx), reach_y = std::abs(ay) + std::abs(by);
    if (!Usable(reach_x + std::abs(s.cx)) || !Usable(reach_y + std::abs(s.cy))) continue;
    const PointF corners[4] = {{s.cx - ax - bx, s.cy - ay - by},
                               {s.cx + ax - bx, s.cy + ay - by},
                               {s.cx + ax + bx, s.cy + ay + by},
                               {s.cx - ax + bx, s.cy - ay + by}};
    if (s.cx - reach_x < -width_ || s.cx + reach_x > 2.0f * width_ || s.cy - reach_y < -height_ ||
        s.cy + reach_y > 2.0f * height_) {
      // Reaching far off the frame: the single quad path clips it first.
      flush();
      const Argb colours[4] = {s.colour, s.colour, s.colour, s.colour};
      DrawTexturedQuad(texture, entry, corners, colours, whole);
      continue;
    }
    const SDL_Color tint = ToSdlColor(s.colour);
    const SDL_FPoint uv[4] = {{0, 0}, {u1, 0}, {u1, v1}, {0, v1}};
    for (int i = 0; i < 4; ++i) *out++ = {{corners[i].x, corners[i].y}, tint, uv[i]};
  }
  flush();
}

// The first `quads` quads of the scratch vertices in one call.
void SdlCanvas::SendQuads(SDL_Texture* texture, size_t quads) {
  // Quad k is the triangles (4k, 4k+1, 4k+2) and (4k, 4k+2, 4k+3); the list
  // only ever grows.
  for (size_t k = batch_indices_.size() / 6; k < quads; ++k) {
    const int first = static_cast<int>(4 * k);
    for (int offset : {0, 1, 2, 0, 2, 3}) batch_indices_.push_back(first + offset);
  }
  SDL_RenderGeometry(renderer_, texture, batch_vertices_.data(), static_cast<int>(quads * 4),
                     batch_indices_.data(), static_cast<int>(quads * 6));
}

// --- image list ---

const SdlCanvas::Image* SdlCanvas::Find(ImageId image) const {
  if (image < 0 || static_cast<size_t>(image) >= images_.size()) return nullptr;
  return images_[image].get();
}

SDL_Texture* SdlCanvas::PatternTexture(ImageId image, int pattern, const Image** entry) const {
  const Image* found = Find(image);
  if (!found || pattern < 0 || static_cast<size_t>(pattern) >= found->textures.size()) {
    return nullptr;
  }
  *entry = found;
  return found->textures[pattern].get();
}

SDL_Texture* SdlCanvas::NativeTexture(ImageId image, int pattern) const {
  const Image* entry = nullptr;
  return PatternTexture(image, pattern, &entry);
}

ImageId SdlCanvas::AddImage(const std::string& name) {
  auto image = std::make_unique<Image>();
  image->name = name;
  images_.push_back(std::move(image));
  return static_cast<ImageId>(images_.size() - 1);
}

ImageId SdlCanvas::FindImage(const std::string& name) const {
  for (size_t i = 0; i < images_.size(); ++i) {
    if (images_[i] && EqualsIgnoreCase(images_[i]->name, name)) {
      return static_cast<ImageId>(i);
    }
  }
  return kNoImage;
}

void SdlCanvas::RemoveImage(ImageId image) {
  PicturesChanged();
  if (Find(image)) images_[image].reset();
}

SdlCanvas::TexturePtr SdlCanvas::MakeTexture(const Bitmap& pixels) const {
  if (!renderer_) return nullptr;
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height));
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture.get(), nullptr, pixels.pixels.data(),
                        pixels.width * static_cast<int>(sizeof(Argb))) != 0) {
    return nullptr;
  }
  return texture;
}

bool SdlCanvas::MakeTextures(const std::vector<Bitmap>& pixels,
                             std::vector<TexturePtr>& out) const {
  std::vector<TexturePtr> made;
  made.reserve(pixels.size());
  for (const Bitmap& one : pixels) {
    made.push_back(MakeTexture(one));
    if (!made.back()) return false;
  }
  out = std::move(made);
  return true;
}

bool SdlCanvas::LoadImage(ImageId image, const Bitmap& bitmap, int pattern_w, int pattern_h,
                          int texture_w, int texture_h) {
  PicturesChanged();
  if (!Find(image)) return false;
  std::vector<Bitmap> pixels;
  if (!CutPatterns(bitmap, pattern_w, pattern_h, texture_w, texture_h, pixels)) return false;
  std::vector<TexturePtr> textures;
  if (!MakeTextures(pixels, textures)) return false;
  Image& entry = *images_[image];
  entry.pattern_w = pattern_w;
  entry.pattern_h = pattern_h;
  entry.texture_w = texture_w;
  entry.texture_h = texture_h;
  entry.pixels = std::move(pixels);
  entry.DropTextures();
  entry.textures = std::move(textures);
  return true;
}

int SdlCanvas::PatternWidth(ImageId image) const {
  const Image* entry = Find(image);
  return entry ? entry->pattern_w : 0;
}

int SdlCanvas::PatternHeight(ImageId image) const {
  const Image* entry = Find(image);
  return entry ? entry->pattern_h : 0;
}

// One pattern per texture.
int SdlCanvas::PatternCount(ImageId image) const {
  return TextureCount(image);
}

int SdlCanvas::TextureWidth(ImageId image) const {
  const Image* entry = Find(image);
  return entry ? entry->texture_w : 0;
}

int SdlCanvas::TextureHeight(ImageId image) const {
  const Image* entry = Find(image);
  return entry ? entry->texture_h : 0;
}

int SdlCanvas::TextureCount(ImageId image) const {
  const Image* entry = Find(image);
  return entry ? static_cast<int>(entry->pixels.size()) : 0;
}

Argb SdlCanvas::TexturePixel(ImageId image, int texture, int x, int y) const {
  const Image* entry = Find(image);
  if (!entry || texture < 0 || static_cast<size_t>(texture) >= entry->pixels.size()) return 0;
  const Bitmap& pixels = entry->pixels[texture];
  if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return 0;
  return pixels.At(x, y);
}

// An image whose textures cannot be remade keeps its pixels and draws
// nothing until a later rebuild succeeds.
void SdlCanvas::RebuildTextures() {
  PicturesChanged();
  for (auto& image : images_) {
    if (!image) continue;
    image->DropTextures();
    if (!MakeTextures(image->pixels, image->textures)) image->textures.clear();
  }
}

}  // namespace oxa
