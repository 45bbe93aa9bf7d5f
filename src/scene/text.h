// TOxaText: a box of text drawn with a font of the archive.
#pragma once

#include <string>
#include <vector>

#include "scene/element.h"

namespace oxa {

class Font;

class TOxaText : public TOxaElement {
 public:
  explicit TOxaText(TOxaElement* parent);
  ~TOxaText() override;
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

 private:
  // One line of the display text and where it starts: u across the box,
  // t down from the block's top, the block starting v below the box's top.
  struct Line {
    std::string text;
    double u, t;
  };
  // Everything the drawn pixels depend on but the whole-pixel part of the
  // position: while it stays the same, the picture drawn last is reused.
  struct PictureKey {
    std::string display_text;
    const Font* font = nullptr;
    unsigned font_revision = 0;
    double scale = 0;
    Argb colour1 = 0, colour2 = 0;
    std::uint32_t shadow_colour = 0;
    int style = 0;
    std::int32_t pos_hor = 0, pos_vert = 0, size_x = 0, size_y = 0;
    double interval = 0;
    double fraction_x = 0, fraction_y = 0;
    bool operator==(const PictureKey&) const = default;
  };
  // The text drawn once into an image of the canvas, and copied each frame.
  struct Picture {
    Canvas* canvas = nullptr;
    ImageId image = kNoImage;
    bool valid = false;
    PictureKey key;
    bool has_ink = false;
    int left = 0, top = 0;  // from the whole-pixel part of the origin
    bool last_antialias = false;
  };

  std::vector<Line> LayOut(const Font& face, double& v) const;
  // Draws the lines for a box whose top-left is (x0, y0), every glyph
  // moved by (-shift_x, -shift_y); answers the filtering of the last line.
  bool DrawLines(Canvas* canvas, const Font& face, double x0, double y0, double shift_x,
                 double shift_y) const;
  bool DrawPicture(Canvas& canvas, const Font& face, double x0, double y0);
  bool RedrawPicture(Canvas& canvas, const Font& face, const PictureKey& key, double x0,
                     double y0);

  Picture picture_;
  // A canvas that cannot draw into images: texts are drawn glyph by glyph.
  const Canvas* no_pictures_on_ = nullptr;
};

}  // namespace oxa
