// The interpreter pool of one game.
#include <gtest/gtest.h>

#include "script/interpreter_pool.h"

namespace oxa {
namespace {

// Registered as "One": sets the result to integer 1 and reports success.
bool One(TPasCalc&, TVarList&, TVar& r) {
  r.value = Value::Integer(1);
  return true;
}
void RegisterOne(TPasCalc& c) {
  c.RegisterFunction("One", One);
}

TEST(InterpreterPool, TenInstancesOfOneGameWithRegistrarsAndNineNestedLevels) {
  GameScriptState game;
  // Each registrar in the list runs on every instance, and every instance shares `game` as its
  // state.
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
  // Calling Leave more often than Enter never takes the depth below 1.
  for (int i = 0; i < 20; ++i) pool.Leave();
  EXPECT_EQ(pool.Depth(), 1);
}

}  // namespace
}  // namespace oxa
