/*
 * Wires the screen and screen-instance classes into the property system and implements their
 * drawing, hit testing and hook visits. A TOxaScreen draws its background picture on its own layer
 * and can, as a modal, catch the points nothing inside it takes. A TOxaExScreen finds its screen
 * by key among the root's direct children, caches it, and forwards each visit to it, shifted by
 * its anchored origin, alongside its own base visit. A Forwarding guard on each visit keeps an
 * instance that is reached again through its own screen from forwarding a second time.
 */
#include "scene/screen.h"

#include "scene/background.h"
#include "scene/class_table.h"
#include "scene/prop_helpers.h"
#include "scene/scene_access.h"

namespace oxa {

namespace {
using S = TOxaScreen;
using X = TOxaExScreen;

PropValue GetImBack(const TOxaElement& e) {
  return PropValue::Str(static_cast<const S&>(e).ImBack());
}
// Goes through TOxaScreen::SetImBack, so setting the property also sets the size once the picture
// is loaded.
void SetImBack(TOxaElement& e, const PropValue& v) {
  static_cast<S&>(e).SetImBack(v.s);
}
void SetObScreen(TOxaElement& e, const PropValue& v) {
  // Goes through SetObScreen, so the cached screen is dropped and the new key is looked up on next
  // use.
  static_cast<X&>(e).SetObScreen(static_cast<std::int32_t>(v.i));
}

// Own part of an anchored origin: left/top, centre or right/bottom.
int AnchoredOrigin(int pos, int anchor, int size) {
  // Example: pos 100, size 40: centre gives 80, right gives 60, any other anchor keeps 100.
  if (anchor == phCenter) return pos - size / 2;
  if (anchor == phRight) return pos - size;
  return pos;
}
}  // namespace

namespace {
const TOxaProp kScreenProps[] = {
    OXA_BASE_PROPS,
    {"ImBack", PropType::kString, "", GetImBack, SetImBack,
     "Background picture; setting it sets SizeX and SizeY to the picture's size."},
    OXA_SIZE_PROP(X, "0", "Width of the screen."),
    OXA_SIZE_PROP(Y, "0", "Height of the screen."),
    OXA_ORD(S, hx_draw_fx, "hxDrawFx", kCardinal, "1", props::kDrawFxMeaning),
    OXA_ORD(S, agro, "Agro", kInteger, "0", props::kAgroMeaning),
    OXA_ORD(S, modal, "Modal", kBoolean, "false", props::kModalMeaning),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_ORDER_PROP,
    OXA_HOOK(VarRS),
    OXA_HOOK(Show),
    OXA_TAG_PROP,
    OXA_ORD(S, allways_load, "AllwaysLoad", kBoolean, "false",
            "The screen's pictures are loaded at every screen change and never unloaded by one."),
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
    OXA_HOOK(Render),
    OXA_BOOL_PROP(auto_init, "AutoInit", "true",
                  "Whether the game-start Init visits this screen and its subtree."),
};
}  // namespace

namespace {
const TOxaProp kExScreenProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(X, pos_hor, "PosHor", kPosHor, "0", props::kAnchorHorMeaning),
    OXA_ORD(X, pos_vert, "PosVert", kPosVert, "0", props::kAnchorVertMeaning),
    {"obScreen", PropType::kInteger, "0", props::GetOrd<X, &X::ob_screen>, SetObScreen,
     "Key of the screen shown here."},
    OXA_HOOK(VarRS),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(MouseIn),
    OXA_HOOK(MouseOut),
    OXA_HOOK(MouseMove),
    OXA_HOOK(MouseDown),
    OXA_HOOK(MouseUp),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_ORD(X, modal, "Modal", kBoolean, "false", props::kModalMeaning),
    OXA_HOOK(Show),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
    OXA_ORD(X, processing, "Processing", kBoolean, "true",
            "The shown screen is processed (its exProcess hooks run) only while true."),
};
}  // namespace

