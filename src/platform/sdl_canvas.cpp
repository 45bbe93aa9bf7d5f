#include "platform/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/draw_fx_blend.h"
#include "platform/pattern_cutting.h"
#include "platform/quad_shape.h"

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

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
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

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, int w, int h) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer) SDL_RenderSetLogicalSize(renderer, w, h);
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
  images_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlCanvas> SdlCanvas::CreateOffscreen(int w, int h) {
  if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<SdlCanvas> canvas(new SdlCanvas(renderer, surface, nullptr, w, h));
  canvas->Clear(0);
  return canvas;
}

std::unique_ptr<SdlCanvas> SdlCanvas::CreateForWindow(SDL_Window* window, int w, int h) {
  if (!window || w <= 0 || h <= 0) return nullptr;
  SDL_Renderer* renderer = CreateWindowRenderer(window, w, h);
  if (!renderer) return nullptr;
  return std::unique_ptr<SdlCanvas>(new SdlCanvas(renderer, nullptr, window, w, h));
}

std::unique_ptr<SdlCanvas> CreateOffscreenCanvas(int w, int h) {
  return SdlCanvas::CreateOffscreen(w, h);
}

std::unique_ptr<SdlCanvas> CreateWindowCanvas(SDL_Window* window, int w, int h) {
  return SdlCanvas::CreateForWindow(window, w, h);
}

