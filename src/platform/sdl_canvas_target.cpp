// Drawing into an image instead of the frame (SdlCanvas).
#include "platform/pattern_cutting.h"
#include "platform/sdl_canvas.h"
#include "platform/straight_alpha.h"

namespace oxa {

bool SdlCanvas::BeginImageTarget(ImageId image, int w, int h) {
  if (!renderer_ || target_ || !Find(image) || w <= 0 || h <= 0 || w > kMaxTextureSide ||
      h > kMaxTextureSide) {
    return false;
  }
  // The frame's draws so far go to the frame, not into the picture.
  DrawRecorded();
  Note(kNoteTarget, image, w, h);
  TexturePtr texture(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!texture || SDL_SetRenderTarget(renderer_, texture.get()) != 0) return false;
  target_ = std::move(texture);
  target_image_ = image;
  frame_width_ = width_, frame_height_ = height_;
  frame_clip_ = clip_;
  width_ = w, height_ = h;
  SetClipRect({0, 0, w, h});
  // Clearing ignores blending: the target starts fully transparent.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

void SdlCanvas::EndImageTarget() {
  if (!target_) return;
  PicturesChanged();
  Bitmap picture = Bitmap::Filled(width_, height_, 0);
  const SDL_Rect all{0, 0, width_, height_};
  const bool read = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888,
                                         picture.pixels.data(),
                                         width_ * static_cast<int>(sizeof(Argb))) == 0;
  // frame_ is null offscreen, where that means the frame surface.
  SDL_SetRenderTarget(renderer_, frame_);
  target_.reset();
  width_ = frame_width_, height_ = frame_height_;
  SetClipRect(frame_clip_);
  Image& entry = *images_[target_image_];
  entry.pixels.clear();
  entry.DropTextures();
  if (!read) return;
  StraightenAlpha(picture);
  TexturePtr texture = MakeTexture(picture);
  if (!texture) return;
  entry.pattern_w = entry.texture_w = picture.width;
  entry.pattern_h = entry.texture_h = picture.height;
  entry.textures.push_back(std::move(texture));
  entry.pixels.push_back(std::move(picture));
}

}  // namespace oxa
