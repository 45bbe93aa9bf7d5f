/*
 * Lays out capital letters as groups of round-ended strokes and merges them into one shape.
 * StrokeText moves a pen from left to right. For each letter it gets the width from Advance,
 * shrinks that box by half the stroke width on every side, and has Letter build the strokes inside
 * it. The pen then moves on by the full width plus the tracking. StrokeTextWidth adds up the same
 * advances, so measuring a word and drawing it agree.
 */
#include "stroke_text.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180;

// Width of a letter as a fraction of its height.
float Advance(char c) {
  // Letters not listed here take 0.7 of the height, so a letter that Letter cannot draw still
  // leaves a gap that wide.
  switch (c) {
    case 'O':
    case 'G':
      return 0.86f;
    case 'M':
      return 0.82f;
    case 'S':
      return 0.52f;
    case 'L':
    case 'E':
    case 'P':
      return 0.54f;
    case ' ':
      return 0.4f;
    default:
      return 0.7f;
  }
}

// One letter in a box of width w and height h at (x, y).
std::vector<Shape> Letter(char c, float x, float y, float w, float h, float r) {
  // P maps unit coordinates to the box: (0.5, 1) is the bottom middle, (x + w/2, y + h).
  auto P = [&](float u, float v) { return Point{x + u * w, y + v * h}; };
  auto Line = [&](float u0, float v0, float u1, float v1) {
    return Capsule(P(u0, v0), P(u1, v1), r);
  };
  switch (c) {
    case 'O':
      // The ring's width is 2 * r, the full stroke width, where Line takes the radius r.
      return {Outline(Ellipse(x + w / 2, y + h / 2, w / 2, h / 2), 2 * r)};
    case 'X':
      return {Line(0, 0, 1, 1), Line(1, 0, 0, 1)};
    case 'A':
      return {Line(0, 1, 0.5f, 0), Line(0.5f, 0, 1, 1), Line(0.22f, 0.64f, 0.78f, 0.64f)};
    case 'P': {
      // The bowl's radius is 0.26 h, so it spans 0.52 h from the top and meets the middle bar at v
      // = 0.52, at the bars' right end u = 0.5.
      float br = 0.26f * h;
      return {Line(0, 0, 0, 1), Line(0, 0, 0.5f, 0), Line(0, 0.52f, 0.5f, 0.52f),
              Arc(x + 0.5f * w, y + br, br, -90 * kDeg, 90 * kDeg, 2 * r)};
    }
    case 'L':
      return {Line(0, 0, 0, 1), Line(0, 1, 1, 1)};
    case 'Y':
      return {Line(0, 0, 0.5f, 0.5f), Line(1, 0, 0.5f, 0.5f), Line(0.5f, 0.5f, 0.5f, 1)};
    case 'G': {
      float rad = std::min(w, h) / 2;
      // The bar stops r short of the right edge (1 - r/w), so its round cap stays inside the box.
      return {Arc(x + w / 2, y + h / 2, rad, 0, 315 * kDeg, 2 * r),
              Line(0.55f, 0.5f, 1 - r / w, 0.5f)};
    }
    case 'M':
      return {Line(0, 1, 0, 0), Line(0, 0, 0.5f, 0.62f), Line(0.5f, 0.62f, 1, 0), Line(1, 0, 1, 1)};
    case 'E':
      return {Line(0, 0, 0, 1), Line(0, 0, 1, 0), Line(0, 0.5f, 0.8f, 0.5f), Line(0, 1, 1, 1)};
    case 'S': {
      // Two stacked arcs of radius h/4, centred at h/4 and 3h/4, fill the height exactly.
      float rad = h / 4;
      return {Arc(x + w / 2, y + rad, rad, 90 * kDeg, 340 * kDeg, 2 * r),
              Arc(x + w / 2, y + 3 * rad, rad, -90 * kDeg, 160 * kDeg, 2 * r)};
    }
    default:
      // Space and unknown letters give no shapes.
      return {};
  }
}

}  // namespace

float StrokeTextWidth(const std::string& text, float height, float tracking) {
  float width = 0;
  for (char c : text) width += Advance(c) * height + tracking;
  // Tracking follows every letter, so the last one is taken back: "OX" at height 10 with tracking
  // 2 gives 8.6 + 2 + 7 + 2 - 2 = 17.6.
  return text.empty() ? 0 : width - tracking;
}

Shape StrokeText(const std::string& text, float x, float y, float height, float stroke,
                 float tracking) {
  std::vector<Shape> strokes;
  float r = stroke / 2;
  for (char c : text) {
    float w = Advance(c) * height;
    // Strokes are centred on the letter's outline: keep them inside the box.
    for (Shape& s : Letter(c, x + r, y + r, w - 2 * r, height - 2 * r, r))
      strokes.push_back(std::move(s));
    // The pen advances by the full width w, not by the shrunk box.
    x += w + tracking;
  }
  // With no strokes at all (empty text or only unknown letters), a zero-area rectangle at the
  // pen's end is returned instead of a union of nothing.
  if (strokes.empty()) return Rect(x, y, x, y);
  return UnionAll(std::move(strokes));
}

}  // namespace assetgen
