#pragma once
// Small controls for the class library's tests: a panel and a label that publish what a form file sets,
// an edit with a string list, and a fixture that gives the tests the main thread's event loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/core/text/TStringList.h"
#include "platform/vcl/controls/TCustomControl.h"
#include "platform/vcl/controls/TGraphicControl.h"

namespace vcl::test {

class TTestPanel : public TCustomControl {
  VCL_CLASS(TTestPanel, TCustomControl)
};

// Auto-sizes to 8 pixels per character of its caption and 16 pixels of height.
class TTestLabel : public TGraphicControl {
  VCL_CLASS(TTestLabel, TGraphicControl)

  bool CanAutoSize(int& width, int& height) override;

 private:
  void CMTextChanged(TMessage& message);
};

class TTestEdit : public TCustomControl {
  VCL_CLASS(TTestEdit, TCustomControl)

  win::TStringList& Lines() { return lines_; }
  double Ratio() const { return ratio_; }
  void SetRatio(double ratio) { ratio_ = ratio; }

 private:
  win::TStringList lines_;
  double ratio_ = 0;
};

class VclTest : public ::testing::Test {
 protected:
  void SetUp() override { app::EventLoop::Create(); }
};

}  // namespace vcl::test
