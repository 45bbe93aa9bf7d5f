#include "scene/class_table.h"

#include "scene/effect_element.h"
#include "scene/anim.h"
#include "scene/db.h"
#include "scene/image.h"
#include "scene/screen.h"
#include "scene/shape.h"
#include "scene/text.h"

namespace oxa {

PropTable DbProps();
PropTable ScreenProps();
PropTable ImageProps();
PropTable ExScreenProps();
PropTable AnimProps();
PropTable AnKeyProps();
PropTable ExAnimProps();
PropTable ImListProps();
PropTable ShapeProps();
PropTable TextProps();

namespace {

constexpr std::string_view kUnderRoot[] = {"TOxaDB"};
constexpr std::string_view kUnderContainers[] = {"TOxaScreen", "TOxaImage", "TOxaShape"};
constexpr std::string_view kAnimParents[] = {"TOxaDB", "TOxaScreen", "TOxaImage", "TOxaShape"};
constexpr std::string_view kUnderAnim[] = {"TOxaAnim"};
constexpr std::string_view kImageParents[] = {"TOxaScreen", "TOxaImage", "TOxaShape", "TOxaAnKey"};
constexpr std::string_view kTextParents[] = {"TOxaScreen", "TOxaImage", "TOxaShape", "TOxaText"};

template <class C>
TOxaElement* Make(TOxaElement* parent) {
  return new C(parent);  // the parent's child list takes ownership
}

}  // namespace

bool TOxaClass::AllowsParent(std::string_view parent_class) const {
  for (std::string_view p : allowed_parents) {
    if (p == parent_class) return true;
  }
  return false;
}

const std::array<TOxaClass, kClassCount>& ClassTable() {
  static const std::array<TOxaClass, kClassCount> table = {{
      {{},
       "TOxaDB",
       DbProps(),
       nullptr,
       "The root of every game: names the files the game uses, the first screen and the loading "
       "screen; its hooks see every click, key and tick."},
      {kUnderRoot, "TOxaScreen", ScreenProps(), Make<TOxaScreen>,
       "A screen: a background and the elements on it. One screen is current; a screen change goes "
       "through the loading screen."},
      {kImageParents, "TOxaImage", ImageProps(), Make<TOxaImage>,
       "A picture (one frame of it), anchored by PosHor/PosVert, scaled, rotated and tinted; it "
       "takes the mouse where its pixels are not transparent."},
      {kUnderContainers, "TOxaExScreen", ExScreenProps(), Make<TOxaExScreen>,
       "Shows another screen (obScreen) inside this one, like a panel."},
      {kAnimParents, "TOxaAnim", AnimProps(), Make<TOxaAnim>,
       "A key-frame animation: its TOxaAnKey children are the keys; while Active it steps one "
       "frame per tick."},
      {kUnderAnim, "TOxaAnKey", AnKeyProps(), Make<TOxaAnKey>,
       "One key of an animation: the images under it stand where they are in this key; Count "
       "frames lead to the next key."},
      {kUnderContainers, "TOxaExAnim", ExAnimProps(), Make<TOxaExAnim>,
       "Shows an animation that hangs under the root, at its own position, with its own frame and "
       "flags."},
      {kUnderContainers, "TOxaEffect", EffectProps(), Make<TOxaEffect>,
       "A particle effect loaded from an effect file, started with AnimStart."},
      {kUnderContainers, "TOxaImList", ImListProps(), Make<TOxaImList>,
       "A scrolling grid of images (an inventory), filled with ListAdd and ListDel.", true},
      {kUnderContainers, "TOxaShape", ShapeProps(), Make<TOxaShape>,
       "A filled rectangle; also a container that can clip its children (Crop)."},
      {kTextParents, "TOxaText", TextProps(), Make<TOxaText>,
       "Text in a box, in a font of the resource archive, with an optional gradient, shadow or "
       "emboss; can receive typed characters."},
  }};
  return table;
}

const TOxaClass* FindClass(std::string_view name) {
  for (const TOxaClass& c : ClassTable()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace oxa
