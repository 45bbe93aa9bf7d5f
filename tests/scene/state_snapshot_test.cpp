#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "media/image_manager.h"
#include "scene/db.h"
#include "scene/element_link.h"
#include "scene/image.h"
#include "scene/oxt_format.h"
#include "scene/shape.h"
#include "scene/state_io.h"
#include "scene/state_record.h"
#include "script/var_list.h"
#include "support/state_game.h"

namespace oxa {
namespace {

// Records every hook run and what the scene looked like at that moment.
class LoadObserver : public HookRunner {
 public:
  std::vector<std::string> runs;  // "key:event"
  bool bulk_seen = true;
  void RunHook(TOxaElement& e, Hook, std::string_view event, bool) override {
    runs.push_back(std::to_string(e.key) + ":" + std::string(event));
    bulk_seen = bulk_seen && e.Root()->bulk_load;
  }
  std::string PrepareHook(TOxaElement&, const std::string& source) override { return source; }
};

struct Saved {
  char tag;
  StateRecord record;
};
using SavedMap = std::map<std::pair<std::int32_t, std::string>, Saved>;

class StateSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.Context().hook_runner = &observer;
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildGameFile(testing::StateGame(), bytes, error)) << error;
    root.LoadGameBytes(bytes);
    ASSERT_NE(root.FindByKey(12), nullptr);
  }

  TOxaElement& El(std::int32_t key) { return *root.FindByKey(key); }
  static void SetVar(TOxaElement& e, const std::string& name, const Value& v) {
    if (!e.variables) e.variables = std::make_unique<TVarList>();
    if (!e.variables->StoreExisting(name, v)) e.variables->Add({name, v});
  }
  static Value Get(TOxaElement& e, const std::string& name) {
    Value v;
    EXPECT_TRUE(e.GetValue(name, v)) << name;
    return v;
  }
  // Every record of a snapshot by (key, name); also checks there are no
  // duplicates and keeps the keys in file order.
  SavedMap Records(const std::vector<std::uint8_t>& bytes) {
    SavedMap out;
    StateReader reader(bytes);
    StateRecord r;
    StateReader::Result res;
    while ((res = reader.Next(r)) == StateReader::Result::kRecord) {
      order.push_back(r.key);
      EXPECT_TRUE(out.emplace(std::make_pair(r.key, r.name), Saved{r.tag, r}).second)
          << r.key << ":" << r.name;
    }
    EXPECT_EQ(res, StateReader::Result::kEnd);
    return out;
  }

  LoadObserver observer;
  TOxaDB root;
  std::vector<std::int32_t> order;

 private:
};

TEST_F(StateSnapshotTest, SaveWritesValuesButNotIdentityHooksOrKeyFrames) {
  const SavedMap saved = Records(CollectState(root));
  const struct {
    std::int32_t key;
    const char* name;
    char tag;  // '-' for no record
  } cases[] = {
      {2, "RX", 'E'},
      {2, "RY", 'E'},
      {2, "X", '-'},
      {2, "Y", '-'},
      {3, "X", '-'},
      {5, "RX", 'E'},
      {5, "Y", '-'},
      {1, "X", 'I'},
      {1, "Y", 'I'},
      {2, "VIS", 'I'},
      {2, "SCALEX", 'E'},
      {2, "IMIMAGE", 'S'},
      {3, "TEXT", 'S'},
      {3, "TEXTID", 'S'},
      {0, "INITSCREEN", 'I'},
      {0, "LANG", 'S'},
      {9, "ELEMENTS", 'S'},
      {9, "SCROLLPOS", 'I'},
      {6, "VIS", 'I'},
      // Identity, hooks, files and editor settings are never saved.
      {1, "ID", '-'},
      {1, "KEY", '-'},
      {2, "EXINIT", '-'},
      {2, "EXAFTERLOAD", '-'},
      {2, "NOTSAVE", '-'},
      {2, "INTERPOL", '-'},
      {2, "INTERPOLSC", '-'},
      {2, "MSKEEP", '-'},
      {0, "FILERS", '-'},
      {0, "CURKEY", '-'},
      {0, "EXKEYDOWN", '-'},
  };
  for (const auto& c : cases) {
    auto it = saved.find({c.key, c.name});
    const char tag = it == saved.end() ? '-' : it->second.tag;
    EXPECT_EQ(tag, c.tag) << c.key << ":" << c.name;
  }
  EXPECT_EQ(saved.at({2, "RX"}).record.extended, 10.25L);
  EXPECT_EQ(saved.at({1, "X"}).record.integer, 5);
  EXPECT_EQ(saved.at({3, "TEXTID"}).record.text, "Menu.Start");
  // The NotSave shape writes nothing, its child does; nothing below a key.
  for (std::int32_t absent : {4, 7, 8}) {
    EXPECT_EQ(std::count(order.begin(), order.end(), absent), 0) << absent;
  }
  // Pre-order: the root first, children after their parent.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), 0);
  EXPECT_LT(std::find(order.begin(), order.end(), 1), std::find(order.begin(), order.end(), 2));
}

