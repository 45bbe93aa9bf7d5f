// Frames and hit tests visit only the layers in use, with the same draws, picture and hits
// as a visit of every layer of the range; far-apart layers cost nothing.
#include <climits>
#include <vector>

#include "scene/mouse_dispatch.h"
#include "scene/scene_frame.h"
#include "scene/used_layers.h"
#include "visible_fixture.h"

namespace oxa::testing {
namespace {

class UsedLayersTest : public VisibleTest {
 protected:
  // A shape of the given colour at `order`, under `parent`.
  TOxaShape* Shape(TOxaElement* parent, int order, int x, int y, Argb colour) {
    auto* shape = Add<TOxaShape>(parent, "TOxaShape");
    shape->SetPos(x, y);
    shape->SetOrder(order);
    shape->colour = colour;
    return shape;
  }
  // An image list of two half-transparent items (one alpha-blended, one additive) at
  // `order`; it draws in every layer pass.
  void ImageList(int order) {
    auto* store = Add<TOxaScreen>(root.get(), "TOxaScreen");
    auto* list = Add<TOxaImList>(screen, "TOxaImList");
    list->SetPos(20, 20);
    for (const char* p : {"ColCount", "RowCount", "SizeX", "SizeY"})
      list->SetProp(p, PropValue::Int(p[0] == 'C' ? 2 : p[0] == 'R' ? 1 : 120));
    for (int i = 0; i < 2; ++i) {
      TOxaImage* item = AddImage(store, "item" + std::to_string(i) + ".png",
                                 Solid(40, 40, i == 0 ? 0x40FF8000u : 0x30204080u));
      item->key = 100 + i;
      if (i == 1) item->hx_draw_fx = kFxAdd;
      list->AddItem(item);
    }
    list->SetOrder(order);
  }

  // What the frame drew, in order, and the picture.
  struct Drawn {
    std::vector<RectDraw> rects;
    std::vector<RotatedDraw> rotated;
    Bitmap frame;
  };
  Drawn Draw(bool every_layer) {
    canvas->Forget();
    canvas->Clear(0xFF000000);
    if (every_layer) {
      for (std::int64_t l = root->LayerMin(); l <= root->LayerMax(); ++l)
        screen->Render(static_cast<int>(l), kOpaque, 0, 0);
    } else {
      ForEachDrawPass(*root, [&](std::int32_t l) { screen->Render(l, kOpaque, 0, 0); });
    }
    return {canvas->rects, canvas->rotated, canvas->ReadFrame()};
  }
  TOxaElement* HitEveryLayer(int x, int y) {
    for (std::int64_t l = root->LayerMax(); l >= root->LayerMin(); --l)
      if (TOxaElement* hit = screen->HitTest(static_cast<int>(l), x, y, 0, 0)) return hit;
    return nullptr;
  }
};

void ExpectSameDraws(const std::vector<RectDraw>& a, const std::vector<RectDraw>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].colour, b[i].colour) << i;
    EXPECT_EQ(a[i].x, b[i].x) << i;
    EXPECT_EQ(a[i].clip.w, b[i].clip.w) << i;
  }
}

struct LayerCase {
  const char* what;
  std::vector<int> orders;  // of the shapes; the image list takes the first
  int widen;                // written as an Order once and taken back: range only
  bool list;
  bool exact;  // no run of unused layers longer than 256 under an image list
};

const LayerCase kLayerCases[] = {
    {"one layer", {0, 0, 0}, 0, false, true},
    {"gaps", {3, 7, -2}, 400, false, true},
    {"gaps with an image list", {3, 7, -2}, 0, true, true},
    {"range past the last use", {1, 2}, 40, true, true},
    {"range below the first use", {5, 9}, -30, true, true},
    {"long idle run with an image list", {0, 600}, 0, true, false},
};

class UsedLayersCases : public UsedLayersTest, public ::testing::WithParamInterface<int> {};

TEST_P(UsedLayersCases, SameDrawsPictureAndHitsAsEveryLayer) {
  const LayerCase& c = kLayerCases[GetParam()];
  SCOPED_TRACE(c.what);
  if (c.list) ImageList(c.orders[0]);
  TOxaShape* parent = nullptr;
  for (size_t i = 0; i < c.orders.size(); ++i) {
    // Nested and cropped shapes: the crop applies in every pass.
    TOxaElement* under = i == 2 && parent ? static_cast<TOxaElement*>(parent) : screen;
    TOxaShape* s = Shape(under, c.orders[i],
                         30 + 20 * static_cast<int>(i), 30, 0x80000000u | (0x402010u * (i + 1)));
    if (i == 1) {
      s->crop = true;
      parent = s;
    }
  }
  screen->SetOrder(c.widen);
  screen->SetOrder(0);
  const Drawn all = Draw(true), used = Draw(false);
  ExpectSameDraws(used.rects, all.rects);
  // Past 256 idle layers a run draws its image list fewer times, to the same picture.
  if (c.exact) {
    EXPECT_EQ(used.rotated.size(), all.rotated.size());
  } else {
    EXPECT_LT(used.rotated.size(), all.rotated.size());
  }
  EXPECT_EQ(used.frame.pixels, all.frame.pixels);
  for (int y = 0; y < 120; y += 5)
    for (int x = 0; x < 150; x += 5) ASSERT_EQ(HitAt(x, y), HitEveryLayer(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Scenes, UsedLayersCases,
                         ::testing::Range(0, static_cast<int>(std::size(kLayerCases))));

TEST_F(UsedLayersTest, ExtremeOrdersPlayAtOnce) {
  // On a visit of every number of the range each frame would take minutes. An (empty) image
  // list makes the frame pass through the unused runs too.
  Add<TOxaImList>(screen, "TOxaImList");
  TOxaShape* top = Shape(screen, INT_MAX, 10, 10, 0xFF00FF00u);
  TOxaShape* bottom = Shape(screen, INT_MIN, 0, 0, 0xFFFF0000u);
  root->globals.current_screen = screen;
  for (int tick = 0; tick < 100; ++tick) {
    if (tick == 50) bottom->SetOrder(100000000);  // as a script writing SELF.ORDER
    screen->Process();
    MouseMoveAt(*root, 20 + tick % 5, 20);
    DrawSceneFrame(*root);
  }
  EXPECT_EQ(root->globals.hovered, top);
  EXPECT_EQ(PixelAt(15, 15), 0x00FF00u);
  EXPECT_EQ(HitAt(5, 5), bottom);
}

}  // namespace
}  // namespace oxa::testing
