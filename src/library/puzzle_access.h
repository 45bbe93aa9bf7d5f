// How the progress and puzzle routines read and write elements: through
// the same named values and dotted paths scripts use, so that variables,
// published properties and their setters behave exactly as for a script.
#pragma once

#include <string>

#include "script/value.h"

namespace oxa {

class TOxaElement;

// The named value, Empty when the element does not know the name.
Value NamedValue(TOxaElement& e, const std::string& upper_name);
// The named value converted to an integer; 0 for Empty or anything that
// does not convert.
int NamedInt(TOxaElement& e, const std::string& upper_name);
// The element a named value refers to; null when it denotes none.
TOxaElement* NamedElement(TOxaElement& e, const std::string& upper_name);
// Writes a named value; unknown names are ignored.
void SetNamed(TOxaElement& e, const std::string& upper_name, const Value& v);
void SetNamedInt(TOxaElement& e, const std::string& upper_name, int v);

// Dotted paths from a start element ("." steps to the parent). A path that
// cannot be walked reads as Empty.
Value PathValue(TOxaElement& start, const std::string& path);
int PathInt(TOxaElement& start, const std::string& path);
TOxaElement* PathElement(TOxaElement& start, const std::string& path);
void WritePathValue(TOxaElement& start, const std::string& path, const Value& v);

// A value that "equals 0" for the scripts: Empty, a zero number, false, or
// a reference to no element of the game of `in`. Texts compare as the script
// comparison does.
bool IsZero(const Value& v, const TOxaElement& in);
// True when the value compares equal to the number as in a script.
bool EqualsNumber(const Value& v, int n);
// Converted to an integer as scripts do; 0 when it does not convert.
int IntegerOf(const Value& v);

// Alpha of an element's colour, 0 to 255 ("HXTRANS"), 255 for elements
// without one; writes wrap modulo 256.
int Alpha(TOxaElement& e);
void SetAlpha(TOxaElement& e, int alpha);

// A draw from the element's game's generator as the script function Random makes it; 0
// for an element outside any tree.
int RandomDraw(const TOxaElement& e, int range);

}  // namespace oxa
