// Run-length compressed BMP pixels (RLE8 for 8 bits, RLE4 for 4 bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oxa {

// Expands the compressed pixel data into `indices`, width x height palette
// indices with the top row first (the data runs bottom-up). Pixels the
// data skips (end of line, delta) stay 0; pixels it places outside the
// picture are dropped. False when the data ends, without its end mark,
// before the top row is done.
bool ExpandBmpRunLength(const std::uint8_t* data, std::size_t size, int bits, int width, int height,
                        std::vector<std::uint8_t>& indices);

// Most pixels run-length data can describe per byte (a 2-byte run covers
// at most 255), so larger claims are refused before allocating.
inline constexpr std::int64_t kMaxRunLengthPixelsPerByte = 128;

}  // namespace oxa
