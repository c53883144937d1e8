#pragma once
// The class library's modal results: what a modal form or message dialog returns. 0 keeps a form open;
// the others close it, most after the button pressed. Plain numbers, so that the runtime's message boxes
// and the forms of platform/vcl share them without the runtime linking the user interface.
namespace win {

inline namespace modal_results {

using TModalResult = int;

inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;
inline constexpr TModalResult mrClose = 11;

}  // namespace modal_results

}  // namespace win
