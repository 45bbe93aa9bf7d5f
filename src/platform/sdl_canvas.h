// The canvas over SDL's 2D renderer: a window renderer (GPU when there is
// one) or SDL's software renderer drawing into an offscreen surface.
//
// A window canvas draws into a frame texture of the game's size, which
// Present scales into the window letterboxed. The frame outlives each
// present, so a paused player can draw over its last picture again.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/canvas.h"
#include "platform/draw_list.h"

namespace oxa {

class SdlCanvas : public Canvas {
 public:
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Offscreen frame of w x h on SDL's software renderer; needs no display
  // and no SDL_Init. Null when SDL cannot make it.
  static std::unique_ptr<SdlCanvas> CreateOffscreen(int w, int h);
  // Renderer for `window` (owned by the caller, who keeps it alive longer
  // than the canvas): accelerated if possible, else software. The frame is
  // w x h pixels, shown scaled to fit the window. Null on failure.
  static std::unique_ptr<SdlCanvas> CreateForWindow(SDL_Window* window, int w, int h);

  // Makes a new renderer for the window (after a lost device or a mode
  // change that needs one) and rebuilds every texture from its CPU copy.
  // False when no renderer can be made (the canvas then draws nothing until
  // a later call succeeds); offscreen canvases always answer false.
  bool RecreateRenderer();
  // True when only SDL's predefined blend modes are available.
  bool SoftwareRenderer() const { return software_; }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear(Argb colour) override;
  Bitmap ReadFrame() override;
  void Present() override;

  void FillRect(int x, int y, int w, int h, Argb colour, DrawFx fx) override;
  void FrameRect(int x, int y, int w, int h, Argb colour, DrawFx fx) override;
  void FillTriangle(PointF a, PointF b, PointF c, Argb colour, DrawFx fx) override;
  void DrawPattern(ImageId image, float x, float y, int pattern, Argb colour, DrawFx fx) override;
  void DrawRotated(ImageId image, float cx, float cy, float angle, float scale, int pattern,
                   Argb colour, DrawFx fx) override;
  void DrawQuad(ImageId image, const PointF corners[4], const Argb colours[4], int pattern,
                RectF source, DrawFx fx) override;
  // One SDL_RenderGeometry call per run of sprites sharing a pattern. SDL's
  // software renderer samples the nearest texel on this path.
  void DrawRotatedBatch(ImageId image, std::span<const RotatedSprite> sprites, DrawFx fx) override;

  void SetAntialias(bool on) override;
  bool Antialias() const override { return antialias_; }
  RectI ClipRect() const override { return clip_; }
  void SetClipRect(RectI rect) override;

  ImageId AddImage(const std::string& name) override;
  ImageId FindImage(const std::string& name) const override;
  void RemoveImage(ImageId image) override;
  bool LoadImage(ImageId image, const Bitmap& bitmap, int pattern_w, int pattern_h, int texture_w,
                 int texture_h) override;
  int PatternWidth(ImageId image) const override;
  int PatternHeight(ImageId image) const override;
  int PatternCount(ImageId image) const override;
  int TextureWidth(ImageId image) const override;
  int TextureHeight(ImageId image) const override;
  int TextureCount(ImageId image) const override;
  Argb TexturePixel(ImageId image, int texture, int x, int y) const override;
  void RebuildTextures() override;
  // Draws into a target texture; the picture is read back, its colours
  // divided by its alpha (blending into transparency leaves them
  // multiplied), and kept as the image's CPU copy.
  bool BeginImageTarget(ImageId image, int w, int h) override;
  void EndImageTarget() override;

  // A window canvas neither draws nor sends the window a frame it already
  // shows: the draws since the frame's Clear are recorded and summed up in a
  // key, and a frame with the key of the one on screen, with no picture
  // changed in between, is dropped at Present. The frame is drawn as soon as
  // its pixels are needed (ReadFrame), before a picture changes, and before
  // drawing into a picture; it is then still not presented again if it
  // matches. After the window lost or changed what it shows (exposed,
  // resized), this makes the next frame go out whatever it holds.
  void ForgetShownFrame() { shown_valid_ = false; }
  // Frames sent to the window so far.
  std::int64_t PresentedFrames() const { return presented_frames_; }
  // Recorded frames whose draws were sent to the renderer so far.
  std::int64_t DrawnFrames() const { return drawn_frames_; }

  // The SDL objects underneath, for measuring against bare SDL calls; null
  // when absent.
  SDL_Renderer* NativeRenderer() const { return renderer_; }
  SDL_Texture* NativeTexture(ImageId image, int pattern) const;

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

  // One entry of the image list: the CPU copies are the truth, the SDL
  // textures are made from them and can be remade at any time.
  struct Image {
    std::string name;
    int pattern_w = 0, pattern_h = 0;
    int texture_w = 0, texture_h = 0;
    std::vector<Bitmap> pixels;
    std::vector<TexturePtr> textures;
    // Patterns turned by quarter turns, made on first use (software
    // renderer only): three slots per pattern, one per turn.
    mutable std::vector<TexturePtr> turned;

    void DropTextures() {
      textures.clear();
      turned.clear();
    }
  };

  SdlCanvas(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int w, int h);

