/*
 * Puts the process into a known state for a theming test and takes it back afterwards: program
 * path, screen density, layout generator and host. The density is kept in two places, the
 * runtime's routine and the screen object, and SetScreenPpi sets both so that they agree. The host
 * is made by the first BindHost and reused by later calls, so TestHost may be called only after
 * one. The pixel helpers read 32-bit rows directly, four bytes to a pixel in the order blue,
 * green, red, alpha.
 */
#include "tests/theming/ThemingTest.h"

#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "runtime/files/Images.h"
#include "runtime/files/ProductLayout.h"
#include "theming/generators/LayoutGenerator.h"

namespace theming::test {

void ThemingTest::SetUp() {
  MachineRootTest::SetUp();
  rt::SetModulePathForTesting("C:\\Quenor\\Bin\\Quenor.exe");
  SetScreenPpi(96);
  ResetCurrentLayoutGeneratorForTesting();
}

void ThemingTest::TearDown() {
  host_.reset();
  rt::ScreenPixelsPerInchProc = nullptr;
  vcl::Screen().SetPixelsPerInch(96);
  ResetCurrentLayoutGeneratorForTesting();
  MachineRootTest::TearDown();
}

void ThemingTest::SetScreenPpi(int ppi) {
  rt::ScreenPixelsPerInchProc = [ppi] { return ppi; };
  vcl::Screen().SetPixelsPerInch(ppi);
}

quenor::test::FakeUITheme& ThemingTest::BindHost(std::string_view themeFile) {
  if (!host_) host_ = std::make_unique<quenor::test::FakeHost>();
  return host_->UseTheme(themeFile);
}

std::uint32_t PixelArgb(vcl::TBitmap& bitmap, int x, int y) {
  auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y)) + 4 * x;
  std::uint32_t a = row[3];
  // Undoes the premultiplication with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
  // Alpha 0 gives 0 instead of a division by zero, and the result is capped at 255.
  auto straight = [&](std::uint8_t c) -> std::uint32_t { return a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
  return (a << 24) | (straight(row[2]) << 16) | (straight(row[1]) << 8) | straight(row[0]);
}

std::uint8_t Alpha(vcl::TBitmap& bitmap, int x, int y) {
  return static_cast<std::uint8_t*>(bitmap.ScanLine(y))[4 * x + 3];
}

}  // namespace theming::test
