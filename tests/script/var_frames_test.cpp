// Undo frames of variable lists: whatever a frame's owner does to the list, undoing gives
// back the same names, values, order and generation, and every lookup agrees with them.
#include <functional>

#include "script_fixture.h"

namespace oxa::test {
namespace {

// A short list (searched in order) or a long one (with a name index and element tables).
TVarList MakeList(bool long_list) {
  TVarList list;
  list.Add({"X", Value::Integer(1)});
  list.Add({"S", Value::String("text")});
  list.Add({"A[1]", Value::Integer(10)});
  list.Add({"A[2]", Value::Integer(20)});
  if (long_list)
    for (int i = 0; i < 20; ++i) list.Add({"V" + std::to_string(i), Value::Integer(i)});
  return list;
}

std::string Dump(const TVarList& list) {
  std::string out;
  for (const TVar& v : list.Items()) out += v.name + "=" + ToText(v.value) + ";";
  return out;
}

// What the same names and values cost in a list built afresh: the running count of a list
// must agree with it once no frame is open.
size_t FreshBytes(const TVarList& list) {
  TVarList fresh;
  for (const TVar& v : list.Items()) fresh.Push(v);
  return fresh.Bytes();
}

// Every lookup path must answer from the restored names.
void ExpectLookupsAgree(TVarList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.IndexOf(list.At(i).name), i) << list.At(i).name;
  }
  EXPECT_TRUE(list.HasArray("A"));
  EXPECT_FALSE(list.HasArray("B"));
  VarSite site;
  // A long list answers through its element table; a short one leaves it to the lookup by
  // name.
  const Value* a2 = list.ElementAt("A", site, 2);
  if (list.Count() >= 16) {
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->i, 20);
  } else {
    EXPECT_EQ(a2, nullptr);
  }
  VarSite b_site;
  EXPECT_EQ(list.ElementAt("B", b_site, 1), nullptr);
  EXPECT_EQ(list.IndexOf("NEW"), -1);
  EXPECT_EQ(list.IndexOf("B[1]"), -1);
}

struct FrameCase {
  const char* what;
  std::function<void(TVarList&)> change;
};

class VarFrames : public ScriptTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VarFrames, UndoRestoresNamesValuesOrderAndGeneration) {
  const std::vector<FrameCase> cases = {
      {"writes",
       [](TVarList& l) {
         l.Store({"X", Value::Integer(5)});
         l.Store({"X", Value::Integer(6)});
         l.StoreExisting("S", Value::String("other"));
         l.SetValue(l.IndexOf("A[1]"), Value::String("longer than before"));
       }},
      {"appends",
       [](TVarList& l) {
         l.Add({"NEW", Value::Integer(1)});
         l.Add({"B[1]", Value::Integer(1)});
         l.Add({"A[3]", Value::Integer(30)});
         l.Store({"NEW", Value::Integer(2)});
       }},
      {"removals",
       [](TVarList& l) {
         l.Store({"X", Value::Integer(7)});
         l.Remove("X");
         l.Remove("A[1]");
         l.Add({"X", Value::Integer(8)});
       }},
      {"clear and refill",
       [](TVarList& l) {
         l.Clear();
         l.Add({"Y", Value::Integer(1)});
       }},
      {"assignment from another list",
       [](TVarList& l) {
         TVarList other;
         other.Add({"Q", Value::Integer(1)});
         l = other;
         l.Store({"Q", Value::Integer(2)});
       }},
      {"inner frame undone",
       [](TVarList& l) {
         l.Store({"X", Value::Integer(2)});
         l.OpenFrame();
         l.Store({"X", Value::Integer(3)});
         l.Add({"INNER", Value::Integer(1)});
         l.CloseFrame(true);
         EXPECT_EQ(l.At(l.IndexOf("X")).value.i, 2);
         EXPECT_EQ(l.IndexOf("INNER"), -1);
         l.Store({"X", Value::Integer(4)});
       }},
      {"inner frame kept",
       [](TVarList& l) {
         l.OpenFrame();
         l.Store({"X", Value::Integer(3)});
         l.Add({"INNER", Value::Integer(1)});
         l.Remove("S");
         l.CloseFrame(false);
         l.Store({"X", Value::Integer(4)});
         l.Store({"INNER", Value::Integer(2)});
       }},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    TVarList list = MakeList(GetParam());
    const std::string before = Dump(list);
    const uint64_t generation = list.Generation();
    const size_t bytes = list.Bytes();
    list.OpenFrame();
    c.change(list);
    EXPECT_NE(Dump(list), before);
    // The old contents kept for undoing count as well.
    EXPECT_GE(list.Bytes(), FreshBytes(list));
    list.CloseFrame(true);
    EXPECT_EQ(list.Bytes(), bytes);
    EXPECT_FALSE(list.InFrame());
    EXPECT_EQ(Dump(list), before);
    EXPECT_EQ(list.Generation(), generation);
    ExpectLookupsAgree(list);
  }
}

