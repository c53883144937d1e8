/*
 * Supplies the table of cursor numbers and names, and passes a cursor choice through a shared
 * pointer: whoever wants an answer points it at a variable, and SetCursor writes there.
 */
#include "platform/vcl/controls/input/Cursors.h"

#include <array>

namespace vcl {

TIdentMap CursorIdents() {
  static constexpr std::array<TIdentMapEntry, 22> kCursors = {{
      {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
      {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
      {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
      {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
      {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
      {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
      {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
      {crSizeAll, "crSizeAll"},
  }};
  return kCursors;
}

void SetCursor(TCursor cursor) {
  if (TCursor* choice = detail::CursorChoice()) *choice = cursor;
}

// Returned by reference so that a caller can set and clear the pointer itself.
TCursor*& detail::CursorChoice() {
  static TCursor* choice = nullptr;
  return choice;
}

}  // namespace vcl
