// The hashed property-name lookup answers exactly as a scan of the class's table from the
// first row, comparing names without regard to ASCII case.
#include <gtest/gtest.h>

#include <random>

#include "platform/ascii_case.h"
#include "scene/class_table.h"

namespace oxa {
namespace {

// The scan the index replaced, kept here as the statement of the rule.
int ScanProps(PropTable table, std::string_view name) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (EqualsIgnoreCase(table[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// Every property name of every class in several spellings, names close to them, the names of
// the other classes and random names: the index and the scan agree on all of them.
TEST(PropNameIndex, AgreesWithAScanOfTheTable) {
  std::vector<std::string> names = {"", "X", "x", "XY", "RESULT", "SELF", "CHILD[2]", "I"};
  for (const TOxaClass& cls : ClassTable()) {
    for (const TOxaProp& p : cls.props) {
      const std::string n(p.name);
      std::string flipped = n;
      for (char& c : flipped)
        c = (c >= 'a' && c <= 'z') ? c - 32 : (c >= 'A' && c <= 'Z') ? c + 32 : c;
      names.insert(names.end(), {n, ToUpperAscii(n), flipped, n + "X", n.substr(1),
                                 n.substr(0, n.size() - 1), n + " ", "." + n});
    }
  }
  std::mt19937 random(15);
  const std::string letters = "ABEIKNOPRSTXYZabeiknoprstxyz_.[]0123456789\xC0\xE0";
  for (int i = 0; i < 5000; ++i) {
    std::string n(1 + random() % 9, ' ');
    for (char& c : n) c = letters[random() % letters.size()];
    names.push_back(n);
  }
  for (const TOxaClass& cls : ClassTable()) {
    for (const std::string& n : names) {
      ASSERT_EQ(cls.FindProp(n), ScanProps(cls.props, n)) << cls.name << " / '" << n << "'";
    }
  }
}

// No class has two names that differ only in case, so the rule for them shows on a table of
// its own: the first row wins, whatever spelling is asked for.
TEST(PropNameIndex, FirstOfEqualNamesWins) {
  const TOxaProp rows[] = {{"Alpha", PropType::kInteger, "0", nullptr, nullptr, ""},
                           {"ALPHA", PropType::kString, "", nullptr, nullptr, ""},
                           {"beta", PropType::kInteger, "0", nullptr, nullptr, ""},
                           {"Beta", PropType::kInteger, "0", nullptr, nullptr, ""}};
  const PropNameIndex index(rows);
  for (const char* n : {"alpha", "ALPHA", "Alpha", "beta", "BETA", "gamma", "alph"})
    EXPECT_EQ(index.Find(n), ScanProps(rows, n)) << n;
  EXPECT_EQ(index.Find("ALPHA"), 0);
  EXPECT_EQ(index.Find("BETA"), 2);
}

}  // namespace
}  // namespace oxa
