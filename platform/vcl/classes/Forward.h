#pragma once
// The class library's classes, declared for headers that only pass them around.
namespace vcl {

class TObject;
class TMetaClass;
class TPersistent;
class TComponent;
class TControl;
class TWinControl;
class TGraphicControl;
class TCustomControl;
class TCustomForm;
class TForm;
class TCustomFrame;
class TFrame;
class TApplication;
class TScreen;
class TTimer;
class TFont;
class TMargins;
class TPadding;
class TSizeConstraints;
struct TMessage;
struct TPoint;
struct TSize;
struct TRect;

}  // namespace vcl

namespace win {
class TStrings;
class TStringList;
}  // namespace win
