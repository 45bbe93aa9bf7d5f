// Builds element records byte by byte, so tests can state exactly what a
// game file holds (including broken ones).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace oxa::testing {

// Every number is written little-endian, low byte first. Each adding method returns *this, so a
// whole record reads as one chained expression, and Bytes() gives the bytes collected so far.
class RecordBuilder {
 public:
  // The record opens with the class name as a 32-bit length and then its raw bytes, with no
  // terminator, followed by n as 32 bits. For example, ("A", 5) gives 01 00 00 00 41 05 00 00 00.
  explicit RecordBuilder(const std::string& class_name, std::int32_t n) {
    U32(static_cast<std::uint32_t>(class_name.size()));
    bytes_.insert(bytes_.end(), class_name.begin(), class_name.end());
    U32(static_cast<std::uint32_t>(n));
  }
  RecordBuilder& Int(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
  RecordBuilder& Str(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  // The double's 8 bytes of bit pattern are copied into u, then written low byte first, so the
  // output order does not depend on the host.
  RecordBuilder& Dbl(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
  }
  // A finished record is nested with its byte count in front, so a reader can bound it; Raw adds
  // bytes with no prefix at all.
  RecordBuilder& Child(const std::vector<std::uint8_t>& record) {
    U32(static_cast<std::uint32_t>(record.size()));
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    return *this;
  }
  RecordBuilder& Raw(const std::vector<std::uint8_t>& raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
  }
  RecordBuilder& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  // The five base properties: Key, Id, X, Y, Vis.
  RecordBuilder& Base(std::int32_t key, const std::string& id, std::int32_t x, std::int32_t y,
                      bool vis) {
    return Int(key).Str(id).Int(x).Int(y).Int(vis ? 1 : 0);
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace oxa::testing
