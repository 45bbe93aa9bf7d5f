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
      {{}, "TOxaDB", DbProps(), nullptr},
      {kUnderRoot, "TOxaScreen", ScreenProps(), Make<TOxaScreen>},
      {kImageParents, "TOxaImage", ImageProps(), Make<TOxaImage>},
      {kUnderContainers, "TOxaExScreen", ExScreenProps(), Make<TOxaExScreen>},
      {kAnimParents, "TOxaAnim", AnimProps(), Make<TOxaAnim>},
      {kUnderAnim, "TOxaAnKey", AnKeyProps(), Make<TOxaAnKey>},
      {kUnderContainers, "TOxaExAnim", ExAnimProps(), Make<TOxaExAnim>},
      {kUnderContainers, "TOxaEffect", EffectProps(), Make<TOxaEffect>},
      {kUnderContainers, "TOxaImList", ImListProps(), Make<TOxaImList>},
      {kUnderContainers, "TOxaShape", ShapeProps(), Make<TOxaShape>},
      {kTextParents, "TOxaText", TextProps(), Make<TOxaText>},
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
