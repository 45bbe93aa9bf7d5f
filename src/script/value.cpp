/*
 * Builds and converts the tagged script values. The factory functions set the kind and fill either
 * the integer or the float slot. A non-empty String points at a reference-counted SharedText that
 * copies share until MutableText splits it off. The To* functions turn any kind into an int64,
 * int32, double, flag, DateTime day count or text, answering false when a string does not parse or
 * a float leaves the integer range. KindName and ConversionFailureText name kinds for error
 * messages.
 */
#include "script/value.h"

#include <cmath>
#include <limits>

#include "platform/ascii_case.h"
#include "script/date_time.h"
#include "script/text_utils.h"

namespace oxa {

void Value::DropText() {
  // Release calls this only while text_ is set; only the last holder frees the SharedText.
  if (--text_->refs == 0) delete text_;
}

Value Value::Boolean(bool b) {
  Value v;
  v.kind = ValueKind::kBoolean;
  // True is stored as 1; ToInt64 and ToFloat read it as -1.
  v.i = b ? 1 : 0;
  return v;
}
Value Value::Byte(uint8_t b) {
  Value v;
  v.kind = ValueKind::kByte;
  v.i = b;
  return v;
}
Value Value::Word(uint16_t w) {
  Value v;
  v.kind = ValueKind::kWord;
  v.i = w;
  return v;
}
Value Value::Integer(int32_t n) {
  Value v;
  v.kind = ValueKind::kInteger;
  v.i = n;
  return v;
}
Value Value::Int64(int64_t n) {
  Value v;
  v.kind = ValueKind::kInt64;
  v.i = n;
  return v;
}
Value Value::Float(double d) {
  Value v;
  v.kind = ValueKind::kFloat;
  v.f = d;
  return v;
}
Value Value::DateTime(double days) {
  Value v;
  v.kind = ValueKind::kDateTime;
  v.f = days;
  return v;
}
Value Value::String(std::string text) {
  Value v;
  v.kind = ValueKind::kString;
  // An empty text gets no SharedText, so Text() falls back to EmptyText and HasText() is false.
  if (!text.empty()) v.text_ = new SharedText{1, std::move(text)};
  return v;
}

// One static empty string lets Text() return a reference for kinds that carry no text.
const std::string& Value::EmptyText() {
  static const std::string empty;
  return empty;
}

// Copy-on-write: if two values share a text with refs 2, the caller gets a private copy with refs
// 1, and the old count drops to 1, so the other value is unaffected.
std::string& Value::MutableText() {
  if (!text_) {
    text_ = new SharedText{};
  } else if (text_->refs > 1) {
    SharedText* own = new SharedText{1, text_->text};
    --text_->refs;
    text_ = own;
  }
  return text_->text;
}
Value Value::ElementRef(uint32_t handle) {
  Value v;
  v.kind = ValueKind::kElementRef;
  v.i = handle;
  return v;
}

bool Value::IsIntegerKind() const {
  switch (kind) {
    case ValueKind::kByte:
    case ValueKind::kWord:
    case ValueKind::kInteger:
    case ValueKind::kInt64:
    case ValueKind::kElementRef:
      return true;
    default:
      return false;
  }
}

bool RoundToInt64(double d, int64_t& out) {
  if (!std::isfinite(d)) return false;
  double r = std::nearbyint(d);  // default rounding mode: halves to even
  // 2^63 is exactly a double but one past INT64_MAX, hence the exclusive upper bound; -2^63 is
  // INT64_MIN itself and is allowed.
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
  out = static_cast<int64_t>(r);
  return true;
}

bool RoundToInt32(double d, int32_t& out) {
  int64_t v;
  // Rounds in 64 bits first: 2147483647.4 gives 2147483647 and passes, while 2147483647.6 gives
  // 2147483648 and fails.
  if (!RoundToInt64(d, v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ToInt64(const Value& v, int64_t& out) {
  switch (v.kind) {
    case ValueKind::kEmpty:
      out = 0;
      return true;
    case ValueKind::kBoolean:
      // True reads as -1 and false as 0.
      out = v.i ? -1 : 0;
      return true;
    case ValueKind::kByte:
    case ValueKind::kWord:
    case ValueKind::kInteger:
    case ValueKind::kInt64:
    case ValueKind::kElementRef:
      out = v.i;
      return true;
    case ValueKind::kFloat:
    case ValueKind::kDateTime:
      return RoundToInt64(v.f, out);
    case ValueKind::kString: {
      double d;
      // A string is parsed as a decimal and then rounded like a float, so "2.5" gives 2.
      return ParseDecimal(v.Text(), d) && RoundToInt64(d, out);
    }
  }
  // Reached only for a kind value outside the enumerators.
  return false;
}

bool ToInteger(const Value& v, int32_t& out) {
  int64_t w;
  // Any kind is converted first and then range-checked, so an Int64 of 3000000000 fails.
  if (!ToInt64(v, w) || w < INT32_MIN || w > INT32_MAX) return false;
  out = static_cast<int32_t>(w);
  return true;
}

bool ToFloat(const Value& v, double& out) {
  switch (v.kind) {
    case ValueKind::kEmpty:
      out = 0;
      return true;
    case ValueKind::kBoolean:
      out = v.i ? -1 : 0;
      return true;
    case ValueKind::kFloat:
    case ValueKind::kDateTime:
      out = v.f;
      return true;
    case ValueKind::kString:
      return ParseDecimal(v.Text(), out);
    default:
      // Every integer kind and ElementRef widens from i; an Int64 beyond 2^53 can lose low bits.
      out = static_cast<double>(v.i);
      return true;
  }
}

bool ToBoolean(const Value& v, bool& out) {
  switch (v.kind) {
    case ValueKind::kEmpty:
      out = false;
      return true;
    case ValueKind::kBoolean:
      out = v.i != 0;
      return true;
    case ValueKind::kFloat:
    case ValueKind::kDateTime:
      out = v.f != 0;
      return true;
    case ValueKind::kString: {
      // "true" or " FALSE " in any case is accepted after trimming; any other text must parse as a
      // number, where nonzero means true.
      std::string t = ToUpperAscii(TrimBlanks(v.Text()));
      if (t == "TRUE" || t == "FALSE") {
        out = t == "TRUE";
        return true;
      }
      double d;
      if (!ParseDecimal(v.Text(), d)) return false;
      out = d != 0;
      return true;
    }
    default:
      out = v.i != 0;
      return true;
  }
}

bool ToDateTime(const Value& v, double& out) {
  if (v.kind == ValueKind::kString)
    return ParseDecimal(v.Text(), out) || ParseDateTimeText(v.Text(), out);
  return ToFloat(v, out);
}

std::string ToText(const Value& v) {
  switch (v.kind) {
    case ValueKind::kEmpty:
      return std::string();
    case ValueKind::kBoolean:
      // A Boolean prints as "True"/"False", not -1/0.
      return v.i ? "True" : "False";
    case ValueKind::kFloat:
      return FloatToText(v.f);
    case ValueKind::kDateTime:
      return DateTimeToText(v.f);
    case ValueKind::kString:
      return v.Text();
    default:
      return IntToText(v.i);
  }
}

// For example, a String value and target "Integer" give "Could not convert variant of type
// (String) into type (Integer)".
std::string ConversionFailureText(const Value& v, const char* target) {
  return "Could not convert variant of type (" + std::string(KindName(v.kind)) + ") into type (" +
         target + ")";
}

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::kEmpty:
      return "Empty";
    case ValueKind::kBoolean:
      return "Boolean";
    case ValueKind::kByte:
      return "Byte";
    case ValueKind::kWord:
      return "Word";
    case ValueKind::kInteger:
      return "Integer";
    case ValueKind::kInt64:
      return "Int64";
    case ValueKind::kFloat:
      // In messages, Float is named "Double", DateTime "Date" and ElementRef "LongWord".
      return "Double";
    case ValueKind::kDateTime:
      return "Date";
    case ValueKind::kString:
      return "String";
    case ValueKind::kElementRef:
      return "LongWord";
  }
  return "Unknown";
}

}  // namespace oxa
