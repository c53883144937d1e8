/*
 * Gives tree list tests a form with a themed list in a fixed font and four columns of 60, and the
 * means to fill, select and type in it. SetUp builds on the offscreen form and runs the
 * containers' start-up before the list gets its columns. Tests add rows, show the form and then
 * send keys, which go to the form's window and from there to the focused control, so the focus
 * must be set first.
 */
#pragma once
// A themed tree list of four columns on an offscreen form, with scripted mouse and keys.
#include <QCoreApplication>
#include <QKeyEvent>

#include <string>

#include "controls/containers/ContainersStartup.h"
#include "controls/containers/tree/XPTreeList.h"
#include "platform/vcl/forms/WindowHost.h"
#include "tests/controls/basic/OffscreenFormTest.h"

namespace xp::test {

class TreeListTest : public OffscreenFormTest {
 protected:
  void SetUp() override {
    OffscreenFormTest::SetUp();
    InitializeContainers();
    form.SetBounds(40, 40, 320, 260);
    list.SetParentFont(false);
    list.Font().SetName("DejaVu Sans");
    list.Font().SetHeight(-12);
    list.SetBounds(0, 0, 300, 200);
    list.SetParent(&form);
    for (const char* caption : {"A", "B", "C", "D"}) {
      vcl::TdxTreeListColumn* column = list.CreateColumn();
      column->SetCaption(caption);
      column->SetWidth(60);
    }
  }
  void TearDown() override {
    // The hook is global, so a test's own answer to a confirmation must not last into the next
    // test.
    TreeListConfirmHook = nullptr;
    OffscreenFormTest::TearDown();
  }

  // Rows "r<i>c<j>" at the top level.
  void AddRows(int count) {
    for (int i = 0; i < count; ++i) {
      vcl::TdxTreeListNode* node = list.Add();
      for (int j = 0; j < 4; ++j) node->SetStrings(j, "r" + std::to_string(i) + "c" + std::to_string(j));
    }
  }
  vcl::TPoint CellCentre(int row, int column) {
    vcl::TRect r = list.CellRect(list.Items(row), column);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Selects rows first..last and visible columns c1..c2 as a sweep would.
  void SelectRange(int first, int last, int c1, int c2) {
    // Earlier selections would otherwise stay, since the loop only adds rows. Both ends of the
    // rows and of the columns are included.
    list.ClearSelection();
    for (int i = first; i <= last; ++i) list.Items(i)->SetSelected(true);
    list.ColumnSelectionFirst = c1;
    list.ColumnSelectionLast = c2;
  }
  // Dereferences the form's window without a check, so the form must have one by then.
  QWindow& Window() { return *vcl::detail::WindowOf(form); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    // sendEvent handles the event before it returns, so the events can live on the stack and a
    // test can check the result at once.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&Window(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&Window(), &release);
  }

  TXPTreeList list;
};

}  // namespace xp::test
