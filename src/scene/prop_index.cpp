#include "scene/prop_index.h"

#include "scene/text_util.h"

namespace oxa {

namespace {

// FNV-1a over the upper-cased bytes, so every spelling of a name lands in one chain.
std::uint32_t HashNoCase(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(UpperAscii(c));
    h *= 16777619u;
  }
  return h;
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
    if (EqualsNoCase(table_[slots_[s]].name, name)) return slots_[s];
  }
  return -1;
}

}  // namespace oxa
