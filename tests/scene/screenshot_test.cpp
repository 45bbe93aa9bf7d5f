// Headless frames of each element kind compared with reference pictures in
// tests/scene/reference (tolerance in visible_fixture.h). Run with
// OXA_UPDATE_REFERENCES=1 to rewrite them after a deliberate change, and
// look at the new pictures before keeping them.
#include <fstream>

#include "visible_fixture.h"

namespace oxa::testing {
namespace {

// Quadrants red, green (top), blue, yellow (bottom), with a white top-left
// pixel block, so that turns and mirrors show.
Bitmap Quadrants(int w, int h) {
  // Every pixel is overwritten below, so the zero fill only sets the size. With a 40 x 30 picture
  // the right half starts at x 20 and the bottom half at y 15.
  Bitmap b = Solid(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2, bottom = y >= h / 2;
      Argb c = !bottom ? (right ? 0xFF00C000 : 0xFFE00000) : (right ? 0xFFE0E000 : 0xFF0040FF);
      // The 4 x 4 white corner overrides the red quadrant, so a turned or mirrored picture moves
      // the white block away from the top-left.
      if (x < 4 && y < 4) c = 0xFFFFFFFF;
      b.At(x, y) = c;
    }
  }
  return b;
}

// Helpers that add elements with their size and colour set and return them, so tests can still
// change order, crop or props.
class ScreenshotTest : public VisibleTest {
 protected:
  // Adds a shape under any parent, so a box can sit inside another shape as well as on the screen.
  TOxaShape* Box(TOxaElement* parent, int x, int y, int w, int h, Argb colour) {
    auto* s = Add<TOxaShape>(parent, "TOxaShape");
    s->SetPos(x, y);
    s->size_x = w;
    s->size_y = h;
    s->colour = colour;
    return s;
  }
  // The label uses the BLOCK font, so tests calling it load that font before drawing.
  TOxaText* Label(int x, int y, int w, int h, const std::string& value) {
    auto* t = Add<TOxaText>(screen, "TOxaText");
    t->SetPos(x, y);
    t->SetProp("Font", PropValue::Str("BLOCK"));
    t->size_x = w;
    t->size_y = h;
    t->SetProp("EnEnter", PropValue::Int(1));
    t->SetProp("Text", PropValue::Str(value));
    return t;
  }
};

// Places images with each anchor, scale, turn, stretch, tint and animation frame, plus one partly
// off screen, draws once and compares the whole frame.
TEST_F(ScreenshotTest, Images) {
  // The picture file must exist before any image names it in imImage.
  WritePicture("quad.png", Quadrants(40, 30));
  auto place = [&](int x, int y) {
    auto* image = Add<TOxaImage>(screen, "TOxaImage");
    image->SetProp("imImage", PropValue::Str("quad.png"));
    image->SetPos(x, y);
    return image;
  };
  // Anchors: the same point (marked grey) is left/top, centre and right/bottom.
  for (int i = 0; i < 3; ++i) {
    // Images at x 50, 110 and 170, with anchor values 0, 1 and 2 in both directions; each grey 2 x
    // 2 marker sits on the image's placement point.
    TOxaImage* image = place(50 + i * 60, 50);
    image->pos_hor = i;
    image->pos_vert = i;
    Box(screen, 50 + i * 60 - 1, 49, 2, 2, 0xFF808080)->SetOrder(1);
  }
  place(200, 40)->SetProp("Scale", PropValue::Float(1.5));
  TOxaImage* turned = place(60, 140);
  turned->pos_hor = phCenter;
  turned->pos_vert = pvCenter;
  turned->SetProp("Angle", PropValue::Float(30));
  TOxaImage* wide = place(140, 140);
  wide->SetProp("ScaleX", PropValue::Float(2));
  wide->SetProp("ScaleY", PropValue::Float(0.5));
  TOxaImage* tinted = place(240, 120);
  tinted->SetProp("hxColor", PropValue::Int(0x8080FF));
  tinted->SetProp("hxTrans", PropValue::Int(160));
  // Frames: a strip of four 10 x 10 frames shows its third.
  Bitmap strip = Solid(40, 10, 0);
  // Frame k, for x from 10k to 10k + 9, is grey 0x3F3F3F times k + 1: 0x3F3F3F, 0x7E7E7E,
  // 0xBDBDBD, 0xFCFCFC.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 10; ++y) strip.At(x, y) = 0xFF000000u | (0x3F3F3Fu * (x / 10 + 1));
  WritePicture("strip.png", strip);
  // The .an file sits beside strip.png; its first line, 4, matches the four 10-pixel frames.
  std::ofstream(folder / "strip.an") << "4\n1\n";
  auto* frame = Add<TOxaImage>(screen, "TOxaImage");
  frame->SetProp("imImage", PropValue::Str("strip.png"));
  // Frames count from 0, so 2 is the third, whose 0xBDBDBD the check below reads at the strip's
  // position.
  frame->SetProp("Anim", PropValue::Int(2));
  frame->SetPos(20, 200);
  // Partly off the left edge.
  place(-20, 200);
  DrawScreen();
  const Bitmap shot = canvas->ReadFrame();
  // With the left/top anchor the image starts at (50, 50), so (52, 52) lies in its white corner
  // block; the mask drops alpha.
  EXPECT_EQ(shot.At(52, 52) & 0xFFFFFF, 0xFFFFFFu) << "left/top anchor";
  EXPECT_EQ(shot.At(20, 200) & 0xFFFFFF, 0xBDBDBDu) << "third frame";
  ExpectMatchesReference("images", shot);
}

// Three alignments, wrapping, shadow, emboss and a two-colour gradient, drawn in the block font
// and compared with the reference.
TEST_F(ScreenshotTest, Texts) {
  LoadBlockFont();
  const struct {
    int hor, vert;
  } aligns[] = {{phLeft, pvTop}, {phCenter, pvCenter}, {phRight, pvBottom}};
  // Each label covers the same 90 x 60 rectangle as its dark box at x 10, 110 and 210, so the
  // alignment shows against the box edges.
  for (int i = 0; i < 3; ++i) {
    Box(screen, 10 + i * 100, 10, 90, 60, 0xFF303030);
    // The C++ string holds a backslash and an n, two characters, not a newline; EnEnter is set to
    // 1 for every label.
    TOxaText* t = Label(10 + i * 100, 10, 90, 60, "AB\\nCDE");
    t->pos_hor = aligns[i].hor;
    t->pos_vert = aligns[i].vert;
  }
  Box(screen, 10, 80, 100, 70, 0xFF303030);
  TOxaText* wrapped = Label(10, 80, 100, 70, "WORDS WRAP AT THE BOX EDGE");
  wrapped->SetProp("AutoEnter", PropValue::Int(1));
  wrapped->SetProp("Interval", PropValue::Float(4));
  TOxaText* shadow = Label(130, 80, 180, 20, "SHADOW");
  shadow->shadow = true;
  shadow->hx_shad_color = 0xFFFF0000;
  shadow->SetProp("Scale", PropValue::Float(2));
  TOxaText* emboss = Label(130, 120, 180, 20, "EMBOSS");
  emboss->emboss = true;
  emboss->SetProp("Scale", PropValue::Float(2));
  TOxaText* gradient = Label(130, 170, 180, 40, "GRADIENT");
  gradient->SetProp("Scale", PropValue::Float(3));
  gradient->SetProp("hxColor1", PropValue::Int(0xFFFF00));
  gradient->SetProp("hxColor2", PropValue::Int(0x0000FF));
  gradient->SetProp("hxTrans2", PropValue::Int(255));
  DrawScreen();
  ExpectMatchesReference("texts", canvas->ReadFrame());
}

// A cropping shape beside an open one, then a half-transparent white shape drawn with blending.
TEST_F(ScreenshotTest, ShapesWithCrop) {
  WritePicture("quad.png", Quadrants(40, 30));
  TOxaShape* view = Box(screen, 40, 40, 100, 60, 0xFF202060);
  view->crop = true;
  auto* inside = Add<TOxaImage>(view, "TOxaImage");
  inside->SetProp("imImage", PropValue::Str("quad.png"));
  inside->SetProp("Scale", PropValue::Float(2));
  // Scaled by 2 the 40 x 30 picture covers 80 x 60 from (90, 60) on screen, well past the view's
  // right edge at 140 and bottom edge at 100.
  inside->SetPos(50, 20);  // hangs over the right and bottom edges
  inside->SetOrder(1);
  Box(view, -20, -10, 40, 30, 0xC000FF00)->SetOrder(2);
  TOxaShape* open = Box(screen, 180, 40, 100, 60, 0xFF602020);
  Box(open, 70, 40, 50, 40, 0xFF00FF00);
  TOxaShape* glass = Box(screen, 60, 150, 200, 50, 0x40FFFFFF);
  glass->hx_draw_fx = kFxBlend;
  DrawScreen();
  const Bitmap shot = canvas->ReadFrame();
  // (150, 110) is inside the scaled image but outside the view's 40..140 x 40..100, so crop leaves
  // the black background.
  EXPECT_EQ(shot.At(150, 110) & 0xFFFFFF, 0u) << "cropped away";
  // The open shape covers 180..280 x 40..100 and its child 250..300 x 80..120; (285, 100) is only
  // in the child, which shows without crop.
  EXPECT_EQ(shot.At(285, 100) & 0xFFFFFF, 0x00FF00u) << "not cropped";
  ExpectMatchesReference("shapes", shot);
}

// Eight images held on a second screen feed a three-column list that is scrolled and pointed at
// before the frame is compared.
TEST_F(ScreenshotTest, ImageListScrolled) {
  auto* store = Add<TOxaScreen>(root.get(), "TOxaScreen");
  Box(screen, 20, 20, 280, 200, 0xFF202020);
  auto* list = Add<TOxaImList>(screen, "TOxaImList");
  list->SetPos(20, 20);
  list->SetProp("ColCount", PropValue::Int(3));
  list->SetProp("RowCount", PropValue::Int(2));
  list->SetProp("Space", PropValue::Int(8));
  list->SetProp("SizeX", PropValue::Int(280));
  list->SetProp("SizeY", PropValue::Int(200));
  list->scale = 1.3;
  for (int i = 0; i < 8; ++i) {
    Bitmap b = Quadrants(40 + 10 * i, 30);
    // A white bar 4 (i + 1) pixels long on rows 10..19, cut at the picture width, tells the items
    // apart in the picture.
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < 4 * (i + 1) && x < b.width; ++x) b.At(x, y) = 0xFFFFFFFF;
    TOxaImage* image = AddImage(store, "item" + std::to_string(i) + ".png", b);
    image->key = 10 + i;
    if (i == 5) image->SetProp("Angle", PropValue::Float(20));
    list->AddItem(image);
  }
  list->SetProp("ScrollPos", PropValue::Int(3));  // rows 1 and 2: items 3 to 7
  // Layer 0; the point (120, 50) is 100 and 30 pixels into the list, which sits at (20, 20).
  list->HitTest(0, 20 + 100, 20 + 30, 0, 0);      // item 4 under the pointer
  // The reference picture is taken after exactly six list ticks.
  for (int i = 0; i < 6; ++i) list->Process();
  DrawScreen();
  ExpectMatchesReference("imlist", canvas->ReadFrame());
}

}  // namespace
}  // namespace oxa::testing
