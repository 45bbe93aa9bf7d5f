// Bounds-checked little-endian reading of outside data. Every read either
// succeeds completely or fails and leaves the position where it was.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace oxa {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  ByteReader(const std::uint8_t* data, size_t size) : bytes_(data, size) {}

  size_t Pos() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  // The bytes from the position on.
  const std::uint8_t* Here() const { return bytes_.data() + pos_; }
  bool Seek(size_t pos) {
    if (pos > bytes_.size()) return false;
    pos_ = pos;
    return true;
  }

  bool U8(std::uint8_t& v) { return Raw(&v, 1); }
  bool U16(std::uint16_t& v) {
    if (Remaining() < 2) return false;
    v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (Remaining() < 4) return false;
    v = static_cast<std::uint32_t>(bytes_[pos_]) |
        (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8) |
        (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16) |
        (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
  }
  bool I32(std::int32_t& v) {
    std::uint32_t u;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool F64(double& v) {
    if (Remaining() < 8) return false;
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | bytes_[pos_ + i];
    std::memcpy(&v, &u, sizeof v);
    pos_ += 8;
    return true;
  }
  // A string of exactly n bytes; fails without allocating when n is more
  // than what is left.
  bool Bytes(size_t n, std::string& out) {
    if (n > Remaining()) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  bool Span(size_t n, std::span<const std::uint8_t>& out) {
    if (n > Remaining()) return false;
    out = bytes_.subspan(pos_, n);
    pos_ += n;
    return true;
  }
  // Copies n bytes out.
  bool Raw(void* out, size_t n) {
    if (n > Remaining()) return false;
    if (n > 0) std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool Skip(size_t n) {
    if (n > Remaining()) return false;
    pos_ += n;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  size_t pos_ = 0;
};

// The little-endian value of `bytes` (1 to 4) bytes at `p`, unchecked: for
// pixel loops whose rows were checked whole before the loop.
inline std::uint32_t LittleEndianAt(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace oxa
