#include "scene/prop_index.h"

#include "platform/ascii_case.h"

namespace oxa {

namespace {

std::uint32_t Upper(std::string_view name, std::size_t i) {
  return static_cast<unsigned char>(UpperAscii(name[i]));
}

// Length, first, middle and last byte, upper-cased so that every spelling of a name lands in
// one chain: a few operations whatever the length (a full-length hash cost as much as the
// compare it saves), and enough to tell the few dozen names of a class apart.
std::uint32_t HashNoCase(std::string_view name) {
  const std::size_t n = name.size();
  if (n == 0) return 0;
  const std::uint32_t h = static_cast<std::uint32_t>(n) ^ (Upper(name, 0) << 8) ^
                          (Upper(name, n / 2) << 16) ^ (Upper(name, n - 1) << 24);
  return (h * 0x9E3779B1u) >> 16;
}

}  // namespace

PropNameIndex::PropNameIndex(PropTable table) : table_(table) {
  std::size_t size = 8;
  while (size < table.size() * 4) size *= 2;  // a quarter full: chains of one or two
  slots_.assign(size, -1);
  mask_ = static_cast<std::uint32_t>(size - 1);
  for (std::size_t row = 0; row < table.size(); ++row) {
    if (Find(table[row].name) >= 0) continue;  // an earlier row already answers this name
    std::uint32_t s = HashNoCase(table[row].name) & mask_;
    while (slots_[s] >= 0) s = (s + 1) & mask_;
    slots_[s] = static_cast<std::int16_t>(row);
  }
}

int PropNameIndex::Find(std::string_view name) const {
  for (std::uint32_t s = HashNoCase(name) & mask_; slots_[s] >= 0; s = (s + 1) & mask_) {
    if (EqualsIgnoreCase(table_[slots_[s]].name, name)) return slots_[s];
  }
  return -1;
}

}  // namespace oxa
