/*
 * Feeds byte records to LoadGameBytes and checks the element tree it builds. The records are built
 * with RecordBuilder; Root and Screen wrap children in a zero-property root record and a
 * five-value screen record. The tests cover refused or unknown classes dropping their subtrees,
 * fewer values than a class has falling back to defaults, each class's own storage of floats and
 * narrow integers, truncated records and lengths that claim too much, bounded nesting depth, and a
 * write-then-read round trip that gives the same bytes.
 */
#include "scene/game_file.h"

#include <gtest/gtest.h>

#include "record_builder.h"
#include "scene/db.h"
#include "scene/image.h"
#include "scene/screen.h"
#include "scene/shape.h"
#include "scene/text.h"

namespace oxa {
namespace {

using testing::RecordBuilder;

// A root record with zero property values, holding the given child records in order.
std::vector<std::uint8_t> Root(const std::vector<std::vector<std::uint8_t>>& children) {
  RecordBuilder root("TOxaDB", 0);
  for (const auto& c : children) root.Child(c);
  return root.Bytes();
}

// A screen record with exactly the five base values, so every other screen property keeps its
// default.
std::vector<std::uint8_t> Screen(std::int32_t key,
                                 const std::vector<std::vector<std::uint8_t>>& children = {}) {
  RecordBuilder s("TOxaScreen", 5);
  s.Base(key, "S", 0, 0, true);
  for (const auto& c : children) s.Child(c);
  return s.Bytes();
}

TEST(GameFile, WorkedShapeEntryLoadsWithDefaults) {
  // The 42-byte child entry: a shape with only the five base properties.
  const std::vector<std::uint8_t> entry = {
      0x26, 0, 0, 0, 0x09, 0, 0, 0, 'T', 'O',  'x', 'a', 'S', 'h',  'a', 'p', 'e', 0x05, 0, 0, 0,
      0x07, 0, 0, 0, 1,    0, 0, 0, 'A', 0x0A, 0,   0,   0,   0x14, 0,   0,   0,   1,    0, 0, 0};
  // The size check guards the hand-written literal, which must match its stated 42 bytes.
  ASSERT_EQ(entry.size(), 42u);
  TOxaDB root;
  // The entry is spliced raw into a screen record that declares zero properties.
  root.LoadGameBytes(Root({RecordBuilder("TOxaScreen", 0).Raw(entry).Bytes()}));
  ASSERT_EQ(root.Children().size(), 1u);
  const auto& screen = root.Children()[0];
  ASSERT_EQ(screen->Children().size(), 1u);
  auto* shape = dynamic_cast<TOxaShape*>(screen->Children()[0].get());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->key, 7);
  EXPECT_EQ(shape->id, "A");
  EXPECT_EQ(shape->X(), 10);
  EXPECT_EQ(shape->Y(), 20);
  EXPECT_TRUE(shape->vis);
  // Only the five base values were streamed; size, colour and drawing flags all come from the
  // class defaults.
  EXPECT_EQ(shape->size_x, 100);
  EXPECT_EQ(shape->size_y, 100);
  EXPECT_EQ(shape->colour, 0xFFFFFFFFu);
  EXPECT_EQ(shape->hx_draw_fx, 1284u);
}

TEST(GameFile, RefusedChildLosesItsSubtreeButSiblingsLoad) {
  const auto image_under_text = RecordBuilder("TOxaImage", 5).Base(3, "I", 0, 0, true).Bytes();
  const auto text_under_text = RecordBuilder("TOxaText", 5).Base(4, "T2", 0, 0, true).Bytes();
  const auto text = RecordBuilder("TOxaText", 5)
                        .Base(2, "T", 0, 0, true)
                        .Child(image_under_text)
                        .Child(text_under_text)
                        .Bytes();
  const auto tail_shape = RecordBuilder("TOxaShape", 5).Base(5, "Sh", 0, 0, true).Bytes();
  TOxaDB root;
  root.LoadGameBytes(Root({Screen(1, {text, tail_shape})}));
  // A text may not hold an image, so that child and any subtree it had are refused. The later text
  // child and the shape after its parent still load.
  EXPECT_EQ(root.FindByKey(3), nullptr);
  EXPECT_NE(dynamic_cast<TOxaText*>(root.FindByKey(4)), nullptr);
  EXPECT_NE(dynamic_cast<TOxaShape*>(root.FindByKey(5)), nullptr);
}

TEST(GameFile, ClassNamesAreCaseSensitiveAndUnknownOnesSkipped) {
  const struct {
    const char* name;
    bool created;
  } cases[] = {{"TOxaShape", true}, {"toxashape", false}, {"TOXASHAPE", false},
               {"TOxaDB", false},   {"TOxaFoo", false},   {"", false}};
  for (const auto& c : cases) {
    const auto child = RecordBuilder(c.name, 5).Base(9, "x", 0, 0, true).Bytes();
    TOxaDB root;
    root.LoadGameBytes(Root({Screen(1, {child})}));
    // Only the exact class name creates an element; a root class and an empty name are refused
    // like unknown ones.
    EXPECT_EQ(root.FindByKey(9) != nullptr, c.created) << c.name;
  }
}

TEST(GameFile, FewerValuesKeepDefaultsAndZeroCountGivesAllDefaults) {
  const auto image5 = RecordBuilder("TOxaImage", 5).Base(2, "I", 0, 0, true).Bytes();
  const auto image0 = RecordBuilder("TOxaImage", 0).Bytes();
  TOxaDB root;
  root.LoadGameBytes(Root({Screen(1, {image5, image0})}));
  const auto& kids = root.Children()[0]->Children();
  ASSERT_EQ(kids.size(), 2u);
  for (const auto& k : kids) {
    auto* im = dynamic_cast<TOxaImage*>(k.get());
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->scale_milli, 1000);
    EXPECT_EQ(im->colour, 0xFFFFFFFFu);
    EXPECT_EQ(im->hx_draw_fx, 1284u);
    EXPECT_TRUE(im->vis);
  }
  // The record with zero values has every default, including key 0.
  EXPECT_EQ(kids[1]->key, 0);
}

