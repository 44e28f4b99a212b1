// Operand and tag text of controller programs: tokens and operands around a caret, tag names
// with subscripts and members, named instruction parameters, radix numbers, and the older
// brace notation of instruction calls. Positions are 16-bit unit indexes.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

// Delimiter sets for tokens (see QvGetTokenDelimiters).
enum eTokenOptions : int {
    eTokenNameParts = 0,       // tokens stop at subscripts and members
    eTokenElementSeparators = 1,  // only subscripts and members separate
    eTokenWholeTag = 2,        // a tag with subscripts and members is one token
    eTokenArgument = 3,        // an argument of an instruction
    eTokenSubscripts = 4,      // tokens stop at subscripts but not at members
};

// The delimiter units of a set; empty for an unknown set.
CString QvGetTokenDelimiters(eTokenOptions option);

extern "C" {
// The end of the token around pos on one side: the index next to the first delimiter met,
// or the length (forward) / -1 (backward) when none; pos itself when negative or past the end.
int QvFindOneOf(int pos, const CString& text, BOOL forward, const CString& delimiters);
// Where the tag ends inside an operand; -1 when it runs to the end.
int QvFindTagTokenWithinOperand(CString& operand);
// TRUE when the text holds an operator unit and does not end with "]".
BOOL QvIsPossibleExpression(const CString& text);
// TRUE when the text is a decimal, real or radix-prefixed ("16#", "8#", "2#") number.
BOOL QvIsNumeric(const CString& text, BOOL allowUnderscore);
// The value of a decimal, "0x" or radix-prefixed number; 0xFFFFFFFF for an unknown radix.
DWORD QvGetDecimalValueFromString(const CString& text);
// Appends ".0" to a plain decimal integer and puts "0" before a leading ".".
void QvMakeFloatIfNeeded(CString& text);
// The value of octal digits; -1 when it does not fit a 32-bit signed integer.
int ConvertOctStringToDec(CString& text);
// Writes the value with thousands commas into buffer (room for 15 units) and returns it.
WCHAR* QvToStrWithCommas(int value, WCHAR* buffer);
// Instruction parentheses to the older brace notation, in place; the text's length.
int QvConvertNeutralTextStringToDunmoreString(CString& text);
// Braces of the older notation back to parentheses, in place.
void QvConvertNeutralTextStringFromDunmoreString(CString& text);
}

// The token around pos, trimmed; start and end receive its bounds (untouched when pos is
// outside the text or the text is empty).
CString QvGetToken(int pos, const CString& text, const CString& delimiters, int& start, int& end);
CString QvGetToken(int pos, const CString& text, const CString& delimiters);

// The tag operand around pos (with its subscripts); FALSE when pos is on a delimiter.
BOOL QvGetOneTagOperandFromText(const CString& text, int pos, CString& operand, eTokenOptions option);

// Splits a tag into its base name and its element part; TRUE when there is an element part.
// Without keepEmbedded an element part holding tag names in its subscripts is dropped.
BOOL QvSeperateElementsFromTag(const CString& text, BOOL keepEmbedded, CString& tag, CString& elements);
// TRUE when a subscript holds anything but digits, commas, blanks and points.
BOOL QvDoesArrayPossiblyContainEmbeddedTags(const CString& text);

// The value of a named parameter in "(Name:=value,...)" or "(Name=>value,...)". The matched
// assignment token is appended to name, as callers expect.
BOOL QvGetInstructionOperand(CString& instruction, CString& name, CString& value);

// The byte count of wordCount 32-bit words, with thousands commas.
void ConvertDWORDToBytes(DWORD wordCount, CString& text);

// Every unit equal to from becomes to.
void QvReplaceChar(WCHAR from, WCHAR to, CString& text);
