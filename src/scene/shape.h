// TOxaShape: a filled rectangle, used as a click area or a cropping
// viewport; TOxaImList: a grid of item images.
#pragma once

#include <vector>

#include "scene/element.h"

namespace oxa {

class TOxaShape : public TOxaElement {
 public:
  explicit TOxaShape(TOxaElement* parent);
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override { size_x = v; }
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }
  void Render(int layer, Argb colour, double ox, double oy) override;

  DrawFx hx_draw_fx = kFxBlend;
  Argb colour = 0xFFFFFFFF;
  std::int32_t size_x = 100;
  std::int32_t size_y = 100;
  bool crop = false;
};

class TOxaImList : public TOxaElement {
 public:
  explicit TOxaImList(TOxaElement* parent);
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override { size_x = v; }
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }

  std::int32_t row_count = 0;
  std::int32_t col_count = 0;
  std::int32_t space = 0;
  std::int32_t scroll_pos = 0;
  std::int32_t size_x = 0;
  std::int32_t size_y = 0;
  std::int32_t el_width = 0;
  std::int32_t el_height = 0;
  double scale = 0;
};

}  // namespace oxa
