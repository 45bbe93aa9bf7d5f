// TOxaText: a box of text drawn with a font of the archive.
#pragma once

#include "scene/element.h"

namespace oxa {

class TOxaText : public TOxaElement {
 public:
  explicit TOxaText(TOxaElement* parent);
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override { size_x = v; }
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }

  DrawFx hx_draw_fx = kFxBlend;
  Argb colour1 = 0xFFFFFFFF;
  Argb colour2 = 0x00000000;
  std::int32_t size_x = 100;
  std::int32_t size_y = 100;
  std::string font;
  std::int32_t pos_hor = phLeft;
  std::int32_t pos_vert = pvTop;
  std::string text_id;
  bool auto_enter = false;
  bool en_enter = false;
  bool auto_scale = false;
  double interval = 0;
  std::string text;
  double scale = 1;
  std::uint32_t hx_shad_color = 0;
  bool emboss = false;
  bool shadow = false;
};

}  // namespace oxa
