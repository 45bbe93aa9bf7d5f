// TOxaText: a box of text drawn with a font of the archive.
#pragma once

#include "scene/element.h"

namespace oxa {

class Font;

class TOxaText : public TOxaElement {
 public:
  explicit TOxaText(TOxaElement* parent);
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override;
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }
  TOxaElement* HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) override;
  void Render(int layer, Argb colour, double ox, double oy) override;

  // Stores the text (the language text instead while TextId is set) and
  // rebuilds the display text.
  void SetText(const std::string& value);
  void SetTextId(const std::string& id);
  void SetFont(const std::string& name);
  // Rebuilds the display text from the current text.
  void Rebuild() { SetText(text); }
  // Width of Text in the font at Scale ("TEXTSZ"); 0 without a font.
  double TextSize() const;

  DrawFx hx_draw_fx = kFxBlend;
  Argb colour1 = 0xFFFFFFFF;
  Argb colour2 = 0x00000000;
  std::int32_t size_x = 100;
  std::int32_t size_y = 100;
  std::string font;
  Font* font_face = nullptr;
  std::int32_t pos_hor = phLeft;
  std::int32_t pos_vert = pvTop;
  std::string text_id;
  bool auto_enter = false;
  bool en_enter = false;
  bool auto_scale = false;
  double interval = 0;
  std::string text;
  // The text prepared for drawing: lines end with a byte 0.
  std::string display_text;
  double scale = 1;
  std::uint32_t hx_shad_color = 0;
  bool emboss = false;
  bool shadow = false;
};

}  // namespace oxa
