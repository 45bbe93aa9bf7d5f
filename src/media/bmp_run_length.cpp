#include "media/bmp_run_length.h"

namespace oxa {
namespace {

class RunLengthWriter {
 public:
  RunLengthWriter(int width, int height, std::vector<std::uint8_t>& indices)
      : width_(width), height_(height), indices_(indices) {}

  bool InPicture() const { return row_ < height_; }
  void Put(std::uint8_t index) {
    if (x_ < width_ && row_ < height_) {
      indices_[static_cast<std::size_t>((height_ - 1 - row_) * width_ + x_)] = index;
    }
    ++x_;
  }
  void EndOfLine() {
    x_ = 0;
    ++row_;
  }
  void Move(int dx, int dy) {
    x_ += dx;
    row_ += dy;
  }

 private:
  int width_, height_;
  std::vector<std::uint8_t>& indices_;
  // 64 bits: runs and deltas in a large file could push an int past its
  // range long before the data ends.
  std::int64_t x_ = 0;    // may run past the width: the excess is dropped
  std::int64_t row_ = 0;  // counted from the bottom
};

// The index of pixel i of a run: RLE4 alternates the byte's two nibbles.
std::uint8_t Nibble(std::uint8_t byte, int bits, int i) {
  if (bits == 8) return byte;
  return i % 2 == 0 ? static_cast<std::uint8_t>(byte >> 4) : static_cast<std::uint8_t>(byte & 15);
}

}  // namespace

bool ExpandBmpRunLength(const std::uint8_t* data, std::size_t size, int bits, int width, int height,
                        std::vector<std::uint8_t>& indices) {
  if ((bits != 4 && bits != 8) || width <= 0 || height <= 0) return false;
  indices.assign(static_cast<std::size_t>(width) * height, 0);
  RunLengthWriter out(width, height, indices);
  std::size_t pos = 0;
  while (pos + 2 <= size) {
    const std::uint8_t count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) out.Put(Nibble(value, bits, i));
      continue;
    }
    if (value == 0) {
      out.EndOfLine();
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (pos + 2 > size) return false;
      out.Move(data[pos], data[pos + 1]);
      pos += 2;
    } else {
      // Literal pixels, padded to an even number of bytes.
      const std::size_t bytes = bits == 8 ? value : (value + 1u) / 2;
      if (bytes > size - pos) return false;
      for (int i = 0; i < value; ++i) out.Put(Nibble(data[pos + i * bits / 8], bits, i));
      pos += bytes + bytes % 2;
    }
  }
  // Writers that end the last line without the end mark are common.
  return !out.InPicture();
}

}  // namespace oxa
