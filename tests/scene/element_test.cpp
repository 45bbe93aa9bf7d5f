/*
 * Checks the class table and the element tree built from it. Every class streams the five base
 * properties Key, Id, X, Y and Vis first. CreateChild only accepts child classes the parent's
 * class allows, matching names exactly. A freshly created element reports the defaults the table
 * declares. Further tests cover case-insensitive property lookup, a layer range that only widens,
 * pre-order key search and MoveToFront reordering, how the root and its children start, absolute
 * position, and LoadResources not revisiting children once loaded.
 */
#include <gtest/gtest.h>

#include "scene/class_table.h"
#include "scene/db.h"
#include "scene/image.h"
#include "scene/screen.h"
#include "scene/shape.h"

namespace oxa {
namespace {

// Renders a value as text so it can be compared with a declared default. Floats go through
// std::to_string and lose their trailing zeros: 2.5 gives "2.500000", then "2.5"; 1.0 gives "1.",
// keeping the dot.
std::string ValueText(PropType type, const PropValue& v) {
  if (IsStringType(type)) return v.s;
  if (IsFloatType(type)) {
    std::string s = std::to_string(static_cast<double>(v.f));
    return s.substr(0, s.find_last_not_of('0') + 1);
  }
  if (type == PropType::kBoolean) return v.i ? "true" : "false";
  return std::to_string(v.i);
}

std::string DefaultText(const TOxaProp& p) {
  std::string d(p.default_value);
  // Hex defaults become decimal ("0xFF" gives "255"). Float defaults are parsed and re-rendered by
  // ValueText, so both sides share one format.
  if (d.rfind("0x", 0) == 0) return std::to_string(std::stoll(d, nullptr, 16));
  if (IsFloatType(p.type)) return ValueText(p.type, PropValue::Float(std::stold(d)));
  return d;
}

// Game files stream the five base properties first, in this order, for
// every class: readers of the file rely on it.
TEST(ClassTable, EveryClassStreamsTheBasePropertiesFirst) {
  const char* base[] = {"Key", "Id", "X", "Y", "Vis"};
  for (const TOxaClass& cls : ClassTable()) {
    // Asserting the size first keeps the indexing below within the list.
    ASSERT_GE(cls.props.size(), std::size(base)) << cls.name;
    for (size_t b = 0; b < std::size(base); ++b) EXPECT_EQ(cls.props[b].name, base[b]) << cls.name;
  }
}

// The tree refuses a child its class may not hang under, whatever the
// file or a script asks for.
TEST(ClassTable, ElementsHangOnlyWhereTheirClassAllows) {
  TOxaDB root;
  TOxaElement* screen = root.CreateChild("TOxaScreen");
  TOxaElement* anim = root.CreateChild("TOxaAnim");
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(anim, nullptr);
  TOxaElement* key = anim->CreateChild("TOxaAnKey");
  TOxaElement* image = screen->CreateChild("TOxaImage");
  TOxaElement* text = screen->CreateChild("TOxaText");
  TOxaElement* shape = screen->CreateChild("TOxaShape");
  ASSERT_NE(key, nullptr);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(shape, nullptr);
  const struct {
    TOxaElement* parent;
    const char* child;
    bool allowed;
  } cases[] = {
      {&root, "TOxaDB", false},      {&root, "TOxaImage", false},   {&root, "TOxaExScreen", false},
      {screen, "TOxaScreen", false}, {screen, "TOxaAnim", true},    {screen, "TOxaAnKey", false},
      {screen, "TOxaEffect", true},  {screen, "TOxaExAnim", true},  {image, "TOxaText", true},
      {image, "TOxaImList", true},   {shape, "TOxaExScreen", true}, {text, "TOxaText", true},
      {text, "TOxaImage", false},    {key, "TOxaImage", true},      {key, "TOxaText", false},
      {anim, "TOxaImage", false},    {screen, "TOxaNoSuch", false}, {screen, "toxaimage", false},
  };
  for (const auto& c : cases) {
    TOxaElement* child = c.parent->CreateChild(c.child);
    // Class names match exactly, so "toxaimage" and unknown names create nothing.
    EXPECT_EQ(child != nullptr, c.allowed) << c.parent->ClassName() << " > " << c.child;
    if (child) {
      EXPECT_EQ(child->ClassName(), c.child);
    }
  }
}

// The table's declared defaults are what a fresh child element reports:
// the tools write defaults from the table, the player from the fields.
TEST(ClassTable, DeclaredDefaultsMatchFreshElements) {
  for (const TOxaClass& cls : ClassTable()) {
    // Classes with no create function cannot be instantiated and are skipped.
    if (cls.create == nullptr) continue;
    TOxaDB root;
    TOxaElement* parent = &root;
    if (!cls.AllowsParent(ClassId::kDb)) {
      // The first parent class the class allows is used: screen, then animation, otherwise an
      // animation's key.
      const char* host = cls.AllowsParent(ClassId::kScreen) ? "TOxaScreen"
                         : cls.AllowsParent(ClassId::kAnim) ? "TOxaAnim"
                                                            : "TOxaAnKey";
      parent = root.CreateChild(host == std::string("TOxaAnKey") ? "TOxaAnim" : host);
      // A key cannot hang under the root, so an animation is created first and the key inside it.
      if (std::string(host) == "TOxaAnKey") parent = parent->CreateChild("TOxaAnKey");
    }
    ASSERT_NE(parent, nullptr) << cls.name;
    TOxaElement* e = parent->CreateChild(cls.name);
    ASSERT_NE(e, nullptr) << cls.name;
    for (const TOxaProp& p : cls.props) {
      EXPECT_EQ(ValueText(p.type, p.get(*e)), DefaultText(p)) << cls.name << "." << p.name;
    }
  }
}

TEST(Element, PropertyLookupIgnoresCase) {
  TOxaDB root;
  auto* screen = root.CreateChild("TOxaScreen");
  auto* shape = screen->CreateChild("TOxaShape");
  EXPECT_TRUE(shape->SetProp("sizex", PropValue::Int(40)));
  PropValue v;
  EXPECT_TRUE(shape->GetProp("SIZEX", v));
  EXPECT_EQ(v.i, 40);
  EXPECT_FALSE(shape->GetProp("NoSuch", v));
  // Writing X stores a whole number in rX.
  shape->rx = 2.75;
  EXPECT_TRUE(shape->SetProp("X", PropValue::Int(7)));
  // The fractional 2.75 is replaced, not kept: rX becomes exactly 7.0.
  EXPECT_EQ(shape->rx, 7.0);
}

TEST(Element, LayerRangeOnlyWidens) {
  TOxaDB root;
  auto* screen = root.CreateChild("TOxaScreen");
  auto* shape = screen->CreateChild("TOxaShape");
  EXPECT_EQ(root.LayerMin(), 0);
  EXPECT_EQ(root.LayerMax(), 0);
  shape->SetProp("Order", PropValue::Int(-3));
  shape->SetProp("Order", PropValue::Int(2));
  screen->SetProp("Order", PropValue::Int(1));
  // The shape went from -3 to 2, yet the minimum stays -3: the range grows with each write and
  // never shrinks.
  EXPECT_EQ(root.LayerMin(), -3);
  EXPECT_EQ(root.LayerMax(), 2);
}

TEST(Element, FindByKeyIsPreOrderAndMoveToFrontReorders) {
  TOxaDB root;
  auto* s1 = root.CreateChild("TOxaScreen");
  auto* a = s1->CreateChild("TOxaShape");
  auto* deep = a->CreateChild("TOxaShape");
  auto* b = s1->CreateChild("TOxaShape");
  deep->key = 5;
  b->key = 5;
  // Pre-order search reaches `a`'s child `deep` before the later sibling `b`.
  EXPECT_EQ(root.FindByKey(5), deep);
  a->MoveToFront();
  // MoveToFront puts the element last among its siblings.
  EXPECT_EQ(s1->Children().back().get(), a);
  EXPECT_EQ(root.FindByKey(5), b);
  TOxaElement::Destroy(b);
  EXPECT_EQ(s1->Children().size(), 1u);
  EXPECT_EQ(root.FindByKey(5), deep);
  root.MoveToFront();  // no parent: nothing happens
}

TEST(Element, RootAndChildrenStartDifferently) {
  TOxaDB root;
  EXPECT_FALSE(root.vis);
  EXPECT_FALSE(root.moused_vis);
  EXPECT_EQ(root.Root(), &root);
  auto* screen = root.CreateChild("TOxaScreen");
  EXPECT_TRUE(screen->vis);
  EXPECT_TRUE(screen->moused_vis);
  EXPECT_TRUE(screen->moused_not_vis);
  EXPECT_EQ(screen->Root(), &root);
  EXPECT_EQ(root.CreateChild("TOxaDB"), nullptr);
}

TEST(Element, AbsolutePositionAddsAncestors) {
  TOxaDB root;
  auto* screen = root.CreateChild("TOxaScreen");
  screen->SetX(10);
  auto* shape = screen->CreateChild("TOxaShape");
  shape->SetX(200);
  shape->SetY(-4);
  EXPECT_EQ(shape->GetAbsX(), 210);
  EXPECT_EQ(shape->GetAbsY(), -4);
}

TEST(Element, SecondLoadResourcesDoesNotVisitChildren) {
  TOxaDB root;
  auto* screen = root.CreateChild("TOxaScreen");
  auto* shape = screen->CreateChild("TOxaShape");
  screen->LoadResources();
  EXPECT_TRUE(shape->resources_loaded);
  shape->resources_loaded = false;
  screen->LoadResources();
  // The second call stops at the already-loaded screen, so the shape's cleared flag is left as it
  // is.
  EXPECT_FALSE(shape->resources_loaded);
}

}  // namespace
}  // namespace oxa
