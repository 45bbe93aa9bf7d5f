/*
 * Turns state records into bytes and back. AppendStateRecord writes the key, the length-prefixed
 * name, one tag byte and the payload that tag selects. StateReader::Next reads the same layout,
 * taking every byte through Take, which checks the count against what remains and sets damaged_ on
 * a short read, so every later Next answers kDamaged. An unknown tag has no payload on either
 * side: the writer stops after the tag and the reader answers kUnknownTag right after reading it.
 * Extended floats are copied byte for byte.
 */
#include "scene/state_record.h"

#include <cstring>
#include <limits>

#include "platform/byte_reader.h"

namespace oxa {

// Saved games carry the x87 extended type byte for byte; this build keeps
// long double in that same format, so the bytes round-trip exactly.
static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
              "long double must be the 80-bit extended type");

namespace {

// Casting to unsigned first keeps the shifts defined for negative values; the low byte goes first,
// so -2 (0xFFFFFFFE) is written as FE FF FF FF.
void AppendInt32(std::int32_t v, std::vector<std::uint8_t>& out) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
}

// The prefix counts bytes and no terminator follows, so "ab" takes 6 bytes.
void AppendText(const std::string& s, std::vector<std::uint8_t>& out) {
  AppendInt32(static_cast<std::int32_t>(s.size()), out);
  out.insert(out.end(), s.begin(), s.end());
}

bool IsKnownTag(char tag) {
  using namespace state_tag;
  return tag == kInteger || tag == kExtended || tag == kWord || tag == kElement || tag == kString;
}

}  // namespace

std::array<std::uint8_t, 10> EncodeExtended(long double value) {
  std::array<std::uint8_t, 10> bytes{};
  std::memcpy(bytes.data(), &value, bytes.size());
  return bytes;
}

long double DecodeExtended(std::span<const std::uint8_t, 10> bytes) {
  long double value = 0;  // zeroes the padding beyond the 10 bytes
  std::memcpy(&value, bytes.data(), bytes.size());
  return value;
}

// For key 7, name "X", tag 'I' and value 5 this writes 07 00 00 00, 01 00 00 00, 'X', 'I', 05 00
// 00 00, which is 14 bytes.
void AppendStateRecord(const StateRecord& record, std::vector<std::uint8_t>& out) {
  AppendInt32(record.key, out);
  AppendText(record.name, out);
  out.push_back(static_cast<std::uint8_t>(record.tag));
  switch (record.tag) {
    case state_tag::kInteger:
    case state_tag::kElement:
      AppendInt32(record.integer, out);
      break;
    case state_tag::kWord:
      // Only the low 16 bits are kept, low byte first; 0x12345 is written as 45 23.
      out.push_back(static_cast<std::uint8_t>(record.integer));
      out.push_back(static_cast<std::uint8_t>(record.integer >> 8));
      break;
    case state_tag::kExtended: {
      const auto bytes = EncodeExtended(record.extended);
      out.insert(out.end(), bytes.begin(), bytes.end());
      break;
    }
    case state_tag::kString:
      AppendText(record.text, out);
      break;
    default:
      break;  // an unknown tag carries no value
  }
}

bool StateReader::Take(std::size_t n, std::span<const std::uint8_t>& out) {
  // The check is written as n > size - pos rather than pos + n > size, so a huge n cannot wrap the
  // sum; pos_ never passes size, so the subtraction cannot go below zero.
  if (n > data_.size() - pos_) {
    damaged_ = true;
    return false;
  }
  out = data_.subspan(pos_, n);
  pos_ += n;
  return true;
}

bool StateReader::TakeInt32(std::int32_t& out) {
  std::span<const std::uint8_t> b;
  if (!Take(4, b)) return false;
  out = static_cast<std::int32_t>(LittleEndianAt(b.data(), 4));
  return true;
}

bool StateReader::TakeString(std::string& out) {
  std::int32_t length = 0;
  if (!TakeInt32(length)) return false;
  std::span<const std::uint8_t> b;
  // The length is checked against the bytes left before anything is allocated.
  if (length < 0 || !Take(static_cast<std::size_t>(length), b)) {
    damaged_ = true;
    return false;
  }
  out.assign(b.begin(), b.end());
  return true;
}

bool StateReader::TakeValue(StateRecord& record) {
  std::span<const std::uint8_t> b;
  switch (record.tag) {
    case state_tag::kInteger:
    case state_tag::kElement:
      return TakeInt32(record.integer);
    case state_tag::kWord:
      if (!Take(2, b)) return false;
      // It is zero-extended, so a word reads back in the range 0 to 65535.
      record.integer = static_cast<std::int32_t>(LittleEndianAt(b.data(), 2));
      return true;
    case state_tag::kExtended:
      if (!Take(10, b)) return false;
      record.extended = DecodeExtended(b.first<10>());
      return true;
    case state_tag::kString:
      return TakeString(record.text);
    default:
      // Next returns before calling this for an unknown tag, so no bytes are taken here.
      return true;
  }
}

StateReader::Result StateReader::Next(StateRecord& record) {
  // After a short read the position no longer marks a record boundary, so reading stops for good.
  if (damaged_) return Result::kDamaged;
  if (pos_ >= data_.size()) return Result::kEnd;
  // The reset keeps fields of the previous record, such as the text of an 'S' record, out of this
  // one.
  record = StateRecord{};
  std::span<const std::uint8_t> tag;
  if (!TakeInt32(record.key) || !TakeString(record.name) || !Take(1, tag)) {
    return Result::kDamaged;
  }
  record.tag = static_cast<char>(tag[0]);
  // The next call reads the byte after the tag as the next record's key.
  if (!IsKnownTag(record.tag)) return Result::kUnknownTag;
  return TakeValue(record) ? Result::kRecord : Result::kDamaged;
}

}  // namespace oxa
