// TOxaImage: one frame of a picture, anchored, scaled, rotated and tinted.
#pragma once

#include "scene/element.h"

namespace oxa {

class TOxaImage : public TOxaElement {
 public:
  explicit TOxaImage(TOxaElement* parent);
  const TOxaClass& Class() const override;
  int AnchorHor() const override { return pos_hor; }
  int AnchorVert() const override { return pos_vert; }

  std::string im_image;
  DrawFx hx_draw_fx = kFxBlend;
  std::int32_t pos_hor = phLeft;
  std::int32_t pos_vert = pvTop;
  std::int32_t scale_milli = 1000;  // Scale in thousandths
  std::int32_t angle_milli = 0;     // Angle in thousandths of a degree
  std::int32_t anim = 0;
  long double scale_x = 1;
  long double scale_y = 1;
  bool interpol = true;
  bool interpol_sc = true;
  std::string text_id;
  Argb colour = 0xFFFFFFFF;
};

}  // namespace oxa
