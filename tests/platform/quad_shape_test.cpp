/*
 * Checks that AsTurnedRect recovers the upright rectangle and its turn angle from four corners of
 * a turned rectangle. Mirrored, sheared, unclosed and degenerate quads give no result.
 */
#include "platform/quad_shape.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

struct ShapeCase {
  const char* what;
  PointF corners[4];
  bool is_rect;
  RectF rect;
  double angle;
};

TEST(QuadShape, RecognisesTurnedRectanglesOnly) {
  // In the quarter-turn case the corners centre on (32, 32) with a 32-long first side, so the
  // upright rect is 32 by 16 at (16, 24).
  const ShapeCase cases[] = {
      {"upright", {{10, 20}, {40, 20}, {40, 30}, {10, 30}}, true, {10, 20, 30, 10}, 0},
      {"quarter turn", {{40, 16}, {40, 48}, {24, 48}, {24, 16}}, true, {16, 24, 32, 16}, 90},
      {"half turn", {{40, 30}, {10, 30}, {10, 20}, {40, 20}}, true, {10, 20, 30, 10}, 180},
      {"mirrored", {{40, 20}, {10, 20}, {10, 30}, {40, 30}}, false, {}, 0},
      {"sheared", {{10, 10}, {30, 10}, {50, 30}, {30, 30}}, false, {}, 0},
      {"not closed", {{0, 0}, {10, 0}, {11, 10}, {0, 10}}, false, {}, 0},
      {"degenerate", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, false, {}, 0},
  };
  for (const ShapeCase& c : cases) {
    std::optional<TurnedRect> got = AsTurnedRect(c.corners);
    ASSERT_EQ(got.has_value(), c.is_rect) << c.what;
    if (!got) continue;
    EXPECT_NEAR(got->rect.x, c.rect.x, 1e-3) << c.what;
    EXPECT_NEAR(got->rect.y, c.rect.y, 1e-3) << c.what;
    EXPECT_NEAR(got->rect.w, c.rect.w, 1e-3) << c.what;
    EXPECT_NEAR(got->rect.h, c.rect.h, 1e-3) << c.what;
    // Only the size of the angle is checked, not its sign.
    EXPECT_NEAR(std::abs(got->angle_degrees), c.angle, 1e-3) << c.what;
  }
}

}  // namespace
}  // namespace oxa
