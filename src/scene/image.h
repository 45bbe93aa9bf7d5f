// TOxaImage: one frame of a picture, anchored, scaled, rotated and tinted.
#pragma once

#include "scene/element.h"

namespace oxa {

struct TOxaIm;

class TOxaImage : public TOxaElement {
 public:
  explicit TOxaImage(TOxaElement* parent);
  const TOxaClass& Class() const override;
  int AnchorHor() const override { return pos_hor; }
  int AnchorVert() const override { return pos_vert; }
  int GetSizeX() const override;
  int GetSizeY() const override;
  TOxaElement* HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) override;
  void Render(int layer, Argb colour, double ox, double oy) override;

  // imImage: asks the image manager for the picture (only registers it
  // while loading is deferred). An empty name means no picture.
  void SetImImage(const std::string& name);
  std::string ImImage() const;

  // The loaded picture's frame size; 0 without one.
  int FrameWidth() const;
  int FrameHeight() const;
  bool HasLoadedPicture() const;
  // Drawn size: Scale x frame size x ScaleX / ScaleY.
  double DrawnWidth() const;
  double DrawnHeight() const;
  // The pixel test of the picture's first frame, in the parent's drawing
  // coordinates, widened by margin; hits where alpha exceeds threshold.
  bool PixelHit(int x, int y, int margin, std::uint8_t threshold) const;

  std::string im_image;  // as written, for when there is no image manager
  TOxaIm* picture = nullptr;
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

 private:
  // Loads a picture that was only registered, for this one request.
  void LoadPictureNow();
  void Draw(double cx, double cy, double w, double h);
};

}  // namespace oxa
