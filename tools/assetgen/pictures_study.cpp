// The first play screen: a lamp-lit study with a window on the night, a
// bookcase, a writing desk, a painting, a globe and a rug.
#include <cmath>
#include <vector>

#include "picture_files.h"
#include "pictures.h"
#include "scenery.h"
#include "ui_style.h"

namespace assetgen {
namespace {

// The wall ends and the floor begins at y = 540; Wall fills 0..540 and Floor fills 540 down to the
// image height of 768 set in MakeStudy.
constexpr float kFloorY = 540;
constexpr Point kLamp{600, 330};

void Wall(Image& img) {
  Paint paper = [](float x, float y) {
    // The stripe weight swings between 0 and 1 with a period of 2π·9, about 56.5 px. Squaring it
    // keeps the lighter colour to narrower bands.
    float stripe = 0.5f + 0.5f * std::sin(x / 9.0f);
    Rgba base = Mix(Hex(0x2C4636), Hex(0x34523F), stripe * stripe);
    // Small damask diamonds in a lattice.
    float u = std::fmod(x + 1024, 64) - 32,
          v = std::fmod(y + (static_cast<int>(x / 64) % 2) * 40, 80) - 40;
    float diamond = std::fabs(u) / 10 + std::fabs(v) / 16;
    if (diamond < 1) base = Mix(base, Hex(0x4A6A50), (1 - diamond) * 0.6f);
    return base;
  };
  // The paper covers the whole wall first; the wainscot and rail drawn next paint over its lower
  // part from y = 422.
  Fill(img, Rect(0, 0, 1024, kFloorY), paper);
  // Wainscot panels along the bottom of the wall.
  Fill(img, Rect(0, 430, 1024, kFloorY),
       Mottled(Vertical(430, kFloorY, Hex(0x5A3319), Hex(0x3A200E)), 30, 0.08f, 71));
  // Panels start at x = 10, 138, …, 906. That makes eight panels 108 px wide with 20-px gaps, the
  // last ending at 1014.
  for (float x = 10; x < 1024; x += 128) {
    Shape panel = RoundRect(x, 446, x + 108, kFloorY - 14, 3);
    // The dark outline, followed by a faint warm outline shifted one pixel down and right, reads
    // as a bevelled edge.
    Fill(img, Outline(panel, 2), Rgba{0, 0, 0, 0.35f});
    Fill(img, Outline(Move(panel, 1, 1), 1), Rgba{1, 0.8f, 0.5f, 0.15f});
  }
  // The rail is drawn after the wainscot so it covers the wainscot's top edge at y = 430.
  Fill(img, Rect(0, 422, 1024, 432), Vertical(422, 432, Hex(0x8A5A30), Hex(0x4A2A12)));
}

void Floor(Image& img) {
  Fill(img, Rect(0, kFloorY, 1024, 768), WoodGrain(Hex(0x8A5A32), Hex(0x5A3519), 7, 72));
  // Planks converge towards the middle of the room.
  for (int i = -12; i <= 12; ++i) {
    // Plank lines are 55 px apart at the floor line and 110 px apart at the bottom, both centred
    // on x = 512, so they fan outwards. Only the middle lines of the 25 reach the visible 1024-px
    // width.
    float bottomX = 512 + i * 110.0f, topX = 512 + i * 55.0f;
    Fill(img, Capsule({topX, kFloorY}, {bottomX, 768}, 0.8f), Rgba{0.15f, 0.08f, 0.03f, 0.7f});
  }
  // A dark strip lies along the first 10 px of floor under the wall.
  Fill(img, Rect(0, kFloorY, 1024, kFloorY + 10), Rgba{0, 0, 0, 0.45f}, 10);
}

void Window(Image& img) {
  Shape opening = Rect(90, 100, 290, 390);
  Fill(img, opening, Vertical(100, 390, Hex(0x0C1430), Hex(0x31406E)));
  Glow(img, 240, 160, 18, Hex(0xFFF6DD), Rgba{1, 0.95f, 0.8f, 0.2f});
  for (int i = 0; i < 3; ++i)
    Tree(img, 110.0f + i * 70, 400, 110, Hex(0x101820), Hex(0x0A0C12), 80 + i);
  Fill(img, Rect(90, 360, 290, 390), Hex(0x0A0C12));
  // Frame and glazing bars.
  Shape frame = Subtract(Rect(78, 88, 302, 402), opening);
  Fill(img, Union(frame, Union(Rect(186, 100, 194, 390), Rect(90, 240, 290, 248))),
       Vertical(88, 402, Hex(0xE8E0CC), Hex(0xA89C84)));
  // A sheen over the glass: alpha 0.10 at the top-left corner, 0 halfway along and 0.05 at the
  // bottom-right.
  Fill(img, Rect(90, 100, 290, 390),
       Linear(90, 100, 290, 390,
              {{0, Rgba{1, 1, 1, 0.10f}}, {0.5f, Rgba{1, 1, 1, 0}}, {1, Rgba{1, 1, 1, 0.05f}}}));
  // Sill.
  Fill(img, Rect(66, 400, 314, 414), Vertical(400, 414, Hex(0xF2EAD6), Hex(0x9A8E76)));
  Fill(img, Rect(66, 414, 314, 420), Rgba{0, 0, 0, 0.4f}, 4);
}

void Curtain(Image& img, float x0, float x1, bool left) {
  float w = x1 - x0;
  std::vector<Point> shape = {{x0, 70}, {x1, 70}};
  // The lower end gathers towards the wall side.
  float tie = left ? x0 + w * 0.35f : x1 - w * 0.35f;
  // These four points, added after the two top corners, run down the right side and back up the
  // left. For the left curtain they are (92.5, 300), (103, 470), (40, 470) and (40, 300). The
  // window-side edge is pulled in at tie height, while the wall side stays straight.
  shape.push_back({left ? x1 - w * 0.25f : x1, 300});
  shape.push_back({left ? x1 - w * 0.1f : x1 - w * 0.2f, 470});
  shape.push_back({left ? x0 : x0 + w * 0.1f, 470});
  shape.push_back({left ? x0 : x0 + w * 0.25f, 300});
  Paint folds = [=](float x, float y) {
    // The phase grows by 14 radians across the width, about 2.2 fold periods; the small y term
    // tilts the folds.
    float f = 0.5f + 0.5f * std::sin((x - x0) / w * 14 + y * 0.004f);
    return Mix(Hex(0x5A0E16), Hex(0xA8262E), f);
  };
  Fill(img, Polygon(shape), folds);
  // The tie is an ellipse 0.84·w wide and 14 px tall (58.8 px wide for w = 70), centred on the tie
  // point at y = 300.
  Fill(img, Ellipse(tie, 300, w * 0.42f, 7), Vertical(293, 307, Hex(0xF0C060), Hex(0x8A6020)));
}

void Bookcase(Image& img) {
  float x0 = 720, x1 = 990, y0 = 60, y1 = 560;
  Shadow(img, Rect(x0, y0, x1, y1), -10, 6, 24, 0.55f);
  Fill(img, Rect(x0, y0, x1, y1),
       Mottled(Vertical(y0, y1, Hex(0x4A2A14), Hex(0x2A1608)), 40, 0.1f, 73));
  const Rgba colours[] = {Hex(0x7A1E1E), Hex(0x1E3A6A), Hex(0x2E5A2E), Hex(0x8A6A2A),
                          Hex(0x5A2A5A), Hex(0x3A3A3A), Hex(0x9A4A1A)};
  for (int shelf = 0; shelf < 4; ++shelf) {
    // Shelf tops are at 80, 198, 316 and 434, each 100 px deep with a 12-px board beneath. The
    // last board ends at 546, inside the case bottom of 560.
    float top = y0 + 20 + shelf * 118.0f, bottom = top + 100;
    Fill(img, Rect(x0 + 14, top, x1 - 14, bottom), Hex(0x1A0C04));
    float x = x0 + 18;
    // Books are added until x passes x1 - 40 = 950. b counts books on the shelf and feeds both the
    // noise and the colour choice.
    for (int b = 0; x < x1 - 40; ++b) {
      float n = Noise(shelf * 7.3f + b * 1.7f, 0.5f, 74);
      float bw = 12 + n * 14, bh = 62 + Noise(b * 2.1f, shelf * 3.1f, 75) * 32;
      // On the third shelf the seventh book is turned -0.3 rad about its bottom-left corner. It
      // takes colours[6], not the usual formula, and x jumps by 40 px to leave the gap it leans
      // into.
      if (shelf == 2 && b == 6) {  // a gap with a leaning book
        Fill(img, Rotate(Rect(x + 4, bottom - bh, x + 4 + bw, bottom), x + 4, bottom, -0.3f),
             colours[b % 7]);
        x += 40;
        continue;
      }
      // Because 3 and 7 share no factor, seven consecutive books on a shelf use all seven colours.
      // For example, shelf 1 gives the indices 1, 4, 0, 3, 6, 2, 5.
      Rgba c = colours[(b * 3 + shelf) % 7];
      // The horizontal dark–light–dark ramp across each spine makes it look rounded.
      Fill(img, Rect(x, bottom - bh, x + bw, bottom),
           Linear(x, 0, x + bw, 0,
                  {{0, Shade(c, 0.7f)}, {0.4f, Shade(c, 1.2f)}, {1, Shade(c, 0.6f)}}));
      Fill(img, Rect(x, bottom - bh + 10, x + bw, bottom - bh + 13),
           Rgba{0.9f, 0.75f, 0.35f, 0.8f});
      // Each book is followed by a 1-px gap.
      x += bw + 1;
    }
    Fill(img, Rect(x0 + 8, bottom, x1 - 8, bottom + 12),
         Vertical(bottom, bottom + 12, Hex(0x7A4A22), Hex(0x3A1E0A)));
  }
  // The cornice is drawn last so it covers the case's top 4 px.
  Fill(img, Rect(x0 - 6, y0 - 14, x1 + 6, y0 + 4),
       Vertical(y0 - 14, y0 + 4, Hex(0x7A4A22), Hex(0x3A1E0A)));
}

void Painting(Image& img) {
  Shape frame = Rect(420, 110, 620, 270);
  Shadow(img, frame, 4, 6, 10, 0.5f);
  Fill(img, frame,
       Linear(420, 110, 620, 270, {{0, Hex(0xFFE7A0)}, {0.5f, Hex(0xB07A28)}, {1, Hex(0x6A4410)}}));
  Shape canvas = Rect(436, 126, 604, 254);
  Fill(img, canvas, Vertical(126, 254, Hex(0xF2C68A), Hex(0xB0D0E0)));
  Image& target = img;
  // A little seascape: sun, hills, sea.
  Fill(target, Intersect(Circle(560, 180, 18), canvas), Hex(0xFFE8B0));
  Fill(target, Intersect(Ellipse(470, 225, 70, 30), canvas), Hex(0x5A7A4A));
  Fill(target, Intersect(Rect(436, 220, 604, 254), canvas),
       Vertical(220, 254, Hex(0x3A6A8A), Hex(0x1A3A5A)));
  // The outline is centred on the canvas edge, so it darkens 1 px of the canvas and 1 px of the
  // frame.
  Fill(img, Outline(canvas, 2), Rgba{0, 0, 0, 0.4f});
}

void Desk(Image& img) {
  float x0 = 330, x1 = 710, top = 440;
  Shadow(img, Rect(x0, top, x1, 640), 0, 10, 30, 0.6f);
  // Pedestals with drawers.
  for (float px : {x0 + 10, x1 - 130}) {
    Fill(img, Rect(px, top + 20, px + 120, 640),
         Mottled(Vertical(top, 640, Hex(0x6A3C1C), Hex(0x3A1E0A)), 30, 0.08f, 76));
    for (int d = 0; d < 3; ++d) {
      // Drawer tops are at 474, 530 and 586, each 46 px tall; the last ends at 632, above the
      // pedestal bottom of 640.
      float dy = top + 34 + d * 56.0f;
      Fill(img, Outline(RoundRect(px + 10, dy, px + 110, dy + 46, 3), 2), Rgba{0, 0, 0, 0.4f});
      Fill(img, Circle(px + 60, dy + 23, 4), Hex(0xE8C26A));
    }
  }
  Fill(img, Rect(x0 + 130, top + 20, x1 - 130, top + 70),
       Vertical(top + 20, top + 70, Hex(0x4A2A12), Hex(0x2A1406)));
  // The top, with its green leather inlay.
  Fill(img, Rect(x0 - 10, top, x1 + 10, top + 22),
       Vertical(top, top + 22, Hex(0x8A5430), Hex(0x4A2810)));
  Fill(img, Rect(x0 + 20, top + 3, x1 - 20, top + 9), Hex(0x2E5A3A));
}

void Lamp(Image& img) {
  // A wide translucent warm disc, radius 240, centred 20 px below the lamp point.
  Fill(img, Circle(kLamp.x, kLamp.y + 20, 240), Rgba{1, 0.8f, 0.45f, 0.18f}, 300);
  Fill(img, Ellipse(kLamp.x, 440, 34, 7), Vertical(433, 447, Hex(0xE8C26A), Hex(0x7A5418)));
  Fill(img, Rect(kLamp.x - 3, 360, kLamp.x + 3, 438),
       Linear(kLamp.x - 3, 0, kLamp.x + 3, 0, {{0, Hex(0xFFE7A0)}, {1, Hex(0x8A6020)}}));
  Shape shade =
      Polygon({{kLamp.x - 26, 330}, {kLamp.x + 26, 330}, {kLamp.x + 50, 372}, {kLamp.x - 50, 372}});
  Fill(img, shade,
       Linear(kLamp.x - 50, 0, kLamp.x + 50, 0,
              {{0, Hex(0x0E3A1E)}, {0.4f, Hex(0x3A9A5A)}, {1, Hex(0x0E3A1E)}}));
  // The bright ellipse just under the shade's 372-px lower edge gives the glowing opening.
  Fill(img, Ellipse(kLamp.x, 374, 48, 6), Rgba{1, 0.95f, 0.7f, 0.9f}, 3);
  // Light pool on the desk top.
  Fill(img, Ellipse(kLamp.x - 40, 446, 130, 10), Rgba{1, 0.9f, 0.6f, 0.35f}, 16);
}

void DeskThings(Image& img) {
  // Papers and an inkwell.
  Fill(img, Rotate(Rect(400, 432, 470, 446), 435, 439, -0.05f), Hex(0xF2EAD6));
  Fill(img, Rotate(Rect(412, 428, 480, 442), 446, 435, 0.08f), Hex(0xE8DEC6));
  Fill(img, RoundRect(500, 420, 522, 442, 5), Vertical(420, 442, Hex(0x2A3A5A), Hex(0x0A1020)));
  Fill(img, Rect(506, 414, 516, 422), Hex(0x1A1A1A));
}

void Globe(Image& img) {
  float cx = 160, cy = 570, r = 46;
  Fill(img, Ellipse(cx, 688, 60, 10), Rgba{0, 0, 0, 0.5f}, 12);
  Fill(img, Polygon({{cx - 6, cy + r}, {cx + 6, cy + r}, {cx + 14, 680}, {cx - 14, 680}}),
       Hex(0x4A2A12));
  Fill(img, Ellipse(cx, 682, 40, 8), Hex(0x5A3319));
  // The radial centre is offset up and left, (145, 552), and its radius is 1.6·r = 73.6. The
  // highlight lands upper-left, and the far lower-right edge, about 69 px away, only gets near the
  // darkest stop.
  Fill(img, Circle(cx, cy, r),
       Radial(cx - 15, cy - 18, r * 1.6f,
              {{0, Hex(0xE8D6A0)}, {0.6f, Hex(0xB89A5A)}, {1, Hex(0x5A4422)}}));
  Paint land = Mottled(Solid(Hex(0x6A7A3A)), 10, 0.2f, 77);
  // Intersecting with the sphere clips each land patch to the globe's outline.
  Fill(img, Intersect(Circle(cx, cy, r), Ellipse(cx - 12, cy - 10, 16, 22)), land);
  Fill(img, Intersect(Circle(cx, cy, r), Ellipse(cx + 20, cy + 12, 14, 12)), land);
  // An arc of radius r + 6 = 52 from -2.4 to 0.9 rad, about 3.3 rad long. It runs from upper-left
  // over the right side to lower-right.
  Fill(img, Arc(cx, cy, r + 6, -2.4f, 0.9f, 4),
       Vertical(cy - r, cy + r, Hex(0xFFE7A0), Hex(0x8A6020)));
}

void Rug(Image& img) {
  // The trapezoid widens towards the viewer, from 460 px at y = 650 to 660 px at y = 760.
  Shape rug = Polygon({{300, 650}, {760, 650}, {860, 760}, {200, 760}});
  Fill(img, rug, Mottled(Solid(Hex(0x7A1E22)), 12, 0.12f, 78));
  Shape inner = Polygon({{325, 662}, {735, 662}, {820, 750}, {240, 750}});
  Fill(img, Outline(inner, 4), Hex(0xD9A441));
  Fill(img, Ellipse(530, 706, 110, 26), Hex(0x1E2A5A));
  Fill(img, Outline(Ellipse(530, 706, 110, 26), 3), Hex(0xD9A441));
}

}  // namespace

// Draw order matters, because each call paints over earlier ones. The rug goes before the desk so
// the desk stands on it, and the desk things go after the lamp so its light pool lies under them.
// The vignette goes over everything. The result is SavePicture's.
bool MakeStudy(const std::string& root) {
  Image img(1024, 768);
  Wall(img);
  Floor(img);
  Window(img);
  Curtain(img, 40, 110, true);
  Curtain(img, 270, 340, false);
  Painting(img);
  Bookcase(img);
  Rug(img);
  Desk(img);
  Lamp(img);
  DeskThings(img);
  Globe(img);
  Vignette(img, 0.75f);
  return SavePicture(root, "images/study/study_bg.jpg", img);
}

}  // namespace assetgen
