/*
 * Connects the three animation element kinds to the scene's property system and implements the
 * animation's play state and frame rebuilding. Each kind has a static property table. Its setters
 * go through methods such as SetFramePos or SetMorph, so a write from a script or a file keeps the
 * Pos rule and rebuilds frames. A TOxaAnim holds its built frame list and the units that list
 * uses, and charges those units to its root's anim_units, so every animation in one tree shares
 * kMaxSceneAnimUnits. Keys call back into their parent animation whenever their Count or loaded
 * record changes, so the frames follow the keys.
 */
#include "scene/anim.h"

#include <algorithm>
#include <cstdint>

#include "scene/background.h"
#include "scene/class_table.h"
#include "scene/db.h"
#include "scene/prop_helpers.h"
#include "scene/scene_access.h"

namespace oxa {

namespace {
using A = TOxaAnim;
using K = TOxaAnKey;
using XA = TOxaExAnim;

PropValue GetImBack(const TOxaElement& e) {
  return PropValue::Str(static_cast<const A&>(e).ImBack());
}
void SetImBack(TOxaElement& e, const PropValue& v) {
  static_cast<A&>(e).SetImBack(v.s);
}
void SetAnimPos(TOxaElement& e, const PropValue& v) {
  // Goes through SetFramePos so a written Pos keeps the wrap-or-hold rule against the current
  // frame count.
  static_cast<A&>(e).SetFramePos(static_cast<std::int32_t>(v.i));
}
void SetAnimMorph(TOxaElement& e, const PropValue& v) {
  // Any nonzero script value counts as true, and the setter rebuilds the frames.
  static_cast<A&>(e).SetMorph(v.i != 0);
}
void SetKeyCount(TOxaElement& e, const PropValue& v) {
  // The value is narrowed to 16 bits before SetCount rebuilds the parent's frames, so a script
  // value of 65536 stores 0.
  static_cast<K&>(e).SetCount(static_cast<std::uint16_t>(v.i));
}
void SetInstanceObAnim(TOxaElement& e, const PropValue& v) {
  // SetObAnim also drops the cached animation, so the next lookup searches the root again.
  static_cast<XA&>(e).SetObAnim(static_cast<std::int32_t>(v.i));
}
void SetInstancePos(TOxaElement& e, const PropValue& v) {
  static_cast<XA&>(e).SetFramePos(static_cast<std::int32_t>(v.i));
}
}  // namespace

namespace {
// Pos, Morph and ImBack have their own setters because writing them clamps the position, rebuilds
// the frames or loads a picture.
const TOxaProp kAnimProps[] = {
    OXA_BASE_PROPS,
    {"ImBack", PropType::kString, "", GetImBack, SetImBack,
     "Background picture; setting it sets SizeX and SizeY to the picture's size."},
    OXA_SIZE_PROP(X, "0", "Width of the animation."),
    OXA_SIZE_PROP(Y, "0", "Height of the animation."),
    OXA_ORD(A, hx_draw_fx, "hxDrawFx", kCardinal, "1", props::kDrawFxMeaning),
    OXA_ORD(A, agro, "Agro", kInteger, "0", "Stored and saved; the animation does not use it."),
    OXA_ORD(A, modal, "Modal", kBoolean, "false",
            "Stored and saved; the animation does not use it."),
    {"Pos", PropType::kInteger, "0", props::GetOrd<A, &A::pos>, SetAnimPos, "Current frame."},
    {"Morph", PropType::kBoolean, "false", props::GetOrd<A, &A::morph>, SetAnimMorph,
     "Setting it rebuilds the frames (the keys' Morph decides the cross-fades)."},
    OXA_ORD(
        A, rep, "Rep", kBoolean, "false",
        "Loop: after the last frame comes the first, and the last key leads back to the first."),
    OXA_ORD(A, show_an, "ShowAn", kBoolean, "false",
            "Draw the computed frames; false draws all keys at once as a layout view."),
    OXA_ORD(A, active, "Active", kBoolean, "false", "Playing: one frame per tick."),
    OXA_HOOK(Stop),
    OXA_HOOK(Start),
    OXA_HOOK(Anim),
    OXA_HOOK(Init),
    OXA_HOOK(Update),
    OXA_ORDER_PROP,
    OXA_FLOAT(A, angle, "Angle", kExtended, "0", "Rotation in degrees added to every sprite."),
    OXA_HOOK(VarRS),
    OXA_ORD(A, interpol, "Interpol", kBoolean, "false",
            "Allow spline paths for the images that ask for them."),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
    OXA_HOOK(Process),
};
}  // namespace

namespace {
// Count has its own setter so that changing a key's in-between frames rebuilds the parent
// animation.
const TOxaProp kAnKeyProps[] = {
    OXA_BASE_PROPS,
    {"Count", PropType::kWord, "0", props::GetOrd<K, &K::count>, SetKeyCount,
     "Number of in-between frames after this key."},
    OXA_ORD(K, morph, "Morph", kBoolean, "false",
            "Cross-fade when an image changes picture between this key and the next."),
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
};
}  // namespace

namespace {
// obAnim and Pos have their own setters: one resets the cached animation, the other applies the
// Pos rule against the referenced animation.
const TOxaProp kExAnimProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(XA, pos_hor, "PosHor", kPosHor, "0", props::kAnchorHorMeaning),
    OXA_ORD(XA, pos_vert, "PosVert", kPosVert, "0", props::kAnchorVertMeaning),
    {"obAnim", PropType::kInteger, "0", props::GetOrd<XA, &XA::ob_anim>, SetInstanceObAnim,
     "Key of the animation (under the root) this instance shows."},
    {"Pos", PropType::kInteger, "0", props::GetOrd<XA, &XA::pos>, SetInstancePos,
     "Current frame of this instance."},
    OXA_ORD(XA, rep, "Rep", kBoolean, "false", "Loop back to the first frame after the last."),
    OXA_ORD(XA, active, "Active", kBoolean, "false", "Playing: one frame per tick."),
    OXA_HOOK(VarRS),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
};
}  // namespace

