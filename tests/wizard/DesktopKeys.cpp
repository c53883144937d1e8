/*
 * Asks the X server about windows and sends it key presses, as a client separate from the program
 * under test. Each call opens its own connection and closes it again, so nothing is kept between
 * calls. Without a display the queries answer 0, false or an empty string, while PressOnDesktop
 * fails the test.
 */
#include "tests/wizard/DesktopKeys.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/support/XProperties.h"

namespace quenor::wizard::test {

namespace {

// A connection of its own, closed only after a round trip: the server drops what a client sent but had not
// yet processed when the client hangs up.
class DesktopConnection {
 public:
  // With no name given, xcb takes the display from DISPLAY. It returns a connection object even on
  // failure, so success is asked through Open, and the object must be disconnected either way.
  DesktopConnection() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~DesktopConnection() {
    // Waiting for any reply flushes the requests and proves the server has handled those before
    // it; the answer itself is thrown away.
    if (!xcb_connection_has_error(connection_))
      std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    xcb_disconnect(connection_);
  }
  DesktopConnection(const DesktopConnection&) = delete;
  DesktopConnection& operator=(const DesktopConnection&) = delete;

  bool Open() const { return !xcb_connection_has_error(connection_); }
  xcb_connection_t* operator*() const { return connection_; }
  // The root of the first screen. Needs an open connection.
  xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

  // The key code that gives the keysym unshifted, or 0.
  xcb_keycode_t KeyCode(uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    // With key codes 8 to 255 this is 248, which still fits the request's 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    xcb_keycode_t found = 0;
    if (map) {
      // The table holds keysyms_per_keycode entries for each key, the unshifted one first. With 7
      // per key and codes from 8, entry 210 is the unshifted keysym of code 38.
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
      for (int code = 0; code < count && !found; ++code)
        if (syms[code * map->keysyms_per_keycode] == keysym) found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
    }
    std::free(map);
    return found;
  }

 private:
  xcb_connection_t* connection_;
};

// Whether the window's property of atoms names the atom.
bool DesktopWindowLists(uint32_t Window, const char* Property, const char* Atom) {
  DesktopConnection desktop;
  if (!desktop.Open()) return false;
  // The property holds atom numbers, not names, so both names are turned into atoms on the same
  // server before comparing.
  const std::vector<uint32_t> atoms =
      quenor::test::WindowProperty32(*desktop, Window, quenor::test::InternAtom(*desktop, Property));
  return std::find(atoms.begin(), atoms.end(), quenor::test::InternAtom(*desktop, Atom)) != atoms.end();
}

}  // namespace

uint32_t DesktopActiveWindow() {
  DesktopConnection desktop;
  if (!desktop.Open()) return 0;
  const std::vector<uint32_t> active =
      quenor::test::WindowProperty32(*desktop, desktop.Root(), quenor::test::InternAtom(*desktop, "_NET_ACTIVE_WINDOW"));
  return active.empty() ? 0 : active.front();
}

std::string DesktopWindowTitle(uint32_t Window) {
  DesktopConnection desktop;
  if (!desktop.Open()) return {};
  const std::string title =
      quenor::test::WindowPropertyText(*desktop, Window, quenor::test::InternAtom(*desktop, "_NET_WM_NAME"));
  return title.empty() ? quenor::test::WindowPropertyText(*desktop, Window, XCB_ATOM_WM_NAME) : title;
}

uint32_t DesktopTransientFor(uint32_t Window) {
  DesktopConnection desktop;
  if (!desktop.Open()) return 0;
  const std::vector<uint32_t> owner = quenor::test::WindowProperty32(*desktop, Window, XCB_ATOM_WM_TRANSIENT_FOR);
  return owner.empty() ? 0 : owner.front();
}

// A window may list several types; one match is enough.
bool DesktopWindowHasType(uint32_t Window, const char* Type) {
  return DesktopWindowLists(Window, "_NET_WM_WINDOW_TYPE", Type);
}

bool DesktopWindowHasState(uint32_t Window, const char* State) {
  return DesktopWindowLists(Window, "_NET_WM_STATE", State);
}

void PressOnDesktop(std::initializer_list<uint32_t> Keysyms) {
  DesktopConnection desktop;
  ASSERT_TRUE(desktop.Open()) << "no display";
  std::vector<xcb_keycode_t> codes;
  // All key codes are looked up before the first press, so a missing key ends the function with no
  // key left held down.
  for (uint32_t keysym : Keysyms) {
    codes.push_back(desktop.KeyCode(keysym));
    ASSERT_NE(codes.back(), 0) << "the keyboard has no key for keysym " << std::hex << keysym;
  }
  // For Alt and F4 the server gets Alt down, F4 down, F4 up, Alt up. These requests may still be
  // buffered when the loops end; the connection's destructor sends them and waits.
  for (xcb_keycode_t code : codes)
    xcb_test_fake_input(*desktop, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code)
    xcb_test_fake_input(*desktop, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

}  // namespace quenor::wizard::test
