// Key-frame animation: TOxaAnim (the animation), TOxaAnKey (one key frame
// holding images) and TOxaExAnim (an instance playing a global animation).
#pragma once

#include <string_view>
#include <vector>

#include "scene/anim_frames.h"
#include "scene/element.h"

namespace oxa {

struct TOxaIm;

// The script kind a named animation value reads as.
enum class AnimValueKind { kFloat, kInteger, kByteZero };

class TOxaAnim : public TOxaElement {
 public:
  explicit TOxaAnim(TOxaElement* parent);
  ~TOxaAnim() override;
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override { size_x = v; }
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }
  // Neither the animation nor anything under it takes the mouse.
  TOxaElement* HitTest(int, int, int, int, std::uint8_t) override { return nullptr; }
  void Render(int layer, Argb colour, double ox, double oy) override;
  void Process() override;
  void Update() override;
  void Init() override;
  void InitPr() override;
  void LoadResources() override;
  void ReloadResources() override;
  bool GetValue(const std::string& name, Value& out, ElementNameMemo* memo = nullptr) override;

  // Recomputes the frames from the keys as they stand now, then applies the
  // Pos rule again. Does nothing while a game file or saved state loads.
  void RebuildFrames();
  // Draws frame f with its top-left origin at (x, y); colour tints only the
  // background picture. Nothing at all for a frame out of range.
  void DrawFrame(int f, Argb colour, double x, double y);
  // The Pos rule: past the last frame wraps to 0 with Rep, else stays on
  // the last frame; values below 0 are kept. Wide, so that a step from the
  // largest Pos a script can write wraps like any other.
  void SetFramePos(std::int64_t v);
  void SetMorph(bool v);
  // ImBack: asks the image manager for the picture; a loaded picture sets
  // SizeX and SizeY to its frame size.
  void SetImBack(const std::string& name);
  std::string ImBack() const;
  // What the script functions AnimStart and AnimPlay do to an animation.
  // AnimStart runs exStart under the caller's event name.
  void Start(std::string_view event);
  void Play();

  int FrameCount() const { return static_cast<int>(frames_.size()); }
  const std::vector<AnimFrame>& Frames() const { return frames_; }

  // KEYX, KEYY, KEYANG, KEYSCALE, KEYAN, KEYX[n], KEYY[n] and COUNT (names
  // upper case). Float values in out.f, integers in out.i; false for a name
  // that is none of these or an index that is not a number.
  bool AnimValue(const std::string& upper_name, PropValue& out) const;
  bool AnimValue(const std::string& upper_name, PropValue& out, AnimValueKind& kind) const;

  std::string im_back;  // as written, for when there is no image manager
  TOxaIm* background = nullptr;
  std::int32_t size_x = 0;
  std::int32_t size_y = 0;
  DrawFx hx_draw_fx = kFxCopy;
  std::int32_t agro = 0;
  bool modal = false;
  std::int32_t pos = 0;
  bool morph = false;
  bool rep = false;
  bool show_an = false;
  bool active = false;
  long double angle = 0;
  bool interpol = false;

 private:
  std::vector<AnimFrame> frames_;
  std::size_t units_ = 0;  // frames plus sprites, counted against the scene's bound
};

class TOxaAnKey : public TOxaElement {
 public:
  explicit TOxaAnKey(TOxaElement* parent);
  const TOxaClass& Class() const override;
  int GetSizeX() const override { return Parent() ? Parent()->GetSizeX() : 0; }
  int GetSizeY() const override { return Parent() ? Parent()->GetSizeY() : 0; }
  void LoadFromRecord(std::span<const std::uint8_t> record, int depth) override;

  // Stores Count and rebuilds the animation's frames.
  void SetCount(std::uint16_t v);

  std::uint16_t count = 0;
  bool morph = false;

 private:
  void RebuildParent();
};

class TOxaExAnim : public TOxaElement {
 public:
  explicit TOxaExAnim(TOxaElement* parent);
  const TOxaClass& Class() const override;
  int AnchorHor() const override { return pos_hor; }
  int AnchorVert() const override { return pos_vert; }
  int GetSizeX() const override;
  int GetSizeY() const override;
  void Render(int layer, Argb colour, double ox, double oy) override;
  void Process() override;
  void LoadResources() override;
  void ReloadResources() override;

  // The animation named by obAnim among the root's direct children, looked
  // for again on every call until found; null while there is none.
  TOxaAnim* Referenced() const;
  void SetObAnim(std::int32_t key);
  // The Pos rule, against the referenced animation's frame count; while
  // nothing is referenced the value is kept (at most the largest Pos).
  void SetFramePos(std::int64_t v);

  std::int32_t pos_hor = phLeft;
  std::int32_t pos_vert = pvTop;
  std::int32_t ob_anim = 0;
  std::int32_t pos = 0;
  bool rep = false;
  bool active = false;

 private:
  mutable TOxaAnim* anim_ = nullptr;
};

}  // namespace oxa
