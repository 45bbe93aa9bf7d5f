// Picture files the particle and star tests write: the player reads
// particles.bmp and other pictures from disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace oxa {

// A 24-bit bottom-up BMP of w x h in one colour.
inline std::string SolidBmp(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int stride = (w * 3 + 3) / 4 * 4;
  const int pixels = stride * h;
  std::string out = "BM";
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
  };
  put32(54 + pixels);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(w));
  put32(static_cast<std::uint32_t>(h));
  put16(1);
  put16(24);
  put32(0);
  put32(static_cast<std::uint32_t>(pixels));
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      out += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
    out.append(static_cast<size_t>(stride - w * 3), '\0');
  }
  return out;
}

}  // namespace oxa
