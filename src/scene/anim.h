// Key-frame animation: TOxaAnim (the animation), TOxaAnKey (one key frame
// holding images) and TOxaExAnim (an instance playing a global animation).
#pragma once

#include "scene/element.h"

namespace oxa {

class TOxaAnim : public TOxaElement {
 public:
  explicit TOxaAnim(TOxaElement* parent);
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override { size_x = v; }
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }
  // Neither the animation nor anything under it takes the mouse.
  TOxaElement* HitTest(int, int, int, int, std::uint8_t) override { return nullptr; }

  std::string im_back;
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
};

class TOxaAnKey : public TOxaElement {
 public:
  explicit TOxaAnKey(TOxaElement* parent);
  const TOxaClass& Class() const override;
  int GetSizeX() const override { return Parent() ? Parent()->GetSizeX() : 0; }
  int GetSizeY() const override { return Parent() ? Parent()->GetSizeY() : 0; }

  std::uint16_t count = 0;
  bool morph = false;
};

class TOxaExAnim : public TOxaElement {
 public:
  explicit TOxaExAnim(TOxaElement* parent);
  const TOxaClass& Class() const override;

  std::int32_t pos_hor = phLeft;
  std::int32_t pos_vert = pvTop;
  std::int32_t ob_anim = 0;
  std::int32_t pos = 0;
  bool rep = false;
  bool active = false;
};

}  // namespace oxa