TEST_P(VarFrames, ClosingWithoutUndoKeepsTheChanges) {
  TVarList list = MakeList(GetParam());
  list.OpenFrame();
  list.Store({"X", Value::Integer(9)});
  list.Add({"A[3]", Value::Integer(30)});
  list.CloseFrame(false);
  EXPECT_EQ(list.Bytes(), FreshBytes(list));
  EXPECT_EQ(list.At(list.IndexOf("X")).value.i, 9);
  VarSite site;
  const Value* a3 = list.ElementAt("A", site, 3);
  if (GetParam()) {
    ASSERT_NE(a3, nullptr);
    EXPECT_EQ(a3->i, 30);
  }
  EXPECT_EQ(list.At(list.IndexOf("A[3]")).value.i, 30);
}

INSTANTIATE_TEST_SUITE_P(ShortAndLong, VarFrames, ::testing::Bool());

TEST(VarFramesSites, RememberedLookupsStayValidAcrossUndoneCalls) {
  TVarList list = MakeList(true);
  VarSite site;
  ASSERT_GE(list.IndexAt("X", site), 0);
  const uint64_t learned = site.generation;
  for (int round = 0; round < 3; ++round) {
    list.OpenFrame();
    list.Add({"RESULT", Value::Integer(round)});
    VarSite inner;
    EXPECT_EQ(list.IndexAt("RESULT", inner), list.Count() - 1);
    list.CloseFrame(true);
  }
  EXPECT_EQ(list.Generation(), learned);  // the remembered place needs no new lookup
  EXPECT_EQ(list.IndexAt("X", site), 0);
}

// A list emptied and filled again the same way (a hook run after run) keeps its remembered
// places; filled another way, the same names at other places must be looked up again.
TEST(VarFramesSites, AnEmptiedListRefilledAnotherWayIsLookedUpAgain) {
  TVarList list;
  auto fill = [&list](std::initializer_list<const char*> names) {
    list.Clear();
    for (const char* name : names) list.Add({name, Value::Integer(0)});
  };
  for (bool long_list : {false, true}) {
    SCOPED_TRACE(long_list ? "long" : "short");
    std::vector<std::string> names;
    for (int i = 0; i < (long_list ? 20 : 2); ++i) names.push_back("V" + std::to_string(i));
    auto fill_in = [&](bool reversed) {
      list.Clear();
      for (size_t i = 0; i < names.size(); ++i)
        list.Add({names[reversed ? names.size() - 1 - i : i], Value::Integer(0)});
    };
    VarSite site;
    fill_in(false);  // the first emptying of a full list starts the remembering
    fill_in(false);
    ASSERT_EQ(list.IndexAt("V1", site), 1);
    const uint64_t first = list.Generation();
    fill_in(false);
    EXPECT_EQ(list.Generation(), first);
    fill_in(true);
    EXPECT_EQ(list.IndexAt("V1", site), static_cast<int>(names.size()) - 2);
    fill_in(false);
    EXPECT_EQ(list.IndexAt("V1", site), 1);
  }
  fill({"A", "B"});
  VarSite b;
  ASSERT_EQ(list.IndexAt("B", b), 1);
  fill({"B"});
  EXPECT_EQ(list.IndexAt("B", b), 0);
  fill({});
  EXPECT_EQ(list.IndexAt("B", b), -1);
}

}  // namespace
}  // namespace oxa::test

namespace oxa::test {
namespace {

// A charged list keeps its account equal to what it holds through every kind of change; a
// copy is not charged, and a list that goes takes its share with it.
TEST(VariableAccountTest, FollowsEveryChangeOfAChargedList) {
  auto account = std::make_shared<VariableAccount>();
  const std::string big(1000, 'x');
  {
    TVarList list;
    list.Add({"A", Value::Integer(1)});
    list.ChargeTo(account);
    const auto holds = [&] { return account->bytes == list.Bytes(); };
    EXPECT_TRUE(holds());
    list.Add({"S", Value::String(big)});
    list.SetValue(list.IndexOf("A"), Value::String(big + big));
    EXPECT_TRUE(holds());
    EXPECT_GT(account->bytes, 3000u);
    list.OpenFrame();
    list.SetValue(list.IndexOf("S"), Value::String("short"));
    list.Add({"T", Value::String(big)});
    list.CloseFrame(true);
    EXPECT_EQ(account->bytes, list.Bytes());
    TVarList copy = list;
    list.Remove("S");
    EXPECT_TRUE(holds());
    copy = list;  // the copy is not charged
    EXPECT_TRUE(holds());
    list = TVarList();
    EXPECT_TRUE(holds());
    list.Add({"S", Value::String(big)});
    EXPECT_TRUE(holds());
  }
  EXPECT_EQ(account->bytes, 0u);
}

}  // namespace
}  // namespace oxa::test
