// The interpreter pool and the shared random generator.
#include <gtest/gtest.h>

#include "script/interpreter_pool.h"
#include "script/random_gen.h"

namespace oxa {
namespace {

bool One(TPasCalc&, TVarList&, TVar& r) {
  r.value = Value::Integer(1);
  return true;
}
void RegisterOne(TPasCalc& c) {
  c.RegisterFunction("One", One);
}

TEST(InterpreterPool, TenInstancesOfOneGameWithRegistrarsAndNineNestedLevels) {
  GameScriptState game;
  InterpreterPool pool({RegisterOne}, game);
  EXPECT_EQ(pool.Depth(), 1);
  EXPECT_EQ(&pool.Current(), &pool.Instance(1));
  for (int i = 1; i <= InterpreterPool::kSize; ++i) {
    EXPECT_GE(pool.Instance(i).Functions().IndexOf("ONE"), 0);
    EXPECT_EQ(&pool.Instance(i).State(), &game);
  }
  int entered = 0;
  while (pool.Enter()) ++entered;
  EXPECT_EQ(entered, 9);
  EXPECT_EQ(&pool.Current(), &pool.Instance(10));
  for (int i = 0; i < 20; ++i) pool.Leave();
  EXPECT_EQ(pool.Depth(), 1);
}

TEST(RandomGenerator, IsTheDocumentedLinearCongruence) {
  SetRandomSeed(1);
  EXPECT_EQ(RandomBelow(0x80000000u), static_cast<uint32_t>((uint64_t{134775814u} << 31) >> 32));
  EXPECT_EQ(RandomSeed(), 134775814u);
  SetRandomSeed(7);
  uint32_t a = RandomBelow(100);
  SetRandomSeed(7);
  EXPECT_EQ(RandomBelow(100), a);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(RandomBelow(6), 6u);
    double u = RandomUnit();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
  }
}

}  // namespace
}  // namespace oxa