TEST_F(StateSnapshotTest, VariablesComeBackByTheirSavedKind) {
  TOxaElement& pic = El(2);
  const struct {
    const char* name;
    Value saved;
    char tag;
    Value loaded;
  } cases[] = {
      {"FLAG", Value::Boolean(true), 'I', Value::Integer(-1)},
      {"OFF", Value::Boolean(false), 'I', Value::Integer(0)},
      {"B", Value::Byte(200), 'I', Value::Integer(200)},
      {"N", Value::Integer(-5), 'I', Value::Integer(-5)},
      {"W", Value::Word(65535), 'W', Value::Word(65535)},
      {"F", Value::Float(0.1), 'E', Value::Float(0.1)},
      {"T", Value::String("a;b"), 'S', Value::String("a;b")},
      {"BIG", Value::Int64(1LL << 40), 'S', Value::String("1099511627776")},
      {"WHO", RefOf(&El(1)), 'O', RefOf(&El(1))},
      {"NOBODY", Value::ElementRef(0), 'I', Value::Integer(0)},
  };
  for (const auto& c : cases) SetVar(pic, c.name, c.saved);
  const auto bytes = CollectState(root);
  const SavedMap saved = Records(bytes);
  for (const auto& c : cases) {
    ASSERT_TRUE(saved.count({2, c.name})) << c.name;
    EXPECT_EQ(saved.at({2, c.name}).tag, c.tag) << c.name;
    SetVar(pic, c.name, Value::String("changed"));
  }
  EXPECT_EQ(saved.at({2, "WHO"}).record.integer, 1);

  ApplyState(root, bytes);
  for (const auto& c : cases) {
    const Value v = Get(pic, c.name);
    EXPECT_EQ(v.kind, c.loaded.kind) << c.name;
    // The number's bits (integer or float share them) and the text.
    EXPECT_EQ(v.i, c.loaded.i) << c.name;
    EXPECT_EQ(v.Text(), c.loaded.Text()) << c.name;
  }
  EXPECT_EQ(ElementOf(Get(pic, "WHO"), root), &El(1));
}

TEST_F(StateSnapshotTest, RoundTripRestoresPropertiesAndDropsVanishedVariables) {
  TOxaElement& pic = El(2);
  pic.rx = 10.25;
  pic.vis = true;
  El(1).SetValue("X", Value::Integer(-3));
  El(3).SetValue("TEXTID", Value::String(""));  // a plain text, not a language one
  El(3).SetValue("TEXT", Value::String("saved text"));
  SetVar(pic, "SCORE", Value::Integer(42));
  SetVar(El(1), "GONE", Value::Integer(1));
  const auto bytes = CollectState(root);

  pic.rx = 0;
  pic.vis = false;
  El(1).SetValue("X", Value::Integer(0));
  El(3).SetValue("TEXT", Value::String("other"));
  SetVar(pic, "SCORE", Value::Integer(0));
  El(1).variables->Remove("GONE");
  ApplyState(root, bytes);

  EXPECT_EQ(pic.rx, 10.25);
  EXPECT_TRUE(pic.vis);
  EXPECT_EQ(Get(El(1), "X").i, -3);
  EXPECT_EQ(Get(El(3), "TEXT").Text(), "saved text");
  EXPECT_EQ(Get(pic, "SCORE").i, 42);
  // Only variables the element still has are restored.
  EXPECT_FALSE(El(1).variables->Exists("GONE"));
}

