/*
 * Defines one row per element class in ClassId order, checks that order when compiling, and turns
 * the rows into the class table on first use. Each row names the classes allowed as its parent, a
 * function that builds its property table and a factory that allocates the element under its
 * parent. Because the static_assert ties row position to the ClassId number, ClassOf can index the
 * table directly, while FindClass scans it by exact name.
 */
#include "scene/class_table.h"

#include <utility>

#include "scene/anim.h"
#include "scene/db.h"
#include "scene/effect_element.h"
#include "scene/image.h"
#include "scene/screen.h"
#include "scene/shape.h"
#include "scene/text.h"

namespace oxa {

// Property-table builders defined in the element classes' own files; EffectProps is declared in
// effect_element.h.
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

using enum ClassId;

// Parent sets shared between rows; each row's span points into one of these constexpr arrays,
// which have static storage and so outlive the table.
constexpr ClassId kUnderRoot[] = {kDb};
constexpr ClassId kUnderContainers[] = {kScreen, kImage, kShape};
constexpr ClassId kAnimParents[] = {kDb, kScreen, kImage, kShape};
constexpr ClassId kUnderAnim[] = {kAnim};
constexpr ClassId kImageParents[] = {kScreen, kImage, kShape, kAnKey};
constexpr ClassId kTextParents[] = {kScreen, kImage, kShape, kText};

// Gives every non-root row a plain function pointer of the same signature, so the table can create
// any class without a switch.
template <class C>
TOxaElement* Make(TOxaElement* parent) {
  return new C(parent);  // the parent's child list takes ownership
}

// A row as written here; the table proper adds the property tables, which
// other files build.
struct ClassRow {
  ClassId id;
  std::span<const ClassId> allowed_parents;
  std::string_view name;
  // A function rather than a table, because the property tables live in other files; it is called
  // once per row when the table is built.
  PropTable (*props)();
  TOxaElement* (*create)(TOxaElement* parent);
  std::string_view meaning;
  // Only the TOxaImList row below sets this.
  bool draws_in_every_pass = false;
};

// The root row has no allowed parents and a null create, so AllowsParent is false for it under any
// class and the table cannot create one.
constexpr ClassRow kRows[] = {
    {kDb,
     {},
     "TOxaDB",
     DbProps,
     nullptr,
     "The root of every game: names the files the game uses, the first screen and the loading "
     "screen; its hooks see every click, key and tick."},
    {kScreen, kUnderRoot, "TOxaScreen", ScreenProps, Make<TOxaScreen>,
     "A screen: a background and the elements on it. One screen is current; a screen change goes "
     "through the loading screen."},
    {kImage, kImageParents, "TOxaImage", ImageProps, Make<TOxaImage>,
     "A picture (one frame of it), anchored by PosHor/PosVert, scaled, rotated and tinted; it "
     "takes the mouse where its pixels are not transparent."},
    {kExScreen, kUnderContainers, "TOxaExScreen", ExScreenProps, Make<TOxaExScreen>,
     "Shows another screen (obScreen) inside this one, like a panel."},
    {kAnim, kAnimParents, "TOxaAnim", AnimProps, Make<TOxaAnim>,
     "A key-frame animation: its TOxaAnKey children are the keys; while Active it steps one "
     "frame per tick."},
    {kAnKey, kUnderAnim, "TOxaAnKey", AnKeyProps, Make<TOxaAnKey>,
     "One key of an animation: the images under it stand where they are in this key; Count "
     "frames lead to the next key."},
    {kExAnim, kUnderContainers, "TOxaExAnim", ExAnimProps, Make<TOxaExAnim>,
     "Shows an animation that hangs under the root, at its own position, with its own frame and "
     "flags."},
    {kEffect, kUnderContainers, "TOxaEffect", EffectProps, Make<TOxaEffect>,
     "A particle effect loaded from an effect file, started with AnimStart."},
    {kImList, kUnderContainers, "TOxaImList", ImListProps, Make<TOxaImList>,
     "A scrolling grid of images (an inventory), filled with ListAdd and ListDel.", true},
    {kShape, kUnderContainers, "TOxaShape", ShapeProps, Make<TOxaShape>,
     "A filled rectangle; also a container that can clip its children (Crop)."},
    {kText, kTextParents, "TOxaText", TextProps, Make<TOxaText>,
     "Text in a box, in a font of the resource archive, with an optional gradient, shadow or "
     "emboss; can receive typed characters."},
};

// ClassOf indexes the table by ClassId: row i must be the class numbered i.
constexpr bool RowsFollowClassIds() {
  // The count is checked first, so the loop cannot read past kRows and a dropped row fails the
  // build.
  if (std::size(kRows) != kClassCount) return false;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    if (static_cast<size_t>(kRows[i].id) != i) return false;
  }
  return true;
}
// Evaluated while compiling: reordering or dropping a row stops the build instead of making
// ClassOf return the wrong class.
static_assert(RowsFollowClassIds(), "the class table's rows must follow ClassId's order");

TOxaClass FromRow(const ClassRow& r) {
  // props() runs here, so each property table is built once, when ClassTable first builds.
  return {r.id, r.allowed_parents, r.name, r.props(), r.create, r.meaning, r.draws_in_every_pass};
}

// The pack expands to FromRow(kRows[0]) through FromRow(kRows[10]), one array element per row, in
// a single initializer.
template <size_t... I>
std::array<TOxaClass, kClassCount> BuildTable(std::index_sequence<I...>) {
  return {FromRow(kRows[I])...};
}

}  // namespace

// Linear scan over a short span; the root's empty list gives false for every parent.
bool TOxaClass::AllowsParent(ClassId parent) const {
  for (ClassId p : allowed_parents) {
    if (p == parent) return true;
  }
  return false;
}

const std::array<TOxaClass, kClassCount>& ClassTable() {
  // Built on the first call and reused by every later one.
  static const std::array<TOxaClass, kClassCount> table =
      BuildTable(std::make_index_sequence<kClassCount>());
  return table;
}

// Linear scan in row order; a name that differs only in case finds nothing.
const TOxaClass* FindClass(std::string_view name) {
  for (const TOxaClass& c : ClassTable()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace oxa
