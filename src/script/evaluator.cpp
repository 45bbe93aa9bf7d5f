// Expression evaluation: a recursive-descent reader over the token form.
#include <utility>

#include "script/number_reader.h"
#include "script/pas_calc.h"
#include "script/script_env.h"
#include "script/statement_reader.h"
#include "script/string_index.h"
#include "script/tokenizer.h"
#include "script/value_ops.h"

namespace oxa {

bool TPasCalc::Evaluate(std::string_view expression, Value& out) {
  if (walker_) return WalkEvaluate(expression, out);
  std::string tokenized;
  if (!HasTokenMark(expression)) {
    tokenized = Tokenize(expression);
    expression = tokenized;
  }
  out = Value();
  ExprRoot root(expression);
  return EvaluateRoot(root, out);
}

bool TPasCalc::WalkEvaluate(std::string_view expression, Value& out) {
  std::string tokenized;
  if (!HasTokenMark(expression)) {
    tokenized = Tokenize(expression);
    expression = tokenized;
  }
  std::string_view saved_expr = expr_;
  size_t saved_pos = expr_pos_;
  Token saved_tok = tok_;
  expr_ = expression;
  expr_pos_ = 0;
  NextToken();
  bool ok = false;
  if (tok_.code == kTokEnd) {
    SetError("Empty string - not expression", expression, 1);
  } else {
    out = Value();
    ParseLevel1(out);
    NextToken();  // one stray token after a complete expression is tolerated
    ok = error_code_ == 0 && tok_.code == kTokEnd;
  }
  expr_ = saved_expr;
  expr_pos_ = saved_pos;
  tok_ = saved_tok;
  return ok;
}

void TPasCalc::NextToken() {
  tok_ = ReadToken(expr_, expr_pos_);
}

void TPasCalc::ParseLevel1(Value& out) {
  NestingGuard guard(*this, expr_);
  if (!guard.ok()) return;
  ParseLevel2(out);
  while (error_code_ == 0 && (tok_.code == kTokOr || tok_.code == kTokXor)) {
    unsigned char op = tok_.code;
    NextToken();
    Value right;
    ParseLevel2(right);
    if (error_code_) return;
    Combine(op, out, std::move(right));
  }
}

void TPasCalc::ParseLevel2(Value& out) {
  ParseLevel3(out);
  while (error_code_ == 0 && tok_.code == kTokAnd) {
    NextToken();
    Value right;
    ParseLevel3(right);
    if (error_code_) return;
    Combine(kTokAnd, out, std::move(right));
  }
}

namespace {
bool IsComparison(unsigned char c) {
  return c == kTokEq || c == kTokNe || c == kTokGt || c == kTokLt || c == kTokGe || c == kTokLe;
}
}  // namespace

void TPasCalc::ParseLevel3(Value& out) {
  ParseLevel4(out);
  while (error_code_ == 0 && IsComparison(tok_.code)) {
    unsigned char op = tok_.code;
    NextToken();
    Value right;
    ParseLevel4(right);
    if (error_code_) return;
    Combine(op, out, std::move(right));
  }
}

void TPasCalc::ParseLevel4(Value& out) {
  ParseLevel5(out);
  while (error_code_ == 0 && (tok_.code == kTokPlus || tok_.code == kTokMinus)) {
    unsigned char op = tok_.code;
    NextToken();
    Value right;
    ParseLevel5(right);
    if (error_code_) return;
    Combine(op, out, std::move(right));
  }
}

void TPasCalc::ParseLevel5(Value& out) {
  ParseLevel6(out);
  while (error_code_ == 0 && (tok_.code == kTokMul || tok_.code == kTokDiv)) {
    unsigned char op = tok_.code;
    NextToken();
    Value right;
    ParseLevel6(right);
    if (error_code_) return;
    Combine(op, out, std::move(right));
  }
}

void TPasCalc::ParseLevel6(Value& out) {
  ParsePrefix(out);
  while (error_code_ == 0 &&
         (tok_.code == kTokPow || tok_.code == kTokShl || tok_.code == kTokShr)) {
    unsigned char op = tok_.code;
    NextToken();
    Value right;
    ParsePrefix(right);
    if (error_code_) return;
    Combine(op, out, std::move(right));
  }
}

void TPasCalc::ParsePrefix(Value& out) {
  unsigned char op = tok_.code;
  if (op != kTokNot && op != kTokMinus && op != kTokPlus) {
    ParsePrimary(out);
    return;
  }
  NextToken();
  ParsePrimary(out);
  if (error_code_ || op == kTokPlus) return;
  Value v = std::move(out);
  bool ok = op == kTokNot ? NotValue(v, out) : NegateValue(v, out);
  if (!ok) SetError(std::string("Invalid operand types for \"") + KeywordText(op) + "\"", expr_, 5);
}

void TPasCalc::ParsePrimary(Value& out) {
  switch (tok_.code) {
    case kTokConst:
      ParseConstant(out);
      if (error_code_ == 0) NextToken();
      return;
    case kTokTrue:
    case kTokFalse:
      out = Value::Boolean(tok_.code == kTokTrue);
      NextToken();
      return;
    case kTokLParen:
      NextToken();
      ParseLevel1(out);
      if (error_code_) return;
      if (tok_.code != kTokRParen) {
        SetError("')' expected", expr_, 2);
        return;
      }
      NextToken();
      return;
    case kTokName:
      ParseName(out);
      return;
    default:
      SetError("Unknown or invalid operator in expression: " + std::string(tok_.text), expr_, 1);
  }
}

void TPasCalc::ParseConstant(Value& out) {
  std::string_view t = tok_.text;
  if (ReadConstantValue(t, out)) return;
  if (!t.empty() && (t[0] == '\'' || t[0] == '"'))
    SetError("Unterminated string: " + std::string(t), expr_, 6);
  else
    SetError("Invalid number: " + std::string(t), expr_, 1);
}

void TPasCalc::ApplyLanguageText(Value& v) {
  if (!v.IsString() || v.s.empty() || v.s[0] != '"') return;
  std::string text = LookupQuotedText(v.s);
  if (!text.empty()) v.s = std::move(text);
}

namespace {

BinaryOp ArithmeticOp(unsigned char op) {
  return op == kTokPlus    ? BinaryOp::kAdd
         : op == kTokMinus ? BinaryOp::kSub
         : op == kTokMul   ? BinaryOp::kMul
         : op == kTokDiv   ? BinaryOp::kDiv
         : op == kTokPow   ? BinaryOp::kPow
         : op == kTokShl   ? BinaryOp::kShl
         : op == kTokShr   ? BinaryOp::kShr
         : op == kTokAnd   ? BinaryOp::kAnd
         : op == kTokOr    ? BinaryOp::kOr
                           : BinaryOp::kXor;
}

bool ComparisonHolds(unsigned char op, int c) {
  return op == kTokEq   ? c == 0
         : op == kTokNe ? c != 0
         : op == kTokGt ? c > 0
         : op == kTokLt ? c < 0
         : op == kTokGe ? c >= 0
                        : c <= 0;
}

void SetBoolean(Value& v, bool b) {
  v.kind = ValueKind::kBoolean;
  v.i = b ? 1 : 0;
  v.f = 0;
  v.s.clear();
}

}  // namespace

bool TPasCalc::CombineNumbers(unsigned char op, Value& left, const Value& right) {
  if (left.kind == ValueKind::kInteger && right.kind == ValueKind::kInteger) {
    const int64_t x = left.i, y = right.i;
    int64_t r;
    switch (op) {
      case kTokPlus:
        r = x + y;
        break;
      case kTokMinus:
        r = x - y;
        break;
      case kTokMul:
        r = x * y;
        break;
      default:
        if (!IsComparison(op)) return false;
        SetBoolean(left, ComparisonHolds(op, x < y ? -1 : x > y ? 1 : 0));
        return true;
    }
    left.kind = r >= INT32_MIN && r <= INT32_MAX ? ValueKind::kInteger : ValueKind::kInt64;
    left.i = r;
    left.f = 0;
    return true;
  }
  if (IsComparison(op)) {
    int c;
    if (!CompareFloats(left, right, c)) return false;
    SetBoolean(left, ComparisonHolds(op, c));
    return true;
  }
  return CombineFloatsInPlace(ArithmeticOp(op), left, right);
}

void TPasCalc::Combine(unsigned char op, Value& left, Value right) {
  if (CombineNumbers(op, left, right)) return;
  ApplyLanguageText(left);
  ApplyLanguageText(right);
  bool ok;
  if (IsComparison(op)) {
    int c = 0;
    ok = CompareValues(left, right, c);
    if (ok) left = Value::Boolean(ComparisonHolds(op, c));
  } else {
    Value result;
    ok = ApplyBinary(ArithmeticOp(op), left, right, result);
    if (ok) left = std::move(result);
  }
  if (!ok) SetError(std::string("Invalid operand types for \"") + KeywordText(op) + "\"", expr_, 5);
}

bool TPasCalc::ReadArguments(std::string_view text, size_t& pos,
                             std::vector<std::string_view>& args) {
  // `pos` is just after the "(".
  size_t start = pos;
  int depth = 1;
  while (true) {
    Token t = ReadToken(text, pos);
    if (t.code == kTokEnd) {
      SetError("Invalid function params: " + TokensAsText(text.substr(start)), expr_, 1);
      return false;
    }
    if (t.code == kTokLParen) ++depth;
    if (t.code == kTokRParen && --depth == 0) {
      SplitAtCommas(text.substr(start, t.start - start), false, args);
      return true;
    }
  }
}

bool TPasCalc::ReadIndexList(std::string_view text, size_t& pos, std::string& index,
                             std::string_view fragment) {
  Token open = ReadToken(text, pos);
  if (open.code != kTokLBracket) {
    SetError("[ expected", fragment, 22);
    return false;
  }
  size_t start = pos;
  int depth = 1;
  Token t;
  while (true) {
    t = ReadToken(text, pos);
    if (t.code == kTokEnd) {
      SetError("] expected", fragment, 21);
      return false;
    }
    if (t.code == kTokLBracket) ++depth;
    if (t.code == kTokRBracket && --depth == 0) break;
  }
  std::vector<std::string_view> parts;
  SplitAtCommas(text.substr(start, t.start - start), true, parts);
  if (parts.empty()) parts.push_back(std::string_view());
  index.clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    Value v;
    if (!Evaluate(parts[i], v)) {
      SetError("Error in expression: " + TokensAsText(parts[i]), fragment, 1);
      return false;
    }
    int32_t n;
    if (!ToInteger(v, n)) {
      SetError("Invalid index: " + TokensAsText(parts[i]), fragment, 5);
      return false;
    }
    if (i) index += ',';
    index += std::to_string(n);
  }
  return true;
}