TEST_F(StateSnapshotTest, ImageListRestoresItsOrderAndScrollsToTheLast) {
  auto& list = static_cast<TOxaImList&>(El(9));
  for (std::int32_t key : {12, 10, 11}) list.AddItem(static_cast<TOxaImage*>(&El(key)));
  list.SetScrollPos(0);
  const auto bytes = CollectState(root);
  list.SetElementsText("10;");
  list.SetScrollPos(0);

  ApplyState(root, bytes);
  EXPECT_EQ(list.ElementsText(), "12;10;11;");
  EXPECT_EQ(list.ScrollPos(), 2);  // one item per page: the last one shows
}

// Records written by hand: what loading does with keys, names and tags
// that the tree does not match.
TEST_F(StateSnapshotTest, LoadSkipsNotSaveUnknownKeysNamesAndTags) {
  std::vector<std::uint8_t> bytes;
  auto add = [&bytes](std::int32_t key, const char* name, char tag, std::int32_t integer,
                      long double extended = 0) {
    StateRecord r;
    r.key = key;
    r.name = name;
    r.tag = tag;
    r.integer = integer;
    r.extended = extended;
    AppendStateRecord(r, bytes);
  };
  add(4, "VIS", 'I', -1);    // NotSave element: ignored
  add(999, "VIS", 'I', -1);  // no such key
  add(2, "NOPE", 'I', 1);    // no such name
  add(2, "RX", 'E', 0, 1.5L);
  add(2, "BOGUS", 'Q', 0);  // unknown tag: skipped, reading goes on
  add(2, "RY", 'E', 0, 2.5L);
  add(1, "ORDER", 'I', 7);     // a setter with effects: widens the layers
  add(5, "RX", 'E', 0, 9.0L);  // the NotSave element's child loads
  add(5, "RY", 'E', 0, 4.0L);
  bytes.resize(bytes.size() - 1);  // this last record is cut short

  El(4).vis = false;
  ApplyState(root, bytes);
  EXPECT_FALSE(El(4).vis);
  EXPECT_EQ(El(2).rx, 1.5);
  EXPECT_EQ(El(2).ry, 2.5);
  EXPECT_EQ(root.LayerMax(), 7);
  EXPECT_EQ(El(5).rx, 9.0);
  EXPECT_EQ(El(5).ry, 0.0);
}

TEST_F(StateSnapshotTest, LoadIsBulkAndDeferredThenRunsAfterLoadAndResetsTheTimer) {
  ImageManager images;
  images.SetImmediateLoading(true);
  root.Context().images = &images;
  int resets = 0;
  root.Context().hooks.reset_timer = [&resets] { ++resets; };

  StateRecord r;
  r.key = 2;
  r.name = "IMIMAGE";
  r.tag = 'S';
  r.text = "pic.png";
  std::vector<std::uint8_t> bytes;
  AppendStateRecord(r, bytes);
  ApplyState(root, bytes);

  // The picture was only registered, not loaded.
  EXPECT_EQ(images.ImForLoadCount(), 1);
  EXPECT_EQ(images.ImForLoadPos(), 0);
  EXPECT_TRUE(images.ImmediateLoading());
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(root.bulk_load);
  EXPECT_TRUE(observer.bulk_seen);
  // AfterLoad reaches every element in pre-order, keys and their images too.
  const std::vector<std::string> expected = {"0:Load",  "1:Load",  "2:Load", "3:Load", "4:Load",
                                             "5:Load",  "6:Load",  "7:Load", "8:Load", "9:Load",
                                             "10:Load", "11:Load", "12:Load"};
  EXPECT_EQ(observer.runs, expected);
}

}  // namespace
}  // namespace oxa
