/*
 * Tests TOxaImList, a grid that shows images kept elsewhere. The fixture puts the item images on a
 * separate store screen under the root and places the list on the fixture's screen. Cell sizes
 * come from ColCount, RowCount, Space and the list size. The scroll position is clamped to the
 * item rows. HitTest updates the selection, mouse dispatch runs the hooks, Process animates the
 * zoom, and the Elements text and drawing reflect these.
 */
#include "scene/mouse_dispatch.h"
#include "visible_fixture.h"

namespace oxa::testing {
namespace {

class ImListTest : public VisibleTest {
 protected:
  void SetUp() override {
    VisibleTest::SetUp();
    root->id = "ROOT";
    // Item images live on their own screen and are added to the list by pointer, so the list only
    // refers to them.
    store = Add<TOxaScreen>(root.get(), "TOxaScreen");
    list = Add<TOxaImList>(screen, "TOxaImList");
    list->id = "LIST";
  }
  // n items of 32 x 16, keys 100, 101 ...
  void AddItems(int n) {
    for (int i = 0; i < n; ++i) {
      TOxaImage* image = AddImage(store, "item" + std::to_string(i) + ".png",
                                  Solid(32, 16, 0xFF000000u | (0x30u * (i + 1))));
      // Keys 100, 101 ... are what ElementsText lists and FindByKey resolves.
      image->key = 100 + i;
      image->id = "ITEM" + std::to_string(i);
      list->AddItem(image);
    }
  }
  // 3 x 2 cells of 64 x 48 with 4 between, at (10, 10).
  void Grid() {
    list->SetPos(10, 10);
    for (const char* p : {"ColCount", "RowCount", "Space", "SizeX", "SizeY"}) {
      // The chained ternary picks each property's value by name: 3 x 2 cells, a space of 4, 200 x
      // 100.
      const int v = std::string(p) == "ColCount"   ? 3
                    : std::string(p) == "RowCount" ? 2
                    : std::string(p) == "Space"    ? 4
                    : std::string(p) == "SizeX"    ? 200
                                                   : 100;
      list->SetProp(p, PropValue::Int(v));
    }
  }
  TOxaScreen* store = nullptr;
  TOxaImList* list = nullptr;
};

// Cells are 64 wide from (200 - 4 * 2) / 3 and 48 high from (100 - 4) / 2. A zero column or row
// count zeroes both sizes. Five columns with a space of 60 would go negative, so the width clamps
// to 0, while a single row still gets its full 100 height.
TEST_F(ImListTest, CellsComeFromTheGridAndIgnoreWrites) {
  const struct {
    int cols, rows, space, w, h;
    int el_w, el_h;
  } cases[] = {
      {3, 2, 4, 200, 100, 64, 48},
      {0, 2, 4, 200, 100, 0, 0},
      {3, 0, 4, 200, 100, 0, 0},
      {5, 1, 60, 200, 100, 0, 100},  // never negative
  };
  for (const auto& c : cases) {
    list->SetProp("ColCount", PropValue::Int(c.cols));
    list->SetProp("RowCount", PropValue::Int(c.rows));
    list->SetProp("Space", PropValue::Int(c.space));
    list->SetProp("SizeX", PropValue::Int(c.w));
    list->SetProp("SizeY", PropValue::Int(c.h));
    // ElWidth is written every time but is still expected to hold the derived value.
    list->SetProp("ElWidth", PropValue::Int(7));
    EXPECT_EQ(list->el_width, c.el_w) << c.cols << "x" << c.rows;
    EXPECT_EQ(list->el_height, c.el_h) << c.cols << "x" << c.rows;
  }
}

TEST_F(ImListTest, ScrollKeepsTheLastPageFull) {
  Grid();
  // Seven items in three columns need three rows and two rows are visible. The cases show a
  // position above 3 reads back as 3 and a negative one as 0.
  AddItems(7);  // rows = 3
  const struct { int written, read; } cases[] = {{6, 3}, {0, 0}, {5, 3}, {100, 3}, {-7, 0}, {3, 3}};
  for (const auto& c : cases) {
    list->SetProp("ScrollPos", PropValue::Int(c.written));
    PropValue v;
    list->GetProp("ScrollPos", v);
    EXPECT_EQ(v.i, c.read) << c.written;
  }
  list->SetProp("ScrollPos", PropValue::Int(0));
  // The eighth item still fits in row 3, so scrolling to it lands on the same maximum of 3.
  AddItems(1);
  EXPECT_EQ(list->ScrollPos(), 3) << "adding scrolls to the new item";
  list->SetProp("ColCount", PropValue::Int(0));
  EXPECT_EQ(list->ScrollPos(), 0);
}

// Cells repeat every 68 pixels (64 + 4). x = 76 lies in the gap and still selects item 0, and x =
// 79 selects item 1. At (151, 62) the point is in cell 5 of only five items, so the list is hit
// with no selection.
TEST_F(ImListTest, SelectionFollowsEveryHitTest) {
  Grid();
  AddItems(5);
  list->SetProp("ScrollPos", PropValue::Int(0));
  const struct {
    int x, y;
    bool hits_list;
    int selected;
  } cases[] = {
      {12, 12, true, 0},
      {10 + 64 + 2, 12, true, 0},  // the gap belongs to the cell on its left
      {10 + 68 + 1, 12, true, 1},
      {10 + 136 + 5, 10 + 52, true, -1},  // cell 5: past the last item
      {10 + 68 + 1, 10 + 52 + 1, true, 4},
      {10 + 200, 12, false, -1},  // right edge excluded
      {9, 12, false, -1},
  };
  for (const auto& c : cases) {
    TOxaElement* hit = list->HitTest(0, c.x, c.y, 0, 0);
    EXPECT_EQ(hit == list, c.hits_list) << c.x << "," << c.y;
    EXPECT_EQ(list->SelectedIndex(), c.selected) << c.x << "," << c.y;
  }
  // Another layer changes nothing.
  list->HitTest(0, 12, 12, 0, 0);
  // A layer-1 test misses the list and leaves the layer-0 selection at 0.
  EXPECT_EQ(list->HitTest(1, 200, 200, 0, 0), nullptr);
  EXPECT_EQ(list->SelectedIndex(), 0);
}

TEST_F(ImListTest, MouseHooksRunOnlyWithAnItemUnderThePointer) {
  Grid();
  AddItems(5);
  list->SetProp("ScrollPos", PropValue::Int(0));
  MouseMoveAt(*root, 12, 12);           // item 0
  MouseMoveAt(*root, 10 + 68 + 1, 70);  // item 4
  MouseMoveAt(*root, 10 + 140, 70);     // past the last: still the list
  MouseMoveAt(*root, 300, 200);         // off the list
  std::vector<std::string> list_runs;
  for (const auto& r : hooks.runs) {
    if (r.element == "LIST" && r.event != "ms_Move") list_runs.push_back(r.event);
  }
  // The first move selects item 0 (ms_In from the selection) and makes the
  // list the hovered element (ms_In again); moving on to item 4 changes the
  // selection; past the last item only ms_Out runs; leaving the list runs
  // nothing more, as no item is selected.
  EXPECT_EQ(list_runs, (std::vector<std::string>{"ms_In", "ms_In", "ms_Out", "ms_In", "ms_Out"}));

  hooks.runs.clear();
  MouseMoveAt(*root, 10 + 68 + 1, 12);  // item 1
  MouseDownAt(*root, 10 + 68 + 1, 12);
  EXPECT_EQ(hooks.Count("ITEM1", "ms_Down"), 1);
  EXPECT_EQ(hooks.Count("LIST", "ms_Down"), 1);
  // Item 1 and the list both see the press, while the root does not.
  EXPECT_EQ(hooks.Count("ROOT", "ms_Down"), 0) << "an image list keeps presses from the root";
  MouseUpAt(*root, 10 + 68 + 1, 12);

  hooks.runs.clear();
  // A press on the list past the last item runs no ms_Down hook for any element.
  MouseDownAt(*root, 10 + 140, 70);
  for (const auto& r : hooks.runs) EXPECT_NE(r.event, "ms_Down") << r.element;
}

TEST_F(ImListTest, ItemUnderThePointerZoomsInOthersShrinkBack) {
  Grid();
  AddItems(5);
  // Each Process grows the hovered item by 0.05 (1.0 to 1.15 in three steps) and keeps growing
  // while below 1.22. So 1.20 goes on to 1.25 and stops there. Items no longer hovered shrink by
  // 0.1 per step, clamped at 1.0.
  list->scale = 1.22;
  list->SetProp("ScrollPos", PropValue::Int(0));
  list->HitTest(0, 10 + 68 + 1, 12, 0, 0);  // item 1
  for (int i = 0; i < 3; ++i) list->Process();
  EXPECT_NEAR(list->Items()[1].zoom, 1.15, 1e-9);
  list->Process();
  list->Process();
  EXPECT_NEAR(list->Items()[1].zoom, 1.25, 1e-9) << "grows while below Scale";
  list->Process();
  EXPECT_NEAR(list->Items()[1].zoom, 1.25, 1e-9);

  list->HitTest(0, 12, 12, 0, 0);  // item 0
  list->Process();
  EXPECT_NEAR(list->Items()[1].zoom, 1.15, 1e-9);
  list->Process();
  list->Process();
  EXPECT_DOUBLE_EQ(list->Items()[1].zoom, 1.0) << "never below 1";
  EXPECT_NEAR(list->Items()[0].zoom, 1.15, 1e-9);
}

TEST_F(ImListTest, ElementsListsKeysAndAddsOnlyImages) {
  Grid();
  AddItems(3);
  EXPECT_EQ(list->ElementsText(), "100;101;102;");
  auto* text = Add<TOxaText>(store, "TOxaText");
  text->key = 7;
  // Spaces are trimmed, "x" and empty entries are skipped, 7 is skipped because it names a text,
  // "+101" is taken as 101, and 99 matches nothing. The result replaces the old list in the
  // written order.
  list->SetElementsText("102 ; x;; 7;100;+101;99;");
  ASSERT_EQ(list->Items().size(), 3u);
  EXPECT_EQ(list->ElementsText(), "102;100;101;");
  // Clearing the list also clears the selection.
  list->SetElementsText("");
  EXPECT_EQ(list->ElementsText(), "");
  EXPECT_EQ(list->Selected(), nullptr);
}

TEST_F(ImListTest, DrawsInEveryLayerPassWithTheSelectedItemLast) {
  Grid();
  AddItems(4);
  list->SetProp("ScrollPos", PropValue::Int(0));
  // The count below shows three layer passes, each drawing all four items.
  root->WidenLayers(2);
  list->HitTest(0, 12, 12, 0, 0);  // item 0 selected
  DrawScreen();
  ASSERT_EQ(canvas->rotated.size(), 3u * 4u) << "once per layer";
  // Index 3 is the last draw of the first pass, which is the selected item 0.
  const RotatedDraw& last = canvas->rotated[3];
  EXPECT_EQ(last.image, static_cast<TOxaImage*>(root->FindByKey(100))->picture->Picture);
  // Cell 0's centre; 32 x 16 fits a 64 x 48 cell at twice its size.
  EXPECT_FLOAT_EQ(last.cx, 10 + 32);
  EXPECT_FLOAT_EQ(last.cy, 10 + 24);
  // The scale is the smaller fit: min(64 / 32, 48 / 16) = 2.
  EXPECT_FLOAT_EQ(last.scale, 2);
  EXPECT_TRUE(last.antialias);
  // Item 3 sits in row 1, column 0.
  EXPECT_FLOAT_EQ(canvas->rotated[2].cy, 10 + 52 + 24);
}

}  // namespace
}  // namespace oxa::testing