bool TPasCalc::ReadIndexedName(std::string_view text, size_t& pos, std::string& i1, std::string& i2,
                               bool& has1, bool& has2, std::string_view fragment) {
  has1 = has2 = false;
  if (PeekCode(text, pos) != kTokLBracket) return true;
  if (!ReadIndexList(text, pos, i1, fragment)) return false;
  has1 = true;
  if (PeekCode(text, pos) != kTokLBracket) return true;
  if (!ReadIndexList(text, pos, i2, fragment)) return false;
  has2 = true;
  return true;
}

bool TPasCalc::HasArrayNamed(const std::string& name) const {
  return vars_.HasArray(name);
}

void TPasCalc::ParseName(Value& out) {
  std::string name(tok_.text);
  size_t name_end = expr_pos_;
  NextToken();
  bool is_proc = procs_.IndexOf(name) >= 0;
  if (tok_.code == kTokLParen || is_proc || funcs_.IndexOf(name) >= 0) {
    std::vector<std::string_view> views;
    if (tok_.code == kTokLParen) {
      if (!ReadArguments(expr_, expr_pos_, views)) return;
      NextToken();
    }
    if (!is_proc && funcs_.IndexOf(name) < 0) {
      SetError("Unknown function: " + name, expr_, 8);
      return;
    }
    std::vector<CallArg> args(views.size());
    for (size_t i = 0; i < views.size(); ++i) args[i].view = views[i];
    CallFunction(name, args, out);
    return;
  }
  std::string i1, i2;
  bool has1, has2;
  size_t pos = name_end;
  if (!ReadIndexedName(expr_, pos, i1, i2, has1, has2, expr_)) return;
  if (has1) {
    expr_pos_ = pos;
    NextToken();
  }
  VarSite site;
  ReadNamedValue(name, site, i1, i2, has1, has2, out);
}

