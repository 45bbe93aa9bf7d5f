// Evaluating expression text, the rules of operators and reading named values.
#include <utility>

#include "script/number_combine.h"
#include "script/pas_calc.h"
#include "script/string_index.h"
#include "script/tokenizer.h"
#include "script/value_ops.h"

namespace oxa {

bool TPasCalc::Evaluate(std::string_view expression, Value& out) {
  std::string tokenized;
  // Text that already carries token marks is used as given. Otherwise it is tokenized into a local
  // copy, which lives until the evaluation ends.
  if (!HasTokenMark(expression)) {
    tokenized = Tokenize(expression);
    expression = tokenized;
  }
  // out is reset first, so a failed evaluation leaves an empty value rather than an earlier one.
  out = Value();
  ExprRoot root(expression);
  return EvaluateRoot(root, out);
}

void TPasCalc::ApplyLanguageText(Value& v) {
  // Only non-empty strings starting with a double quote are looked up, and an empty lookup result
  // keeps the original text.
  if (!v.IsString() || v.Text().empty() || v.Text()[0] != '"') return;
  std::string text = state_->LookupQuotedText(v.Text());
  if (!text.empty()) v = Value::String(std::move(text));
}

void TPasCalc::Combine(unsigned char op, Value& left, Value right) {
  // Numeric operands are combined first, without any language text; the lookup applies only on the
  // general path.
  if (CombineNumbers(op, left, right)) return;
  ApplyLanguageText(left);
  ApplyLanguageText(right);
  bool ok;
  // Comparisons yield a boolean from the sign CompareValues gives, while other operators replace
  // left with their result. Either failure is reported with the operator's keyword.
  if (IsComparison(op)) {
    int c = 0;
    ok = CompareValues(left, right, c);
    if (ok) left = Value::Boolean(ComparisonHolds(op, c));
  } else {
    Value result;
    ok = ApplyBinary(ArithmeticOp(op), left, right, result);
    if (ok) left = std::move(result);
  }
  if (!ok) SetError(ScriptErr::kInvalidOperands, expr_, {KeywordText(op)});
}

void TPasCalc::ReadNamedValue(const std::string& base, VarSite& site, std::string& i1,
                              std::string& i2, bool has1, bool has2, Value& out) {
  const bool exists = vars_.IndexAt(base, site) >= 0;
  // A single index on an existing variable is a string index: S[3] reads the third character of
  // S's text, not an array element named "S[3]".
  if (has1 && !has2 && exists) {
    i2 = i1;
    has2 = true;
    has1 = false;
  }
  std::string element;
  const std::string* name = &base;
  if (has1) {
    // Two indexes on an existing plain variable are rejected with kVariableExists.
    if (exists) {
      SetError(ScriptErr::kVariableExists, expr_, {base});
      return;
    }
    element.reserve(base.size() + i1.size() + 2);
    element.append(base).append(1, '[').append(i1).append(1, ']');
    name = &element;
  } else if (vars_.HasArrayAt(base, site)) {
    SetError(ScriptErr::kArrayExists, expr_, {base});
    return;
  }
  const Value* value = has1     ? vars_.FindValue(element)
                       : exists ? &std::as_const(vars_).At(site.index).value
                                : nullptr;
  Value fetched;
  if (!value) {
    // No variable of that name (looked up just above): the element's, if any. The place's
    // memo is for its plain name only, not for the elements of an array.
    if (!FetchFromElement(*name, fetched, has1 ? nullptr : &site.element)) {
      SetError(ScriptErr::kVariableNotFound, expr_, {*name});
      return;
    }
    value = &fetched;
  }
  if (!has2) {
    out = *value;
    return;
  }
  if (!value->IsString()) {
    SetError(ScriptErr::kInvalidVariableType, expr_, {*name});
    return;
  }
  size_t at;
  ScriptFault fault;
  if (!StringIndexPosition(i2, value->Text().size(), at, fault)) {
    SetError(fault, expr_);
    return;
  }
  // StringIndexPosition answers a 1-based position checked against the text length, hence at - 1.
  out = Value::String(std::string(1, value->Text()[at - 1]));
}

}  // namespace oxa
