// The root's star field in the scene: drawn with the particle picture
// between the element layers, emptied by screen changes.
#include "particles/particle_manager.h"
#include "scene/scene_frame.h"
#include "scene/screen_change.h"
#include "visible_fixture.h"

namespace oxa::testing {
namespace {

class StarFieldTest : public VisibleTest {
 protected:
  // A white 8 x 8 particle picture with two patterns.
  void GiveParticleTexture() {
    root->particle_manager = std::make_unique<TXParticleManager>(*canvas);
    const ImageId id = canvas->AddImage("particles.bmp");
    ASSERT_TRUE(canvas->LoadImage(id, Solid(16, 8, 0xFFFFFFFF), 8, 8, 8, 8));
    root->particle_manager->SetTexture(id);
  }
  // A star of the given layer drawn as an opaque white 8 x 8 square.
  void PlaceSquare(int layer, double x, double y) {
    StarSpec s;
    s.layer = layer;
    s.draw_fx = kFxCopy;
    s.x = x;
    s.y = y;
    s.scale = 1;
    root->stars.Place(s, "$FFFFFF", root->Context().script.random);
  }
  TOxaShape* AddShape(int order, int x, Argb colour) {
    auto* shape = Add<TOxaShape>(screen, "TOxaShape");
    shape->SetProp("Order", PropValue::Int(order));
    shape->SetProp("rX", PropValue::Float(x));
    shape->SetProp("rY", PropValue::Float(0));
    shape->colour = colour;
    shape->size_x = 40;
    shape->size_y = 40;
    return shape;
  }
};

TEST_F(StarFieldTest, NothingIsDrawnWithoutAParticlePicture) {
  PlaceSquare(StarTable::kTopLayer, 20, 20);
  root->StarsDraw(StarTable::kTopLayer);  // no manager
  root->particle_manager = std::make_unique<TXParticleManager>(*canvas);
  root->StarsDraw(StarTable::kTopLayer);  // a manager without a picture
  EXPECT_TRUE(canvas->rotated.empty());
  GiveParticleTexture();
  root->StarsDraw(StarTable::kTopLayer);
  EXPECT_EQ(canvas->rotated.size(), 1u);
}

TEST_F(StarFieldTest, StarsLieBetweenTheLayersOfTheFrame) {
  GiveParticleTexture();
  AddShape(5, 0, 0xFFFF0000);
  AddShape(6, 60, 0xFF0000FF);
  // On layer 5: over the red shape of layer 5, under the blue one of layer 6.
  PlaceSquare(5, 20, 20);
  PlaceSquare(5, 80, 20);
  // On layer 1000: over everything.
  PlaceSquare(StarTable::kTopLayer, 90, 30);
  canvas->Clear(0xFF000000);
  DrawSceneFrame(*root);
  EXPECT_EQ(PixelAt(20, 20), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(5, 5), 0xFF0000u);
  EXPECT_EQ(PixelAt(80, 20), 0x0000FFu);
  EXPECT_EQ(PixelAt(90, 30), 0xFFFFFFu);
}

TEST_F(StarFieldTest, TicksAdvanceTheStars) {
  StarSpec s;
  s.scale = 1;
  s.scale_step = -0.5;
  s.y_step = -1;
  root->stars.Place(s, "", root->Context().script.random);
  root->StarsUpdate();
  EXPECT_DOUBLE_EQ(root->stars.Slot(0).y, -1);
  root->StarsUpdate();
  EXPECT_EQ(root->stars.ActiveCount(), 0);
}

TEST_F(StarFieldTest, BothKindsOfScreenChangeFreeEveryStar) {
  auto* next = Add<TOxaScreen>(root.get(), "TOxaScreen");
  next->key = 7;
  using Change = void (*)(TOxaDB&, TOxaElement*, std::span<TOxaElement* const>);
  for (Change change : {Change{BeginScreenChange}, Change{FastScreenChange}}) {
    for (int i = 0; i < 10; ++i) PlaceSquare(StarTable::kTopLayer, i, i);
    change(*root, next, {});
    EXPECT_EQ(root->stars.ActiveCount(), 0);
    root->globals.loading_mode = false;
  }
  // Not a screen: no change, the stars stay.
  PlaceSquare(StarTable::kTopLayer, 1, 1);
  FastScreenChange(*root, root.get(), {});
  EXPECT_EQ(root->stars.ActiveCount(), 1);
}

}  // namespace
}  // namespace oxa::testing