TOxaAnim::TOxaAnim(TOxaElement* parent) : TOxaElement(parent) {
  moused_not_vis = true;
}
TOxaAnKey::TOxaAnKey(TOxaElement* parent) : TOxaElement(parent) {}
TOxaExAnim::TOxaExAnim(TOxaElement* parent) : TOxaElement(parent) {}

const TOxaClass& TOxaAnim::Class() const {
  return ClassOf(ClassId::kAnim);
}
const TOxaClass& TOxaAnKey::Class() const {
  return ClassOf(ClassId::kAnKey);
}
const TOxaClass& TOxaExAnim::Class() const {
  return ClassOf(ClassId::kExAnim);
}

PropTable AnimProps() {
  return kAnimProps;
}
PropTable AnKeyProps() {
  return kAnKeyProps;
}
PropTable ExAnimProps() {
  return kExAnimProps;
}

// ------------------------------------------------------------------ TOxaAnim

// Every element has a root: the frames' bound is the tree's, not the process's.
TOxaAnim::~TOxaAnim() {
  // Returns this animation's units to the tree's shared count, so later rebuilds elsewhere can use
  // them.
  Root()->anim_units -= units_;
}

void TOxaAnim::RebuildFrames() {
  TOxaDB& root = *Root();
  // Skipping leaves frames_ and units_ as they were until a later call rebuilds them.
  if (root.bulk_load) return;
  // This animation's own units are released first, so the budget passed below is what the rest of
  // the tree leaves free: with 1,000,000 units held elsewhere, this build may use 4,194,304 −
  // 1,000,000 = 3,194,304.
  root.anim_units -= units_;
  frames_.clear();
  frames_ = BuildAnimFrames(*this, kMaxSceneAnimUnits - root.anim_units);
  units_ = AnimUnits(frames_);
  root.anim_units += units_;
  // Reapplying the Pos rule keeps pos inside the new frame count: pos 40 with 30 new frames
  // becomes 29, or 0 with Rep.
  SetFramePos(pos);
}

