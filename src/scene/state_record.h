// Records of the saved-state file: a flat run of them, little-endian, with
// no header and no count. Each holds the owning element's Key, an upper-case
// name (a property or an element variable), a one-letter type tag and the
// value in the layout the tag selects.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace oxa {

namespace state_tag {
inline constexpr char kInteger = 'I';   // 4 bytes, signed
inline constexpr char kExtended = 'E';  // 10 bytes, 80-bit extended float
inline constexpr char kWord = 'W';      // 2 bytes, unsigned
inline constexpr char kElement = 'O';   // 4 bytes, Key of the referenced element
inline constexpr char kString = 'S';    // 4-byte length, then the bytes
}  // namespace state_tag

struct StateRecord {
  std::int32_t key = 0;
  std::string name;
  char tag = state_tag::kInteger;
  std::int32_t integer = 0;  // "I", "O"; "W" in its low 16 bits
  long double extended = 0;  // "E"
  std::string text;          // "S"
};

// The 80-bit extended layout: 64-bit mantissa with explicit integer bit,
// then 15-bit exponent and sign, little-endian.
std::array<std::uint8_t, 10> EncodeExtended(long double value);
long double DecodeExtended(std::span<const std::uint8_t, 10> bytes);

void AppendStateRecord(const StateRecord& record, std::vector<std::uint8_t>& out);

// Reads records front to back. It never reads past the data and never
// allocates more than the bytes that remain.
class StateReader {
 public:
  enum class Result {
    kRecord,      // a whole record was read
    kUnknownTag,  // key, name and tag read; the next read starts after the tag
    kEnd,         // no bytes remain
    kDamaged,     // cut short or a negative length; nothing more can be read
  };

  explicit StateReader(std::span<const std::uint8_t> data) : data_(data) {}
  Result Next(StateRecord& record);

 private:
  bool Take(std::size_t n, std::span<const std::uint8_t>& out);
  bool TakeInt32(std::int32_t& out);
  bool TakeString(std::string& out);
  bool TakeValue(StateRecord& record);

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool damaged_ = false;
};

}  // namespace oxa
