// Bounds-checked little-endian reading from a byte buffer. Every read
// reports failure instead of running past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace oxa {

// Borrows the buffer without owning it; pos_ never passes size_, so Remaining never underflows.
class BufferReader {
 public:
  BufferReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return size_ - pos_; }
  bool Seek(std::size_t pos) {
    if (pos > size_) return false;
    pos_ = pos;
    return true;
  }
  // Checking count against Remaining first keeps pos_+count from wrapping.
  bool Skip(std::size_t count) { return count <= Remaining() && Seek(pos_ + count); }

  bool U8(std::uint8_t& v) { return Raw(&v, 1); }
  bool U16(std::uint16_t& v) {
    std::uint8_t b[2];
    if (!Raw(b, 2)) return false;
    // Low byte first.
    v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool U32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!Raw(b, 4)) return false;
    v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
        (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
  }
  bool I32(std::int32_t& v) {
    std::uint32_t u;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool F64(double& v) {
    std::uint8_t b[8];
    if (!Raw(b, 8)) return false;
    std::uint64_t u = 0;
    // Building from b[7] downward leaves b[0] lowest, which is little-endian. memcpy then takes
    // the bits as a double, matching PutF64.
    for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
    std::memcpy(&v, &u, sizeof v);
    return true;
  }
  // On failure neither the position nor out changes.
  bool Raw(void* out, std::size_t count) {
    if (count > Remaining()) return false;
    if (count > 0) std::memcpy(out, data_ + pos_, count);
    pos_ += count;
    return true;
  }
  bool String(std::string& out, std::size_t count) {
    if (count > Remaining()) return false;
    out.assign(reinterpret_cast<const char*>(data_ + pos_), count);
    pos_ += count;
    return true;
  }
  // Raw pointer at the current position, only as long-lived as the borrowed buffer.
  const std::uint8_t* Here() const { return data_ + pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace oxa
