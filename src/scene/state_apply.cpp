// Writing saved records back into the tree loaded from the game file.
#include <cmath>
#include <limits>

#include "media/image_manager.h"
#include "scene/db.h"
#include "scene/element_link.h"
#include "scene/state_io.h"
#include "scene/state_record.h"

namespace oxa {

namespace {

// Script floats are doubles; an extended value beyond their range becomes
// an infinity of its sign rather than an out-of-range conversion.
double ExtendedToDouble(long double v) {
  constexpr long double kMax = std::numeric_limits<double>::max();
  if (std::isnan(v)) return std::numeric_limits<double>::quiet_NaN();
  if (v > kMax) return std::numeric_limits<double>::infinity();
  if (v < -kMax) return -std::numeric_limits<double>::infinity();
  return static_cast<double>(v);
}

Value RecordValue(const StateRecord& r, TOxaDB& root) {
  switch (r.tag) {
    case state_tag::kInteger:
      return Value::Integer(r.integer);
    case state_tag::kWord:
      return Value::Word(static_cast<std::uint16_t>(r.integer));
    case state_tag::kExtended:
      return Value::Float(ExtendedToDouble(r.extended));
    case state_tag::kElement:
      return RefOf(root.FindByKey(r.integer));
    default:
      return Value::String(r.text);
  }
}

void ApplyRecords(TOxaDB& root, std::span<const std::uint8_t> bytes) {
  StateReader reader(bytes);
  StateRecord record;
  // Consecutive records of one key address the same element.
  bool have_target = false;
  std::int32_t target_key = 0;
  TOxaElement* target = nullptr;
  for (;;) {
    const StateReader::Result result = reader.Next(record);
    if (result == StateReader::Result::kEnd || result == StateReader::Result::kDamaged) return;
    if (result == StateReader::Result::kUnknownTag) continue;
    if (!have_target || record.key != target_key) {
      target = root.FindByKey(record.key);
      target_key = record.key;
      have_target = true;
    }
    if (target != nullptr && !target->not_save) {
      target->SetValue(record.name, RecordValue(record, root));
    }
  }
}

}  // namespace

void ApplyState(TOxaDB& root, std::span<const std::uint8_t> bytes) {
  ImageManager* images = root.Context().images;
  root.bulk_load = true;
  // Restored picture names are only registered; images load when drawn.
  if (images != nullptr) images->SetImmediateLoading(false);
  ApplyRecords(root, bytes);
  if (images != nullptr) images->SetImmediateLoading(true);
  root.AfterLoad();
  root.Context().hooks.ResetTimer();
  root.bulk_load = false;
}

}  // namespace oxa
