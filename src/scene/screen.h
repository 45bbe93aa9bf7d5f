// TOxaScreen: a game screen with its background picture, and TOxaExScreen,
// an instance that shows another screen inside the current one.
#pragma once

#include "scene/element.h"

namespace oxa {

class TOxaScreen : public TOxaElement {
 public:
  explicit TOxaScreen(TOxaElement* parent);
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override { size_x = v; }
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }

  std::string im_back;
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

  std::int32_t pos_hor = phLeft;
  std::int32_t pos_vert = pvTop;
  std::int32_t ob_screen = 0;
  bool modal = false;
  bool processing = true;
};

}  // namespace oxa