void TOxaAnim::SetFramePos(std::int64_t v) {
  // With no frames FrameCount is 0, so any v ≥ 0 sets pos to -1 without Rep, or to 0 with Rep.
  if (v >= FrameCount()) {
    pos = rep ? 0 : FrameCount() - 1;
  } else {
    // Lower values are only raised to INT32_MIN, so negative positions survive; DrawFrame draws
    // nothing for them.
    pos = static_cast<std::int32_t>(std::max<std::int64_t>(v, INT32_MIN));
  }
}

void TOxaAnim::SetMorph(bool v) {
  morph = v;
  RebuildFrames();
}

void TOxaAnim::SetImBack(const std::string& name) {
  im_back = name;
  SetBackground(*this, name, background, size_x, size_y);
}

std::string TOxaAnim::ImBack() const {
  return BackgroundName(background, im_back);
}

void TOxaAnim::Start(std::string_view event) {
  // Unlike Play, Start always rewinds to frame 0 and runs the Start hook.
  SetFramePos(0);
  active = true;
  SetVis(true);
  RunHook(Hook::kStart, event);
}

void TOxaAnim::Play() {
  active = true;
  // Play resumes where it stopped and rewinds only when pos is on or past the last frame.
  if (pos >= FrameCount() - 1) SetFramePos(0);
  SetVis(true);
}

void TOxaAnim::Process() {
  // A hidden animation neither advances nor runs the base processing.
  if (!vis) return;
  if (active) {
    // With Rep, the step past the last frame wraps through SetFramePos. Without Rep, the animation
    // stops once it reaches the last frame and fires the Stop hook.
    if (pos < FrameCount() - 1 || rep) {
      // Widened to 64 bits so that pos at INT32_MAX plus one cannot overflow before the Pos rule
      // sees it.
      SetFramePos(std::int64_t{pos} + 1);
      RunHook(Hook::kAnim, "anAnim");
    } else {
      active = false;
      RunHook(Hook::kStop, "anStop");
    }
  }
  TOxaElement::Process();
}

void TOxaAnim::Update() {
  TOxaElement::Update();
  // The rebuild comes after the base update, so the frames follow whatever that update changed.
  RebuildFrames();
}

void TOxaAnim::Init() {
  RebuildFrames();
  TOxaElement::Init();
}

void TOxaAnim::InitPr() {
  RebuildFrames();
  TOxaElement::InitPr();
}

// Frames hold the pictures of the last rebuild, so every load of the key
// pictures is followed by one.
void TOxaAnim::LoadResources() {
  // This guard keeps Render, which calls this on every draw until resources are loaded, from
  // reloading and rebuilding repeatedly.
  if (resources_loaded) return;
  TOxaElement::LoadResources();
  RebuildFrames();
}

void TOxaAnim::ReloadResources() {
  TOxaElement::ReloadResources();
  RebuildFrames();
}

// ----------------------------------------------------------------- TOxaAnKey

void TOxaAnKey::SetCount(std::uint16_t v) {
  count = v;
  RebuildParent();
}

void TOxaAnKey::LoadFromRecord(std::span<const std::uint8_t> record, int depth) {
  TOxaElement::LoadFromRecord(record, depth);
  // A loaded record can change Count, Morph and the images, so the parent's frames must follow.
  // During bulk loads RebuildFrames returns early.
  RebuildParent();
}

void TOxaAnKey::RebuildParent() {
  // A key placed under anything other than an animation rebuilds nothing.
  if (auto* anim = dynamic_cast<TOxaAnim*>(Parent())) anim->RebuildFrames();
}

}  // namespace oxa
