/*
 * Turns an animation's keys into a flat list of frames, each frame a list of sprites ready to
 * draw. BuildAnimFrames walks the TOxaAnKey children in order, and each key contributes Count + 1
 * frames. Each loaded image in a key is interpolated towards its counterpart with the same Id in
 * the next key, or in the first key when Rep is set. When both the animation and the image ask for
 * it, positions come from spline tracks gathered over all keys beforehand. A picture change can
 * add a second, cross-fading sprite. Building stops at the first key that would cross the frame,
 * sprite or caller-given unit bound, and afterwards each sprite gets its direction pattern.
 */
#include "scene/anim_frames.h"

#include <algorithm>
#include <cmath>

#include "platform/ascii_case.h"
#include "scene/anim.h"
#include "scene/anim_splines.h"
#include "scene/image.h"
#include "scene/scene_access.h"

namespace oxa {

namespace {

// What a rebuild reads of one key image, positions relative to the
// animation's absolute position.
struct KeyImage {
  ImageId picture = kNoImage;
  std::int32_t pattern = 0;
  double left = 0, top = 0;
  double scale = 1, angle = 0, scale_x = 1, scale_y = 1;
  double frame_w = 0, frame_h = 0;
  Argb colour = 0;
  DrawFx draw_fx = 0;

