// TOxaScreen: a game screen with its background picture, and TOxaExScreen,
// an instance that shows another screen inside the current one.
#pragma once

#include "scene/element.h"

namespace oxa {

struct TOxaIm;

class TOxaScreen : public TOxaElement {
 public:
  explicit TOxaScreen(TOxaElement* parent);
  const TOxaClass& Class() const override;
  // A screen that opts out of the game-start Init (AutoInit false) skips
  // its whole subtree.
  void Init() override;
  void SetSizeX(int v) override { size_x = v; }
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }
  TOxaElement* HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) override;
  void Render(int layer, Argb colour, double ox, double oy) override;

  // ImBack: asks the image manager for the picture; a loaded picture sets
  // the screen's size to its frame size.
  void SetImBack(const std::string& name);
  std::string ImBack() const;

  std::string im_back;  // as written, for when there is no image manager
  TOxaIm* background = nullptr;
  std::int32_t size_x = 0;
  std::int32_t size_y = 0;
  DrawFx hx_draw_fx = kFxCopy;
  std::int32_t agro = 0;
  bool modal = false;
  bool allways_load = false;
};

class TOxaExScreen : public TOxaElement {
 public:
  explicit TOxaExScreen(TOxaElement* parent);
  const TOxaClass& Class() const override;
  int AnchorHor() const override { return pos_hor; }
  int AnchorVert() const override { return pos_vert; }

  void SetVis(bool v) override;
  int GetSizeX() const override;
  int GetSizeY() const override;
  TOxaElement* HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) override;
  void Render(int layer, Argb colour, double ox, double oy) override;
  void Process() override;
  void Show() override;
  void Update() override;
  void Init() override;
  void InitPr() override;
  void LoadResources() override;
  void ReloadResources() override;

  // The screen shown: the first direct child of the root of exactly class
  // TOxaScreen whose Key is obScreen; looked for again while there is none.
  TOxaScreen* Referenced() const;
  void SetObScreen(std::int32_t key);

  std::int32_t pos_hor = phLeft;
  std::int32_t pos_vert = pvTop;
  std::int32_t ob_screen = 0;
  bool modal = false;
  bool processing = true;

 private:
  // Top-left of the referenced screen in the parent's drawing coordinates.
  int Left(const TOxaScreen& screen) const;
  int Top(const TOxaScreen& screen) const;

  class Forwarding;
  mutable TOxaScreen* screen_ = nullptr;
  mutable bool forwarding_ = false;  // a visit of the referenced screen is under way
};

}  // namespace oxa