bool SdlCanvas::RecreateRenderer() {
  if (!window_) return false;
  // A window takes one renderer at a time, and the old one owns our
  // textures: drop them, then the renderer, then start again.
  for (auto& image : images_) {
    if (image) image->textures.clear();
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = CreateWindowRenderer(window_, width_, height_);
  if (!renderer_) return false;
  software_ = IsSoftware(renderer_);
  ApplyClip();
  RebuildTextures();
  return true;
}

// --- frame ---

void SdlCanvas::Clear(Argb colour) {
  if (!renderer_) return;
  // The frame is opaque; a clear colour's alpha has nothing to act on.
  SDL_SetRenderDrawColor(renderer_, Red(colour), Green(colour), Blue(colour), 255);
  SDL_RenderClear(renderer_);
}

Bitmap SdlCanvas::ReadFrame() {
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
  if (window_ && renderer_) SDL_RenderPresent(renderer_);
}

// --- state ---

void SdlCanvas::SetClipRect(RectI rect) {
  clip_ = rect;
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
// fills) and answers whether anything is to be drawn at all.
bool SdlCanvas::PrepareDraw(DrawFx fx, SDL_Texture* texture) {
  if (!renderer_ || clip_empty_) return false;
  if (texture) {
    SDL_SetTextureScaleMode(texture, antialias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  BlendSpec spec = DecodeDrawFx(fx);
  if (!software_) {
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
  if (w <= 0 || h <= 0 || !PrepareDraw(fx, nullptr)) return;
  SDL_SetRenderDrawColor(renderer_, Red(colour), Green(colour), Blue(colour), Alpha(colour));
  SDL_Rect rect{x, y, w, h};
  SDL_RenderFillRect(renderer_, &rect);
}

// Four strips that never overlap, so a blended outline has even corners.
void SdlCanvas::FrameRect(int x, int y, int w, int h, Argb colour, DrawFx fx) {
  if (w <= 0 || h <= 0 || !PrepareDraw(fx, nullptr)) return;
  SDL_SetRenderDrawColor(renderer_, Red(colour), Green(colour), Blue(colour), Alpha(colour));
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
  for (PointF p : {a, b, c}) {
    if (!Usable(p.x) || !Usable(p.y)) return;
  }
  if (!PrepareDraw(fx, nullptr)) return;
  SDL_Color tint = ToSdlColor(colour);
  SDL_Vertex vertices[3] = {
      {{a.x, a.y}, tint, {0, 0}}, {{b.x, b.y}, tint, {0, 0}}, {{c.x, c.y}, tint, {0, 0}}};
  SDL_RenderGeometry(renderer_, nullptr, vertices, 3, nullptr, 0);
}

void SdlCanvas::DrawPattern(ImageId image, float x, float y, int pattern, Argb colour, DrawFx fx) {
  const Image* entry = nullptr;
  SDL_Texture* texture = PatternTexture(image, pattern, &entry);
  if (!texture || !Usable(x) || !Usable(y) || !PrepareDraw(fx, texture)) return;
  SDL_SetTextureColorMod(texture, Red(colour), Green(colour), Blue(colour));
  SDL_SetTextureAlphaMod(texture, Alpha(colour));
  SDL_Rect source{0, 0, entry->pattern_w, entry->pattern_h};
  SDL_FRect target{x, y, static_cast<float>(entry->pattern_w),
                   static_cast<float>(entry->pattern_h)};
  SDL_RenderCopyF(renderer_, texture, &source, &target);
}

void SdlCanvas::DrawRotated(ImageId image, float cx, float cy, float angle, float scale,
                            int pattern, Argb colour, DrawFx fx) {
  const Image* entry = nullptr;
  SDL_Texture* texture = PatternTexture(image, pattern, &entry);
  if (!texture || scale == 0 || !Usable(scale) || !Usable(angle) || !Usable(cx) || !Usable(cy)) {
    return;
  }
  if (!PrepareDraw(fx, texture)) return;
  // A negative scale mirrors both axes, which is half a turn.
  double degrees = angle * kDegreesPerRadian;
  if (scale < 0) {
    scale = -scale;
    degrees += 180.0;
  }
  float w = entry->pattern_w * scale, h = entry->pattern_h * scale;
  CopyTurned(texture, *entry, SDL_Rect{0, 0, entry->pattern_w, entry->pattern_h},
             SDL_FRect{cx - w / 2, cy - h / 2, w, h}, degrees, colour);
}

void SdlCanvas::DrawQuad(ImageId image, const PointF corners[4], const Argb colours[4], int pattern,
                         RectF source, DrawFx fx) {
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
  if (!PrepareDraw(fx, texture)) return;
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
  CopyTurned(texture, *entry, from, to, degrees, colours[0]);
}

// SDL's software renderer turns a copy through scratch surfaces the size
// of the whole target, unclipped: a particle scaled up a hundredfold costs
// half a second, and larger ones fail to allocate and vanish. Targets
// larger than the frame therefore go through the triangle call, which
// clips first (at the price of nearest sampling).
void SdlCanvas::CopyTurned(SDL_Texture* texture, const Image& entry, SDL_Rect source,
                           SDL_FRect target, double degrees, Argb colour) {
  if (degrees != 0 && software_ &&
      (target.w > std::max(width_, height_) || target.h > std::max(width_, height_))) {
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
  } else {
    SDL_RenderCopyExF(renderer_, texture, &source, &target, degrees, nullptr, SDL_FLIP_NONE);
  }
}

void SdlCanvas::DrawTexturedQuad(SDL_Texture* texture, const Image& entry, const PointF corners[4],
                                 const Argb colours[4], RectF source) {
  // The vertex colours do the tinting here.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  float u0 = source.x / entry.texture_w, u1 = (source.x + source.w) / entry.texture_w;
  float v0 = source.y / entry.texture_h, v1 = (source.y + source.h) / entry.texture_h;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = {{corners[i].x, corners[i].y}, ToSdlColor(colours[i]), uv[i]};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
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

ImageId SdlCanvas::AddImage(const std::string& name) {
  auto image = std::make_unique<Image>();
  image->name = name;
  images_.push_back(std::move(image));
  return static_cast<ImageId>(images_.size() - 1);
}

ImageId SdlCanvas::FindImage(const std::string& name) const {
  for (size_t i = 0; i < images_.size(); ++i) {
    if (images_[i] && SameNameIgnoringCase(images_[i]->name, name)) {
      return static_cast<ImageId>(i);
    }
  }
  return kNoImage;
}

void SdlCanvas::RemoveImage(ImageId image) {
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
  for (auto& image : images_) {
    if (!image) continue;
    image->textures.clear();
    if (!MakeTextures(image->pixels, image->textures)) image->textures.clear();
  }
}

}  // namespace oxa