TEST(GameFile, FloatsAreStoredByEachClassesOwnRule) {
  // Image Scale is kept in thousandths, text Scale as a plain double.
  RecordBuilder image("TOxaImage", 10);
  // Ten values: the five base ones, then indexes 5 to 8, and Scale as the double at index 9.
  image.Base(2, "I", 0, 0, true).Str("").Int(1284).Int(0).Int(0).Dbl(0.1234);
  RecordBuilder text("TOxaText", 38);
  text.Base(3, "T", 0, 0, true);
  text.Int(1284).Int(0xFFFFFF).Int(255).Int(0).Int(0).Int(0);      // 5..10
  for (int i = 11; i <= 20; ++i) text.Str("");                     // hooks
  text.Int(1).Int(0).Int(0).Dbl(2.5).Dbl(3.5).Int(100).Int(100);   // 21..27
  text.Str("").Int(0).Int(0).Str("").Int(0).Int(0).Int(0).Dbl(0);  // 28..35
  text.Str("hi").Dbl(0.1);                                         // 36, 37
  TOxaDB root;
  root.LoadGameBytes(Root({Screen(1, {image.Bytes(), text.Bytes()})}));
  auto* im = dynamic_cast<TOxaImage*>(root.FindByKey(2));
  auto* tx = dynamic_cast<TOxaText*>(root.FindByKey(3));
  ASSERT_TRUE(im && tx);
  // 0.1234 is kept as 123 thousandths.
  EXPECT_EQ(im->scale_milli, 123);
  EXPECT_DOUBLE_EQ(tx->scale, 0.1);
  EXPECT_EQ(tx->text, "hi");
  // rX 2.5 reads as X 2, rY 3.5 as Y 4: halves go to even.
  EXPECT_EQ(tx->X(), 2);
  EXPECT_EQ(tx->Y(), 4);
}