void TPasCalc::ReadNamedValue(const std::string& base, VarSite& site, std::string& i1,
                              std::string& i2, bool has1, bool has2, Value& out) {
  const bool exists = vars_.IndexAt(base, site) >= 0;
  if (has1 && !has2 && exists) {
    i2 = i1;
    has2 = true;
    has1 = false;
  }
  std::string element;
  const std::string* name = &base;
  if (has1) {
    if (exists) {
      SetError("Variable with same name exist : " + base, expr_, 24);
      return;
    }
    element.reserve(base.size() + i1.size() + 2);
    element.append(base).append(1, '[').append(i1).append(1, ']');
    name = &element;
  } else if (vars_.HasArrayAt(base, site)) {
    SetError("Array with same name exist : " + base, expr_, 24);
    return;
  }
  const Value* value = has1     ? vars_.FindValue(element)
                       : exists ? &std::as_const(vars_).At(site.index).value
                                : nullptr;
  TVar fetched;
  if (!value) {
    if (!vars_.Fetch(*name, fetched)) {
      SetError("Variable not found: " + *name, expr_, 3);
      return;
    }
    value = &fetched.value;
  }
  if (!has2) {
    out = *value;
    return;
  }
  if (!value->IsString()) {
    SetError("Invalid variable type: " + *name, expr_, 5);
    return;
  }
  size_t at;
  int code;
  std::string message;
  if (!StringIndexPosition(i2, value->s.size(), at, code, message)) {
    SetError(message, expr_, code);
    return;
  }
  out = Value::String(std::string(1, value->s[at - 1]));
}

}  // namespace oxa