TOxaScreen::TOxaScreen(TOxaElement* parent) : TOxaElement(parent) {
  // Screens take part in hit testing even while hidden.
  moused_not_vis = true;
}
TOxaExScreen::TOxaExScreen(TOxaElement* parent) : TOxaElement(parent) {}

const TOxaClass& TOxaScreen::Class() const {
  return ClassOf(ClassId::kScreen);
}

void TOxaScreen::Init() {
  if (auto_init) TOxaElement::Init();
}
const TOxaClass& TOxaExScreen::Class() const {
  return ClassOf(ClassId::kExScreen);
}

PropTable ScreenProps() {
  return kScreenProps;
}
PropTable ExScreenProps() {
  return kExScreenProps;
}

// ---------------------------------------------------------------- TOxaScreen

void TOxaScreen::SetImBack(const std::string& name) {
  im_back = name;
  SetBackground(*this, name, background, size_x, size_y);
}

std::string TOxaScreen::ImBack() const {
  return BackgroundName(background, im_back);
}

TOxaElement* TOxaScreen::HitTest(int layer, int x, int y, int, std::uint8_t threshold) {
  // The screen's own margin replaces the one passed in, for everything below it.
  if (TOxaElement* hit = TOxaElement::HitTest(layer, x, y, agro, threshold)) return hit;
  // Nothing inside was hit: a modal screen answers for its own layer so the point goes no further
  // down; moused_not_vis, set by the constructor, lets a hidden screen do this too.
  if (layer == order && (vis || moused_not_vis) && modal) return this;
  return nullptr;
}

void TOxaScreen::Render(int layer, Argb colour, double ox, double oy) {
  // Pictures load lazily on the first draw after resources_loaded is cleared, as a screen change
  // does.
  if (!resources_loaded) LoadResources();
  if (layer == order) {
    Canvas* canvas = SceneCanvas(*this);
    // Background only on the screen's own layer; with no canvas or no loaded picture it is
    // skipped, but the Render hook still runs.
    if (canvas != nullptr && HasPicture(background)) {
      canvas->DrawPattern(background->Picture, static_cast<float>(ox), static_cast<float>(oy), 0,
                          colour, hx_draw_fx);
    }
    RunHook(Hook::kRender, "Render");
  }
  TOxaElement::Render(layer, colour, ox, oy);
}

// ---------------------------------------------------------------- TOxaExScreen

// An instance that (through other instances) shows the screen it stands on
// would recurse without end; the nested visit skips the referenced screen.
class TOxaExScreen::Forwarding {
 public:
  explicit Forwarding(const TOxaExScreen& instance)
      : flag_(instance.forwarding_), entered_(!instance.forwarding_) {
    flag_ = true;
    screen_ = entered_ ? instance.Referenced() : nullptr;
  }
  ~Forwarding() {
    // Only the guard that raised the flag lowers it, so a nested visit's exit cannot reopen
    // forwarding while the outer visit still runs.
    if (entered_) flag_ = false;
  }
  Forwarding(const Forwarding&) = delete;
  Forwarding& operator=(const Forwarding&) = delete;
  TOxaScreen* Screen() const { return screen_; }

 private:
  bool& flag_;
  bool entered_;
  TOxaScreen* screen_;
};

TOxaScreen* TOxaExScreen::Referenced() const {
  // A found screen is cached; a miss caches nothing, so every call scans the root's direct
  // children again until the key appears.
  if (screen_ != nullptr || Root() == nullptr) return screen_;
  for (const auto& child : Root()->Children()) {
    // First match wins; a child with the key but of another class is passed over.
    if (child->key == ob_screen && child->Is(ClassId::kScreen)) {
      screen_ = static_cast<TOxaScreen*>(child.get());
      break;
    }
  }
  return screen_;
}

void TOxaExScreen::SetObScreen(std::int32_t key) {
  ob_screen = key;
  screen_ = nullptr;
}