TEST(GameFile, ByteAndWordPropertiesKeepTheirLowBits) {
  RecordBuilder shape("TOxaShape", 8);
  // 0x12345678 keeps its low 24 bits 0x345678, and 0x1FF its low byte 0xFF, which together make
  // 0xFF345678.
  shape.Base(2, "S", 0, 0, true).Int(1284).Int(0x12345678).Int(0x1FF);
  TOxaDB root;
  root.LoadGameBytes(Root({Screen(1, {shape.Bytes()})}));
  auto* sh = dynamic_cast<TOxaShape*>(root.FindByKey(2));
  ASSERT_NE(sh, nullptr);
  EXPECT_EQ(sh->colour, 0xFF345678u);  // hxColor keeps RGB, hxTrans takes 0xFF
}

TEST(GameFile, TruncatedAndLyingRecordsNeverReadPastTheirBytes) {
  const auto good = RecordBuilder("TOxaShape", 5).Base(2, "S", 0, 0, true).Bytes();
  auto whole = Root({Screen(1, {good})});
  // Every prefix of a valid file loads without crashing.
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    TOxaDB root;
    root.LoadGameBytes(std::span(whole.data(), cut));
  }
  // A child length far beyond the record is refused, not allocated.
  RecordBuilder liar("TOxaDB", 0);
  // This child length of 0xFFFFFFF0 is followed by just 3 bytes.
  liar.U32(0xFFFFFFF0u).Raw({1, 2, 3});
  TOxaDB root;
  root.LoadGameBytes(liar.Bytes());
  EXPECT_TRUE(root.Children().empty());
  // A string length beyond the record stops the record.
  RecordBuilder bad_string("TOxaDB", 5);
  bad_string.Int(1).U32(0x7FFFFFFF).Raw({'a'});
  TOxaDB root2;
  root2.LoadGameBytes(bad_string.Bytes());
  // Key 1 was read before the oversized string length, so it stays. The id and everything after it
  // keep their defaults.
  EXPECT_EQ(root2.key, 1);
  EXPECT_EQ(root2.id, "");
}

TEST(GameFile, ExtraPropertyValuesEndTheRecord) {
  // Shapes have 29 properties; 30 announced means unknown trailing values.
  RecordBuilder shape("TOxaShape", 30);
  shape.Base(2, "S", 0, 0, true);
  // Indexes 5 to 28 fill the 29 real properties; the 30th announced value is absent, and the shape
  // still loads.
  for (int i = 5; i < 29; ++i) shape.Int(0);
  TOxaDB root;
  root.LoadGameBytes(Root({Screen(1, {shape.Bytes()})}));
  EXPECT_NE(root.FindByKey(2), nullptr);
}

TEST(GameFile, DeepNestingIsBounded) {
  std::vector<std::uint8_t> inner = RecordBuilder("TOxaText", 5).Base(-1, "t", 0, 0, true).Bytes();
  for (int i = 0; i < 600; ++i) {
    // Each wrap adds a text with one value holding the previous record, giving 600 levels below
    // the screen plus the innermost text.
    inner = RecordBuilder("TOxaText", 1).Int(i).Child(inner).Bytes();
  }
  TOxaDB root;
  root.LoadGameBytes(Root({Screen(1, {inner})}));
  int depth = 0;
  const TOxaElement* e = &root;
  while (!e->Children().empty()) {
    e = e->Children()[0].get();
    ++depth;
  }
  // Loading stops descending at the depth limit, yet well over 100 levels survive.
  EXPECT_LE(depth, kMaxElementDepth);
  EXPECT_GT(depth, 100);
}

TEST(GameFile, WriteThenReadGivesTheSameTree) {
  TOxaDB root;
  root.LoadGameBytes(Root(
      {Screen(1, {RecordBuilder("TOxaShape", 5).Base(2, "S", 3, 4, false).Bytes()}), Screen(5)}));
  std::vector<std::uint8_t> bytes;
  WriteRecord(root, bytes);
  TOxaDB again;
  again.LoadGameBytes(bytes);
  std::vector<std::uint8_t> bytes2;
  WriteRecord(again, bytes2);
  // Writing the reloaded tree gives the same bytes, so nothing is lost or reordered in a round
  // trip.
  EXPECT_EQ(bytes, bytes2);
  ASSERT_EQ(again.Children().size(), 2u);
  EXPECT_FALSE(again.FindByKey(2)->vis);
}

}  // namespace
}  // namespace oxa
