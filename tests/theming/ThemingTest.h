#pragma once
// The theming tests' fixture: a fresh machine root with the program standing in "C:\Quenor\Bin", so the
// theme part files live in "C:\Quenor\Bin\System\Themes", a screen density the test chooses, and a host
// with a test theme when the test binds one.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "platform/vcl/graphics/Colors.h"
#include "tests/support/FakeHost.h"
#include "tests/support/MachineRootTest.h"

namespace vcl {
class TBitmap;
}

namespace theming::test {

class ThemingTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void SetScreenPpi(int ppi);
  // Binds a host whose current theme is the test file.
  quenor::test::FakeUITheme& BindHost(std::string_view themeFile = "dark.theme");
  quenor::test::FakeHost& TestHost() { return *host_; }
  static constexpr std::string_view kThemes = "C:\\Quenor\\Bin\\System\\Themes";

 private:
  std::unique_ptr<quenor::test::FakeHost> host_;
};

// The straight (unpremultiplied) ARGB of a 32-bit bitmap's pixel.
std::uint32_t PixelArgb(vcl::TBitmap& bitmap, int x, int y);
std::uint8_t Alpha(vcl::TBitmap& bitmap, int x, int y);

}  // namespace theming::test