int TOxaExScreen::Left(const TOxaScreen& screen) const {
  // Example: X() 320, pos_hor centre and screen width 200 give 220, the screen's left edge in the
  // parent's coordinates.
  return AnchoredOrigin(X(), pos_hor, screen.GetSizeX());
}
int TOxaExScreen::Top(const TOxaScreen& screen) const {
  return AnchoredOrigin(Y(), pos_vert, screen.GetSizeY());
}

void TOxaExScreen::SetVis(bool v) {
  // Only a change from hidden to shown runs Show hooks; hiding runs none, and with no referenced
  // screen showing runs none either.
  if (v == vis) return;
  vis = v;
  if (!vis) return;
  if (TOxaScreen* screen = Referenced()) {
    Show();          // the referenced screen, then the instance's own hook
    screen->Show();  // and the referenced screen once more
  }
}

int TOxaExScreen::GetSizeX() const {
  const TOxaScreen* screen = Referenced();
  // 0 while no screen with the key exists.
  return screen ? screen->GetSizeX() : 0;
}
int TOxaExScreen::GetSizeY() const {
  const TOxaScreen* screen = Referenced();
  return screen ? screen->GetSizeY() : 0;
}

TOxaElement* TOxaExScreen::HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) {
  // Passes when visible or when moused_not_vis is set; moused_vis is not consulted here.
  if (!vis && !moused_not_vis) return nullptr;
  Forwarding fwd(*this);
  if (TOxaScreen* screen = fwd.Screen()) {
    TOxaElement* hit =
        screen->HitTest(layer, x - Left(*screen), y - Top(*screen), margin, threshold);
    if (hit != nullptr) return hit;
  }
  // With no hit inside, a modal instance catches the point on its own layer.
  if (layer == order && modal) return this;
  return nullptr;
}

void TOxaExScreen::Render(int layer, Argb colour, double ox, double oy) {
  if (!resources_loaded) LoadResources();
  Forwarding fwd(*this);
  if (TOxaScreen* screen = fwd.Screen()) {
    // The reverse shift of HitTest: the origin plus Left and Top.
    screen->Render(layer, colour, ox + Left(*screen), oy + Top(*screen));
  }
  TOxaElement::Render(layer, colour, ox, oy);
}

void TOxaExScreen::Process() {
  if (!vis && !moused_not_vis) return;
  Forwarding fwd(*this);
  // The referenced screen is processed only while Processing is true; the instance's own Process
  // runs in any case.
  if (TOxaScreen* screen = fwd.Screen(); screen != nullptr && processing) screen->Process();
  TOxaElement::Process();
}

void TOxaExScreen::Show() {
  Forwarding fwd(*this);
  // Screen first, then the instance's own hook; Update, Init and InitPr keep the same order.
  if (TOxaScreen* screen = fwd.Screen()) screen->Show();
  TOxaElement::Show();
}

void TOxaExScreen::Update() {
  Forwarding fwd(*this);
  if (TOxaScreen* screen = fwd.Screen()) screen->Update();
  TOxaElement::Update();
}

void TOxaExScreen::Init() {
  Forwarding fwd(*this);
  if (TOxaScreen* screen = fwd.Screen()) screen->Init();
  TOxaElement::Init();
}

void TOxaExScreen::InitPr() {
  Forwarding fwd(*this);
  if (TOxaScreen* screen = fwd.Screen()) screen->InitPr();
  TOxaElement::InitPr();
}

void TOxaExScreen::LoadResources() {
  // resources_loaded guards the whole visit, so a loaded instance does not load its screen again;
  // ReloadResources has no such check.
  if (resources_loaded) return;
  TOxaElement::LoadResources();
  Forwarding fwd(*this);
  if (TOxaScreen* screen = fwd.Screen()) screen->LoadResources();
}

void TOxaExScreen::ReloadResources() {
  TOxaElement::ReloadResources();
  Forwarding fwd(*this);
  if (TOxaScreen* screen = fwd.Screen()) screen->ReloadResources();
}

}  // namespace oxa
