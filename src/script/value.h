#pragma once
// The tagged script value and its conversions.

#include <cstddef>
#include <cstdint>
#include <string>

namespace oxa {

// Longest string a script can build (by "+", Insert, Format or FormatDateTime); longer results
// fail like a bad operand, so a doubling loop cannot exhaust memory.
constexpr size_t kMaxStringLength = 16u << 20;

// The bound in force. Only harnesses that need every input to finish quickly lower it (a loop
// may otherwise spend each step on a 16 MB string); the player keeps kMaxStringLength.
namespace detail {
inline size_t max_string_length = kMaxStringLength;
}
inline size_t MaxStringLength() { return detail::max_string_length; }
inline void SetMaxStringLength(size_t bytes) { detail::max_string_length = bytes; }

enum class ValueKind : uint8_t {
  kEmpty,
  kBoolean,
  kByte,
  kWord,
  kInteger,
  kInt64,
  kFloat,
  kDateTime,
  kString,
  kElementRef,
};

// The text of a String value, shared by every copy of the value and never changed while
// shared: reading a string (into an operand, a call's parameters, the undo log of a call)
// costs a count, not a copy of its bytes. The count is not atomic: values live on the one
// thread that runs scripts.
struct SharedText {
  uint32_t refs = 1;
  std::string text;
};

// One script value: 24 bytes. Integer kinds and Boolean live in `i` (Boolean true is 1 here;
// the numeric meaning -1 is applied by the conversions), Float and DateTime in `f`, String
// in the shared text (none for the empty String, so "" costs nothing).
struct Value {
  ValueKind kind = ValueKind::kEmpty;
  union {
    int64_t i = 0;
    double f;
  };

  Value() = default;
  Value(const Value& other) : kind(other.kind), i(other.i), text_(other.text_) {
    if (text_) ++text_->refs;
  }
  Value(Value&& other) noexcept : kind(other.kind), i(other.i), text_(other.text_) {
    other.text_ = nullptr;
  }
  Value& operator=(const Value& other) {
    if (other.text_) ++other.text_->refs;
    Release();
    kind = other.kind;
    i = other.i;
    text_ = other.text_;
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      Release();
      kind = other.kind;
      i = other.i;
      text_ = other.text_;
      other.text_ = nullptr;
    }
    return *this;
  }
  ~Value() { Release(); }

  static Value Empty() { return Value(); }
  static Value Boolean(bool b);
  static Value Byte(uint8_t v);
  static Value Word(uint16_t v);
  static Value Integer(int32_t v);
  static Value Int64(int64_t v);
  static Value Float(double v);
  static Value DateTime(double days);
  static Value String(std::string text);
  static Value ElementRef(uint32_t handle);

  // Turns this value into a number of kind `k` in place (an integer kind or Boolean, or
  // Float/DateTime), letting go of any text.
  void SetOrdinal(ValueKind k, int64_t n) {
    Release();
    kind = k;
    i = n;
  }
  void SetReal(ValueKind k, double d) {
    Release();
    kind = k;
    f = d;
  }

  bool IsEmpty() const { return kind == ValueKind::kEmpty; }
  bool IsString() const { return kind == ValueKind::kString; }
  bool IsBoolean() const { return kind == ValueKind::kBoolean; }
  bool IsIntegerKind() const;
  // Integer kinds and Float.
  bool IsNumber() const { return IsIntegerKind() || kind == ValueKind::kFloat; }
  bool AsBool() const { return i != 0; }

  // The text of a String; empty for every other kind.
  const std::string& Text() const { return text_ ? text_->text : EmptyText(); }
  // The text of a String for changing in place; a text shared with other values is copied
  // first.
  std::string& MutableText();
  // False for every value without text bytes (each number, Empty, the empty String); a
  // cheap test before the text's length matters.
  bool HasText() const { return text_ != nullptr; }
  // The same kind, bits and text (not merely equal texts): storing one over the other
  // changes nothing.
  bool SameAs(const Value& other) const {
    return kind == other.kind && i == other.i && text_ == other.text_;
  }
  // Text().size() without the call for values that have none.
  size_t TextSize() const { return text_ ? text_->text.size() : 0; }

 private:
  static const std::string& EmptyText();
  // The test inline, the freeing apart: numbers pass here on every store and operator.
  void Release() {
    if (text_) DropText();
    text_ = nullptr;
  }
  void DropText();

  SharedText* text_ = nullptr;
};

// Conversions answer false on a conversion failure and leave `out` unspecified.
bool ToInteger(const Value& v, int32_t& out);
bool ToInt64(const Value& v, int64_t& out);
bool ToFloat(const Value& v, double& out);
bool ToBoolean(const Value& v, bool& out);
// DateTime day count: numbers as they are, texts as a number or a date/time text.
bool ToDateTime(const Value& v, double& out);
std::string ToText(const Value& v);

// Text of a failed conversion, for messages appended after " : ".
std::string ConversionFailureText(const Value& v, const char* target);

// Rounds to the nearest integer, halves to even; false outside the signed 32-bit range.
bool RoundToInt32(double d, int32_t& out);
bool RoundToInt64(double d, int64_t& out);

const char* KindName(ValueKind kind);

}  // namespace oxa
