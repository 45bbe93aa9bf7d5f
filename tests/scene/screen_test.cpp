/*
 * Tests screens and their instances (TOxaExScreen) on the visible fixture. PANEL, key 5, with a
 * 100 x 50 blue background and a red 20 x 20 BUTTON at 10,10, is the screen that instances refer
 * to. obScreen resolves only among screens directly under the root and is looked up again while
 * unresolved. The tests cover size from the background, drawing and hit testing at the anchored
 * origin, modal capture by layer, the order of forwarded hooks, and instances that lead back to
 * their own screen.
 */
#include "scene/anim.h"
#include "scene/mouse_dispatch.h"
#include "visible_fixture.h"

namespace oxa::testing {
namespace {

class ScreenTest : public VisibleTest {
 protected:
  // A second screen of 100 x 50 with a blue background and a shape child.
  void SetUp() override {
    VisibleTest::SetUp();
    WritePicture("panel.png", Solid(100, 50, 0xFF0000FF));
    panel = Add<TOxaScreen>(root.get(), "TOxaScreen");
    panel->id = "PANEL";
    panel->key = 5;
    panel->SetProp("ImBack", PropValue::Str("panel.png"));
    button = Add<TOxaShape>(panel, "TOxaShape");
    button->id = "BUTTON";
    button->SetPos(10, 10);
    button->size_x = 20;
    button->size_y = 20;
    button->colour = 0xFFFF0000;
  }
  // Adds an instance under the fixture's screen that points at PANEL (key 5), placed at x, y.
  TOxaExScreen* Instance(int x, int y) {
    auto* instance = Add<TOxaExScreen>(screen, "TOxaExScreen");
    instance->id = "INSTANCE";
    instance->SetProp("obScreen", PropValue::Int(5));
    instance->SetPos(x, y);
    return instance;
  }
  TOxaScreen* panel = nullptr;
  TOxaShape* button = nullptr;
};

TEST_F(ScreenTest, BackgroundSetsTheSizeAndStaysAtTheOffset) {
  // The size comes from the 100 x 50 background picture.
  EXPECT_EQ(panel->GetSizeX(), 100);
  EXPECT_EQ(panel->GetSizeY(), 50);
  PropValue name;
  panel->GetProp("ImBack", name);
  // The stored file name reads back in capitals.
  EXPECT_EQ(name.s, "PANEL.PNG");

  panel->SetX(40);  // moves the children only
  panel->SetOrder(1);
  button->SetOrder(1);  // on layer 0 the background of layer 1 would cover it
  // With a Render source set, the Render hook runs once while drawing.
  panel->SetHookSource(Hook::kRender, "x");
  DrawScreen(panel);
  // With X=40 the background stays at 0..99 x 0..49, while the button moves to 50..69. So 49,10 is
  // still blue and 50,10 is red.
  EXPECT_EQ(PixelAt(0, 0), 0x0000FFu);
  EXPECT_EQ(PixelAt(99, 49), 0x0000FFu);
  EXPECT_EQ(PixelAt(100, 49), 0u);
  EXPECT_EQ(PixelAt(50, 10), 0xFF0000u);
  EXPECT_EQ(PixelAt(49, 10), 0x0000FFu);
  EXPECT_EQ(canvas->patterns, 1) << "background on its own layer only";
  EXPECT_EQ(hooks.Count("PANEL", "Render"), 1);
}

TEST_F(ScreenTest, InstanceResolvesOnlyScreensDirectlyUnderTheRoot) {
  // An anim under the root and a shape deeper down both take key 9, but neither is a screen
  // directly under the root. obScreen 9 therefore stays unresolved, and the size is 0.
  auto* anim = Add<TOxaAnim>(root.get(), "TOxaAnim");
  anim->key = 9;
  auto* deep = Add<TOxaShape>(screen, "TOxaShape");
  deep->key = 9;
  TOxaExScreen* instance = Instance(0, 0);
  instance->SetProp("obScreen", PropValue::Int(9));
  EXPECT_EQ(instance->Referenced(), nullptr);
  EXPECT_EQ(instance->GetSizeX(), 0);
  auto* late = Add<TOxaScreen>(root.get(), "TOxaScreen");
  late->key = 9;
  EXPECT_EQ(instance->Referenced(), late) << "looked for again while unresolved";
  instance->SetProp("obScreen", PropValue::Int(5));
  EXPECT_EQ(instance->Referenced(), panel);
  EXPECT_EQ(instance->GetSizeX(), 100);
}

TEST_F(ScreenTest, InstanceDrawsAndHitTestsAtItsAnchoredOrigin) {
  // Centred, the 100 x 50 panel at 160,120 spans 110..209 x 95..144, and the button at 10,10
  // within it lands at 120..139 x 105..124. At 150,105 only the background lies, which takes no
  // hit.
  TOxaExScreen* instance = Instance(160, 120);
  instance->pos_hor = phCenter;
  instance->pos_vert = pvCenter;
  panel->vis = false;  // the referenced screen's own Vis does not matter
  DrawScreen();
  EXPECT_EQ(PixelAt(110, 95), 0x0000FFu);
  EXPECT_EQ(PixelAt(109, 95), 0u);
  EXPECT_EQ(PixelAt(120, 105), 0xFF0000u);
  EXPECT_EQ(PixelAt(209, 144), 0x0000FFu);
  EXPECT_EQ(PixelAt(210, 144), 0u);
  EXPECT_EQ(instance->GetAbsX(), 110);
  EXPECT_EQ(HitAt(120, 105), button);
  EXPECT_EQ(HitAt(150, 105), nullptr);

  // Changing obScreen switches what the next frame shows.
  auto* other = Add<TOxaScreen>(root.get(), "TOxaScreen");
  other->key = 6;
  other->size_x = 10;
  other->size_y = 10;
  instance->SetProp("obScreen", PropValue::Int(6));
  DrawScreen();
  // Screen 6 has no background, so the pixel at 110,95 is empty and the button no longer sits
  // under the instance.
  EXPECT_EQ(PixelAt(110, 95), 0u);
  EXPECT_EQ(HitAt(120, 105), nullptr);
}

TEST_F(ScreenTest, ModalScreensAndInstancesCatchTheirLayer) {
  TOxaExScreen* instance = Instance(200, 100);
  auto* below = Add<TOxaShape>(screen, "TOxaShape");  // layer 0, covers 0..100
  below->id = "BELOW";
  // The instance and the button share layer 3. While modal, the instance even takes 50,50, which
  // is outside it, above BELOW on layer 0.
  instance->SetOrder(3);
  instance->modal = true;
  button->SetOrder(3);
  MouseMoveAt(*root, 50, 50);
  EXPECT_EQ(root->globals.hovered, instance) << "nothing on a lower layer is reached";
  MouseMoveAt(*root, 220, 120);
  EXPECT_EQ(root->globals.hovered, button) << "what it shows on that layer comes first";
  instance->modal = false;
  MouseMoveAt(*root, 50, 50);
  EXPECT_EQ(root->globals.hovered, below);

  // A modal screen catches what nothing below it caught, on its own layer,
  // and also while hidden (screens take the mouse when hidden).
  screen->modal = true;
  screen->vis = false;
  EXPECT_EQ(HitAt(300, 200), screen);
  EXPECT_EQ(HitAt(50, 50), below);
  // With moused_not_vis cleared, the hidden modal screen no longer takes the mouse.
  screen->moused_not_vis = false;
  EXPECT_EQ(HitAt(300, 200), nullptr);
}

TEST_F(ScreenTest, ShowingAnInstanceShowsItsScreenTwice) {
  TOxaExScreen* instance = Instance(0, 0);
  // Hiding first makes the next Vis=1 a real change. Showing then runs PANEL's shows, the
  // instance's own, and PANEL's again.
  instance->SetProp("Vis", PropValue::Int(0));
  hooks.runs.clear();
  instance->SetProp("Vis", PropValue::Int(1));
  EXPECT_EQ(hooks.Trace(), (std::vector<std::string>{"PANEL:Show", "BUTTON:Show", "INSTANCE:Show",
                                                     "PANEL:Show", "BUTTON:Show"}));
  hooks.runs.clear();
  // Vis is already 1, so no hook runs.
  instance->SetProp("Vis", PropValue::Int(1));
  EXPECT_TRUE(hooks.runs.empty());
}

TEST_F(ScreenTest, InstanceForwardsEventsToItsScreenFirst) {
  TOxaExScreen* instance = Instance(0, 0);
  // Each case calls a method through a member pointer on the instance; the panel's hooks run
  // before the instance's. Update reaches no child, and InitPr runs BUTTON's Init.
  const struct {
    void (TOxaElement::*op)();
    std::vector<std::string> trace;
  } cases[] = {
      {&TOxaElement::Process, {"PANEL:Process", "BUTTON:Process", "INSTANCE:Process"}},
      {&TOxaElement::Update, {"PANEL:Update", "INSTANCE:Update"}},
      {&TOxaElement::Init, {"PANEL:Init", "BUTTON:Init", "INSTANCE:Init"}},
      {&TOxaElement::InitPr, {"PANEL:InitPr", "BUTTON:Init", "INSTANCE:InitPr"}},
  };
  for (const auto& c : cases) {
    hooks.runs.clear();
    (instance->*c.op)();
    EXPECT_EQ(hooks.Trace(), c.trace);
  }
  hooks.runs.clear();
  // With processing off, the instance runs only its own Process hook. Once hidden it runs nothing,
  // and the hit test finds nothing.
  instance->processing = false;
  instance->Process();
  EXPECT_EQ(hooks.Trace(), (std::vector<std::string>{"INSTANCE:Process"}));
  hooks.runs.clear();
  instance->vis = false;
  instance->Process();
  EXPECT_TRUE(hooks.runs.empty());
  EXPECT_EQ(instance->HitTest(0, 20, 20, 0, 0), nullptr);
}

TEST_F(ScreenTest, InstanceShowingItsOwnScreenDoesNotRecurse) {
  auto* mirror = Add<TOxaExScreen>(screen, "TOxaExScreen");
  // screen gets key 1, so mirror on screen refers to its own screen, and back on panel refers to
  // screen. With the instance on screen pointing at panel, this makes two cycles.
  screen->key = 1;
  mirror->SetProp("obScreen", PropValue::Int(1));
  auto* back = Add<TOxaExScreen>(panel, "TOxaExScreen");
  back->SetProp("obScreen", PropValue::Int(1));
  Instance(0, 0);  // screen -> panel -> screen ...
  DrawScreen();
  HitAt(5, 5);
  screen->Process();
  screen->Show();
  screen->ReloadResources();
  // The cycles are cut, and the panel still shows through the first instance.
  EXPECT_EQ(PixelAt(15, 15), 0xFF0000u);
  EXPECT_EQ(HitAt(15, 15), button);
}

TEST_F(ScreenTest, InstanceLoadsItsScreensPictures) {
  // Unloading every unreferenced picture leaves the panel's background unloaded before the
  // instance asks for it.
  images.ResetUseCounts();
  images.UnloadUnreferenced();
  ASSERT_EQ(panel->background->Picture, kNoImage);
  panel->resources_loaded = false;
  TOxaExScreen* instance = Instance(0, 0);
  instance->LoadResources();
  EXPECT_NE(panel->background->Picture, kNoImage);
}

}  // namespace
}  // namespace oxa::testing
