/*
 * Answers metric queries from a table of fixed pixel sizes, scaled by the screen's pixels per
 * inch. The size of the screen itself comes from the screen object and skips the scaling.
 */
#include "platform/vcl/desktop/SystemMetrics.h"

#include "platform/vcl/classes/Geometry.h"
#include "platform/vcl/forms/TScreen.h"

namespace vcl {

int GetSystemMetrics(int index) {
  int value = 0;
  switch (index) {
    // Returned at once, since the table's scaling applies to sizes given for 96 pixels per inch.
    case SM_CXSCREEN: return Screen().Width();
    case SM_CYSCREEN: return Screen().Height();
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: case SM_CYVTHUMB:
    case SM_CXHTHUMB: value = 17; break;
    case SM_CYCAPTION: value = 23; break;
    case SM_CXBORDER: case SM_CYBORDER: case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: value = 1; break;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: value = 3; break;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: value = 32; break;
    case SM_CYMENU: value = 20; break;
    case SM_CXMIN: value = 136; break;
    case SM_CYMIN: value = 39; break;
    case SM_CXSIZE: case SM_CYSIZE: value = 36; break;
    case SM_CXFRAME: case SM_CYFRAME: value = 4; break;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: value = 4; break;
    case SM_CXEDGE: case SM_CYEDGE: value = 2; break;
    case SM_CXSMICON: case SM_CYSMICON: value = 16; break;
    case SM_CYSMCAPTION: value = 22; break;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: value = 15; break;
    case SM_CXDRAG: case SM_CYDRAG: value = 4; break;
    default: return 0;
  }
  // Table values are for 96 pixels per inch, so a small icon of 16 becomes 16 * 144 / 96 = 24 at
  // 144.
  return MulDiv(value, Screen().PixelsPerInch(), 96);
}

}  // namespace vcl