  // This is the centre of the scaled picture; only the uniform scale enters it, not scale_x or
  // scale_y.
  double CentreX() const { return left + frame_w / 2 * scale; }
  double CentreY() const { return top + frame_h / 2 * scale; }
  // Alpha is the top byte of the ARGB colour.
  int Alpha() const { return static_cast<int>(colour >> 24); }
};

bool Loaded(const TOxaImage& image) {
  return image.HasLoadedPicture();
}

KeyImage ReadImage(const TOxaImage& image, int anim_x, int anim_y) {
  KeyImage k;
  k.picture = image.picture->Picture;
  k.pattern = image.anim;
  // Offsets are taken from the animation's absolute position, so the frames move with the
  // animation.
  k.left = image.GetAbsX() - anim_x;
  k.top = image.GetAbsY() - anim_y;
  // A scale_milli of 1500 gives a scale of 1.5.
  k.scale = image.scale_milli / 1000.0;
  k.angle = image.angle_milli / 1000.0;
  k.scale_x = static_cast<double>(image.scale_x);
  k.scale_y = static_cast<double>(image.scale_y);
  k.frame_w = image.FrameWidth();
  k.frame_h = image.FrameHeight();
  k.colour = image.colour;
  k.draw_fx = image.hx_draw_fx;
  return k;
}

std::vector<const TOxaAnKey*> KeysOf(const TOxaAnim& anim) {
  std::vector<const TOxaAnKey*> keys;
  for (const auto& child : anim.Children()) {
    if (auto* key = dynamic_cast<const TOxaAnKey*>(child.get())) keys.push_back(key);
  }
  return keys;
}

std::vector<const TOxaImage*> ImagesOf(const TOxaAnKey& key) {
  std::vector<const TOxaImage*> images;
  for (const auto& child : key.Children()) {
    if (auto* image = dynamic_cast<const TOxaImage*>(child.get())) images.push_back(image);
  }
  return images;
}

// The counterpart of an image in the next key: its first image with the
// same Id, compared ignoring case.
const TOxaImage* Counterpart(const TOxaAnKey& next, const std::string& id) {
  for (const TOxaImage* image : ImagesOf(next)) {
    if (EqualsIgnoreCase(image->id, id)) return image;
  }
  return nullptr;
}

Argb WithAlpha(Argb colour, std::int64_t alpha) {
  // Alpha is clamped to 0..255 so it cannot spill into the colour bytes; 300 becomes 255.
  alpha = std::clamp<std::int64_t>(alpha, 0, 255);
  return (colour & 0xFFFFFFu) | (static_cast<Argb>(alpha) << 24);
}

std::int64_t RoundReal(double v) {
  return RoundHalfEven(static_cast<long double>(v));
}

void CollectTracks(const TOxaAnim& anim, const std::vector<const TOxaAnKey*>& keys,
                   SplineTracks& tracks) {
  const int ax = anim.GetAbsX(), ay = anim.GetAbsY();
  // s is the frame where each key starts: keys with Count 3 and 1 start at frames 0 and 4, and a
  // third key would start at 6.
  double s = 0;
  for (const TOxaAnKey* key : keys) {
    for (const TOxaImage* image : ImagesOf(*key)) {
      // Unloaded or unnamed images cannot be matched across keys, so they add no points.
      if (!Loaded(*image) || image->id.empty()) continue;
      const KeyImage k = ReadImage(*image, ax, ay);
      tracks.AddPoint(image->id,
                      {s, k.CentreX(), k.CentreY(), k.scale, k.angle, k.scale_x, k.scale_y});
    }
    s += key->count + 1.0;
  }
  // Build fits splines per Id; an Id with fewer than two points gets none.
  tracks.Build();
}

// The two sprites of a cross-fade at step k of a key with `count`
// in-between frames: the old picture fades from full to 223/255 over the
// first half and out over the second; the new one comes in the other way.
void CrossFade(FrameSprite& old_sprite, FrameSprite& new_sprite, const KeyImage& a,
               const KeyImage& b, int k, int count) {
  // With count 4, h is 2. At k = 2 both alphas are 223/255 of their own. At k = 4 the old alpha is
  // 0 and the new alpha is tb.
  const double h = count / 2.0;
  // Integer halving: with count 5, h is 2.5, but frames k = 0..2 still use the first-half
  // formulas.
  const bool second_half = count / 2 < k;
  const double ta = a.Alpha(), tb = b.Alpha();
  double old_alpha, new_alpha;
  if (!second_half) {
    old_alpha = ta * (255 - k * 32 / h) / 255;
    new_alpha = tb * (k * 223 / h) / 255;
  } else {
    old_alpha = ta * (223 - (k - h) * 223 / h) / 255;
    new_alpha = tb * ((k - h) * 32 / h + 223) / 255;
  }
  old_sprite.colour = WithAlpha(old_sprite.colour, RoundReal(old_alpha));
  // The new sprite keeps the old sprite's scale_x and scale_y, then takes B's picture, centre,
  // scale, angle, colour and effect.
  new_sprite = old_sprite;
  new_sprite.picture = b.picture;
  new_sprite.pattern = b.pattern;
  new_sprite.x = b.CentreX();
  new_sprite.y = b.CentreY();
  new_sprite.scale = b.scale;
  new_sprite.angle = b.angle;
  new_sprite.colour = WithAlpha(b.colour, RoundReal(new_alpha));
  new_sprite.draw_fx = b.draw_fx;
}

// Per-key values shared by every image of that key.
struct KeyContext {
  const TOxaAnim* anim;
  const SplineTracks* tracks;
  int first_frame;
  int count;
  bool morph;
};

// Appends the sprites of image A (counterpart B) to the frames of one key.
void AddImageSprites(const KeyContext& ctx, const TOxaImage& image_a, const KeyImage& a,
                     const KeyImage& b, std::vector<AnimFrame>& frames, size_t& sprites) {
  // d is the number of steps to the next key. With Count 3, k = 0..3 covers 0, 1/4, 2/4 and 3/4 of
  // the way, and the next key's own frames supply the full value.
  const double d = ctx.count + 1.0;
  const bool picture_change = b.picture != a.picture || b.pattern != a.pattern;
  // A fade needs in-between frames; a key without any shows its own
  // picture, as a key without Morph would.
  const bool fade = picture_change && ctx.morph && ctx.count > 0;
  // Splines need both Interpol switches, an Id and a track the library accepted.
  const bool spline = image_a.interpol && ctx.anim->interpol && !image_a.id.empty() &&
                      ctx.tracks->HasSplines(image_a.id);
  const auto lerp = [d](double va, double vb, int k) { return va + (vb - va) / d * k; };

  for (int k = 0; k <= ctx.count; ++k) {
    const int f = ctx.first_frame + k;
    FrameSprite sp;
    sp.picture = a.picture;
    sp.pattern = a.pattern;
    sp.scale = lerp(a.scale, b.scale, k);
    sp.scale_x = lerp(a.scale_x, b.scale_x, k);
    sp.scale_y = lerp(a.scale_y, b.scale_y, k);
    sp.angle = lerp(a.angle, b.angle, k);
    // The interpolated top-left plus half the picture, scaled by the interpolated scale, gives the
    // centre; A's frame size is used throughout.
    sp.x = lerp(a.left, b.left, k) + a.frame_w / 2 * sp.scale;
    sp.y = lerp(a.top, b.top, k) + a.frame_h / 2 * sp.scale;
    SplineValues sv;
    // Tracks are timed in frame numbers, so the frame index f serves as the spline time.
    if (spline && ctx.tracks->Eval(image_a.id, f, sv)) {
      sp.x = sv.x;
      sp.y = sv.y;
      sp.angle = sv.angle;
      if (image_a.interpol_sc) {
        sp.scale = sv.scale;
        sp.scale_x = sv.scale_x;
        sp.scale_y = sv.scale_y;
      }
    }
    // Alpha moves linearly from A's value to B's. From 255 to 0 with Count 4 (d = 5), the frames
    // get 255, 204, 153, 102 and 51.
    sp.colour = WithAlpha(a.colour, a.Alpha() + RoundReal((b.Alpha() - a.Alpha()) / d * k));
    sp.draw_fx = a.draw_fx;
    // On a picture change the sprite's centre, scale, angle and colour are set back to A's own,
    // whether or not it fades; this overrides both linear and spline values.
    if (picture_change) {
      sp.x = a.CentreX();
      sp.y = a.CentreY();
      sp.scale = a.scale;
      sp.angle = a.angle;
      sp.colour = a.colour;
    }
    frames[f].push_back(sp);
    ++sprites;
    if (fade) {
      FrameSprite incoming;
      // Passing back() lets the cross-fade lower the alpha of the sprite just pushed, in place.
      CrossFade(frames[f].back(), incoming, a, b, k, ctx.count);
      frames[f].push_back(incoming);
      ++sprites;
    }
  }
}

}  // namespace

void ApplyDirection(FrameSprite& sprite, long double anim_angle) {
  // The angle is counted in thousandths of a degree and rounded, so that 22.5 lands exactly on a
  // boundary.
  const long double scaled = (anim_angle + sprite.angle) * 1000.0L;
  long double g = 0;
  // Not finite or far out of range counts as no angle at all.
  if (std::fabs(scaled) < 1e15L) g = RoundHalfEven(scaled) / 1000.0L;
  if (g < -100000 || g > 100000) g = 0;
  while (g < 0) g += 360;
  while (g >= 360) g -= 360;
  // Sprites with any other pattern return here unchanged.
  if (sprite.pattern != -1) return;
  // Each pattern covers 22.5 degrees. At g = 50, 500 / 225 gives pattern 2 and leaves 5 degrees;
  // 359 degrees gives 3590 / 225 = 15.
  const std::int64_t pattern = std::min<std::int64_t>(15, RoundHalfEven(g * 10) / 225);
  sprite.pattern = static_cast<std::int32_t>(pattern);
  sprite.angle = static_cast<double>(g - pattern * 22.5L);
}

std::size_t AnimUnits(const std::vector<AnimFrame>& frames) {
  // Each frame counts as one unit on top of its sprites, so empty frames still use budget.
  std::size_t units = frames.size();
  for (const AnimFrame& frame : frames) units += frame.size();
  return units;
}

std::vector<AnimFrame> BuildAnimFrames(const TOxaAnim& anim, std::size_t max_units) {
  std::vector<AnimFrame> frames;
  const std::vector<const TOxaAnKey*> keys = KeysOf(anim);
  SplineTracks tracks;
  // Splines are gathered over all keys before any frame is built, because each track spans every
  // key.
  if (anim.interpol) CollectTracks(anim, keys, tracks);

  const int ax = anim.GetAbsX(), ay = anim.GetAbsY();
  size_t sprites = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const TOxaAnKey& key = *keys[i];
    // The last key interpolates towards the first only with Rep; otherwise it has no next key and
    // holds still.
    const TOxaAnKey* next = i + 1 < keys.size() ? keys[i + 1] : (anim.rep ? keys[0] : nullptr);
    const std::vector<const TOxaImage*> images = ImagesOf(key);
    const size_t start = frames.size();
    const size_t span = key.count + 1u;
    // At most two sprites (a cross-fade) per image and frame.
    const size_t most_sprites = span * images.size() * 2;
    // The worst case is checked before resizing: Count 65535 with 10 images asks for 65,536 frames
    // and up to 1,310,720 sprites, against kMaxAnimSprites of 2,097,152.
    if (start + span > kMaxAnimFrames || sprites + most_sprites > kMaxAnimSprites ||
        start + span + sprites + most_sprites > max_units) {
      break;
    }
    frames.resize(start + span);
    const KeyContext ctx{&anim, &tracks, static_cast<int>(start), key.count, key.morph};
    for (const TOxaImage* a : images) {
      // The counterpart is looked up by Id; unnamed images never pair.
      const TOxaImage* b = (next && !a->id.empty()) ? Counterpart(*next, a->id) : nullptr;
      if (!Loaded(*a)) continue;
      if (b == nullptr) {
        // An image the next key lacks is not shown during this key.
        if (!a->id.empty() && next) continue;
        b = a;
      }
      // A counterpart whose picture is not loaded drops the image from this key.
      if (!Loaded(*b)) continue;
      AddImageSprites(ctx, *a, ReadImage(*a, ax, ay), ReadImage(*b, ax, ay), frames, sprites);
    }
  }
  for (AnimFrame& frame : frames) {
    // Directions are applied after all interpolation, so the animation's Angle adds to each
    // sprite's final angle.
    for (FrameSprite& sprite : frame) ApplyDirection(sprite, anim.angle);
  }
  return frames;
}

}  // namespace oxa
