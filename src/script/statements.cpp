// Running prepared text: statement sequences, assignments, blocks and jumps.
#include "script/node_reader.h"
#include "script/pas_calc.h"
#include "script/statement_reader.h"
#include "script/string_index.h"

namespace oxa {

namespace {

// Start offset of the statement labelled `label` in a sequence, or npos.
size_t FindLabel(std::string_view text, const std::string& label) {
  size_t pos = 0;
  while (true) {
    size_t before = pos;
    std::string_view stmt, found;
    StatementError err;
    if (!ReadStatement(text, pos, stmt, false, err) || stmt.empty()) return std::string_view::npos;
    SplitLabel(stmt, found);
    if (!found.empty() && found == label) return before;
  }
}

}  // namespace

bool TPasCalc::Run(const std::string& prepared) {
  ResetRunState();
  procs_.Clear();
  steps_ = 0;
  // Held for the whole run: the running hook may replace the very text it runs, and a
  // nested run may push the entry out of the cache.
  std::shared_ptr<ScriptProgram> program = programs_.Get(prepared);
  size_t main_start = program->main_start;
  if (program->declared) {
    procs_ = program->procs;
  } else {
    main_start = InstallDeclarations(program->text);
    if (error_code_ == 0) {
      program->declared = true;
      program->main_start = main_start;
      program->procs = procs_;
    }
  }
  if (error_code_ == 0) {
    if (walker_) {
      RunSequence(std::string_view(program->text).substr(main_start));
    } else {
      if (!program->main)
        program->main = ReadSequenceNodes(std::string_view(program->text).substr(main_start));
      RunNodes(*program->main);
    }
  }
  // The last statement may have gone past the budget with no step after it.
  if (error_code_ == 0 && vars_.Bytes() > variable_budget_) VariablesTooLarge(std::string_view());
  if (jump_ == kTokExit) jump_ = 0;
  return error_code_ == 0;
}

void TPasCalc::RunSequence(std::string_view text) {
  NestingGuard guard(*this, text);
  if (!guard.ok()) return;
  ++block_depth_;
  size_t pos = 0;
  while (error_code_ == 0) {
    std::string_view stmt, label;
    StatementError err;
    if (!ReadStatement(text, pos, stmt, false, err)) {
      SetError(err.message, stmt, err.code);
      break;
    }
    if (stmt.empty() || !CountStep(stmt)) break;
    RunStatement(SplitLabel(stmt, label));
    if (error_code_ || jump_ == 0) continue;
    if (block_depth_ == 0 && (jump_ == kTokBreak || jump_ == kTokContinue)) {
      SetError(jump_ == kTokBreak ? "BREAK outside loop" : "CONTINUE outside loop", stmt, 15);
      break;
    }
    if (jump_ != kTokGoto) break;
    size_t target = FindLabel(text, goto_label_);
    if (target == std::string_view::npos) break;
    jump_ = 0;
    pos = target;
  }
  --block_depth_;
  if (block_depth_ < 0 && jump_ == kTokGoto)
    SetError("Label " + goto_label_ + " not exist or unreacheble", text, 18);
}

void TPasCalc::RunStatement(std::string_view stmt) {
  size_t pos = 0;
  Token first = ReadToken(stmt, pos);
  switch (first.code) {
    case kTokName:
      RunAssignment(stmt);
      return;
    case kTokBegin:
      RunCompound(stmt, pos);
      return;
    case kTokIf:
      RunIf(stmt, pos);
      return;
    case kTokFor:
      RunFor(stmt, pos);
      return;
    case kTokWhile:
      RunWhile(stmt, pos);
      return;
    case kTokRepeat:
      RunRepeat(stmt, pos);
      return;
    case kTokCase:
      RunCase(stmt, pos);
      return;
    case kTokGoto:
      RunGoto(stmt, pos);
      return;
    case kTokBreak:
    case kTokContinue:
    case kTokExit:
      if (ReadToken(stmt, pos).code != kTokEnd) {
        SetError(std::string("Invalid ") + KeywordText(first.code) + " operator", stmt, 1);
        return;
      }
      jump_ = first.code;
      return;
    case kTokEndKw:
      SetError("Too many END", stmt, 11);
      return;
    case kTokElse:
      SetError("ELSE without IF", stmt, 9);
      return;
    default:
      SetError("Invalid operator: " + std::string(first.text), stmt, 9);
  }
}

void TPasCalc::RunAssignment(std::string_view stmt) {
  size_t pos = 0;
  std::string name(ReadToken(stmt, pos).text);
  std::string i1, i2;
  bool has1, has2;
  if (!ReadIndexedName(stmt, pos, i1, i2, has1, has2, stmt)) return;
  Token op = ReadToken(stmt, pos);
  if (op.code != kTokAssign && op.code != kTokLParen && op.code != kTokLBracket &&
      op.code != kTokEnd) {
    SetError("Found " + std::string(op.text) + ", expected :=, (, [ or ;", stmt, 1);
    return;
  }
  Value value;
  if (op.code != kTokAssign) {
    if (!Evaluate(stmt, value)) SetError("Error in expression", stmt, 1);
    return;
  }
  if (!Evaluate(stmt.substr(pos), value)) {
    SetError("Error in expression", stmt, 1);
    return;
  }
  VarSite site;
  AssignNamed(name, site, IsValidVariableName(name), i1, i2, has1, has2, std::move(value), stmt);
}

void TPasCalc::AssignNamed(const std::string& base, VarSite& site, bool valid_name, std::string& i1,
                           std::string& i2, bool has1, bool has2, Value value,
                           std::string_view stmt) {
  const bool exists = vars_.IndexAt(base, site) >= 0;
  if (has1 && !has2 && exists) {
    i2 = i1;
    has2 = true;
    has1 = false;
  }
  if (!valid_name) {
    SetError("Invalid variable name: " + base, stmt, 4);
    return;
  }
  std::string element;
  const std::string* target = &base;
  if (has1) {
    if (exists) {
      SetError("Variable with same name exist : " + base, stmt, 24);
      return;
    }
    element = base + "[" + i1 + "]";
    target = &element;
  } else if (vars_.HasArrayAt(base, site)) {
    SetError("Array with same name exist : " + base, stmt, 24);
    return;
  }
  if (!has2) {
    if (!has1 && exists) {
      vars_.SetValue(site.index, std::move(value));
      return;
    }
    const bool stored = has1 ? StoreVariable({*target, std::move(value)})
                             : vars_.StoreMissing({*target, std::move(value)}, valid_name);
    if (!stored) SetError("Invalid variable name: " + *target, stmt, 4);
    return;
  }
  TVar current;
  if (!vars_.Fetch(*target, current)) {
    SetError("Variable not found :" + base, stmt, 3);
    return;
  }
  if (!current.value.IsString()) {
    SetError("Invalid variable type: " + base, stmt, 5);
    return;
  }
  size_t at;
  int code;
  std::string message;
  if (!StringIndexPosition(i2, current.value.s.size(), at, code, message)) {
    SetError(message, stmt, code);
    return;
  }
  std::string ch = ToText(value);
  if (ch.size() != 1) {
    SetError("Character expected: '" + ch + "'", stmt, 20);
    return;
  }
  current.value.s[at - 1] = ch[0];
  StoreVariable({*target, std::move(current.value)});
}

void TPasCalc::RunCompound(std::string_view stmt, size_t after_begin) {
  std::string_view inner = stmt.substr(after_begin);
  const Token last = LastToken(inner);
  if (last.code != kTokEndKw) {
    SetError("END expected", stmt, 10);
    return;
  }
  RunSequence(inner.substr(0, last.start));
}

void TPasCalc::RunGoto(std::string_view stmt, size_t after_goto) {
  size_t pos = after_goto;
  Token label = ReadToken(stmt, pos);
  bool valid = (label.code == kTokName || label.code == kTokConst) && !label.text.empty();
  for (char c : label.text)
    if (!IsNameChar(static_cast<unsigned char>(c))) valid = false;
  if (!valid) {
    SetError("Invalid label in GOTO", stmt, 1);
    return;
  }
  if (ReadToken(stmt, pos).code != kTokEnd) {
    SetError("Error in GOTO statement", stmt, 1);
    return;
  }
  goto_label_ = std::string(label.text);
  jump_ = kTokGoto;
}

}  // namespace oxa