  enum NoteKind : int {
    kNoteClear = 1,
    kNoteFill,
    kNoteFrame,
    kNoteTriangle,
    kNotePattern,
    kNoteRotated,
    kNoteQuad,
    kNoteBatch,
    kNoteAntialias,
    kNoteClip,
    kNoteTarget,
    kNotePresent,
  };
  // Adds a draw (or a state change that alters later draws) to the frame's
  // key: its kind and the bytes of its arguments (plain data without
  // padding).
  template <typename... Args>
  void Note(int kind, const Args&... args) {
    NoteBytes(&kind, sizeof kind);
    (NoteBytes(&args, sizeof args), ...);
  }
  void NoteBytes(const void* data, size_t size);
  // A recorded draw must see the picture as it was when it was asked for.
  void PicturesChanged() {
    DrawRecorded();
    ++pictures_generation_;
  }
  // Records the command while a frame is recorded, else runs it.
  template <typename Command>
  void Submit(const Command& command) {
    if (recording_) {
      recorded_.Add(command);
      return;
    }
    constexpr bool kStateOnly =
        std::is_same_v<Command, draw::Clip> || std::is_same_v<Command, draw::Antialias>;
    if (!kStateOnly) DrawingNow();
    Run(command);
  }
  // A draw outside any frame changes what the frame texture holds, which
  // then no longer is the frame on screen.
  void DrawingNow() {
    if (!frame_cleared_ && !target_) shown_valid_ = false;
  }
  void DrawRecorded();
  void Run(const draw::Clear& clear);
  void Run(const draw::Rect& rect);
  void Run(const draw::Triangle& triangle);
  void Run(const draw::Pattern& pattern);
  void Run(const draw::Rotated& rotated);
  void Run(const draw::Quad& quad);
  void Run(const draw::Batch& batch);
  void Run(const draw::Clip& clip);
  void Run(const draw::Antialias& antialias) { antialias_ = antialias.on; }
  void RunBatch(ImageId image, std::span<const RotatedSprite> sprites, DrawFx fx);
  bool SameAsShown();

  const Image* Find(ImageId image) const;
  SDL_Texture* PatternTexture(ImageId image, int pattern, const Image** entry) const;
  TexturePtr MakeTexture(const Bitmap& pixels) const;
  bool MakeTextures(const std::vector<Bitmap>& pixels, std::vector<TexturePtr>& out) const;
  bool PrepareDraw(DrawFx fx, SDL_Texture* texture, Uint8 alpha);
  bool AttachFrame();
  void ShowFrame();
  void ApplyClip();
  void CopyVisiblePart(SDL_Texture* texture, SDL_Rect source, SDL_FRect target);
  void CopyTurned(SDL_Texture* texture, const Image& entry, int pattern, SDL_Rect source,
                  SDL_FRect target, double degrees, Argb colour);
  bool CopyQuarterTurned(SDL_Texture* texture, const Image& entry, int pattern, SDL_Rect source,
                         SDL_FRect target, double degrees);
  SDL_Texture* QuarterTurnedTexture(const Image& entry, int pattern, int turns) const;
  void DrawTexturedQuad(SDL_Texture* texture, const Image& entry, const PointF corners[4],
                        const Argb colours[4], RectF source);
  void DrawClippedQuad(SDL_Texture* texture, const PointF corners[4], const Argb colours[4],
                       const SDL_FPoint uv[4]);
  void DrawSpriteRun(const Image& entry, int pattern, std::span<const RotatedSprite> sprites,
                     DrawFx fx);
  void SendQuads(SDL_Texture* texture, size_t quads);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;          // offscreen frame, owned; null for a window
  std::unique_ptr<Argb[]> surface_pixels_;  // its pixels, freed after it
  SDL_Window* window_ = nullptr;            // not owned
  SDL_Texture* frame_ = nullptr;            // window only: what is drawn, owned
  // While drawing into an image: its target texture, and the frame's size
  // and clip to go back to.
  TexturePtr target_;
  ImageId target_image_ = kNoImage;
  int frame_width_ = 0, frame_height_ = 0;
  RectI frame_clip_;
  bool software_ = true;
  int width_ = 0, height_ = 0;
  bool antialias_ = false;
  RectI clip_;
  bool clip_empty_ = false;
  // Ids are indices; a removed image leaves an empty slot that is never
  // reused, so a stale id can never reach another picture.
  std::vector<std::unique_ptr<Image>> images_;
  // Scratch for batched sprites, kept between calls so that drawing does
  // not allocate once the largest batch has been seen.
  std::vector<SDL_Vertex> batch_vertices_;
  std::vector<int> batch_indices_;
  // The frame's key so far, whether the frame began with a Clear (else it
  // builds on an unknown picture), and what the window shows.
  std::uint64_t frame_key_ = 0;
  bool frame_cleared_ = false;
  std::uint64_t pictures_generation_ = 0;
  std::uint64_t shown_key_ = 0;
  bool shown_valid_ = false;
  std::int64_t presented_frames_ = 0;
  // The frame's draws while it is recorded.
  draw::List recorded_;
  bool recording_ = false;
  std::int64_t drawn_frames_ = 0;
};

// The factories the rest of the player calls.
std::unique_ptr<SdlCanvas> CreateOffscreenCanvas(int w = 1024, int h = 768);
std::unique_ptr<SdlCanvas> CreateWindowCanvas(SDL_Window* window, int w = 1024, int h = 768);

}  // namespace oxa
