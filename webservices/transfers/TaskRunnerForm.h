#pragma once
// The modal progress dialog of a worker: an overall bar, a task bar with two lines of text, and Cancel.
// The dialog owns the workers it runs: when it goes it detaches them, lets them finish (handling the
// main thread's calls meanwhile, as a worker may wait in one) and joins them.
#include <memory>
#include <string>
#include <vector>

#include "controls/basic/panels/XPPanels.h"
#include "controls/basic/simple/WinXPButtons.h"
#include "controls/basic/simple/XPLabels.h"
#include "controls/basic/simple/XPProgress.h"
#include "theming/forms/ServerDialog.h"
#include "webservices/transfers/TaskThread.h"

namespace ws {

class TTaskRunnerBaseForm : public theming::TServerDialog {
  VCL_CLASS(TTaskRunnerBaseForm, theming::TServerDialog)

  // Main thread only: elsewhere raises EThread "Task Runner Base Form creation called from thread $<id>,
  // which is NOT the main thread."
  explicit TTaskRunnerBaseForm(std::string_view ATitle);
  ~TTaskRunnerBaseForm() override;

  // Takes the worker, points its events at the dialog and starts it.
  void RunThread(std::unique_ptr<TAbstractTaskThread> Thread);
  void SetOverallMax(int Value);
  void SetOverallProgress(int Value, std::string_view Text);
  void SetCurrentTaskText(std::string_view Text);
  void SetTaskProgressText(std::string_view Text);
  bool Success() const { return FSuccess; }
  const std::string& ErrorMessage() const { return FMessage; }

  bool ApplyThemeOnCreate() override;
  vcl::TWinControl* GetButtonsPanel() override { return &Panel_Bottom; }

  xp::TXPExtPanel BgPanel;
  xp::TXPLabel Label_OverallProgress;
  xp::TXPProgressBar Progress_Overall;
  xp::TXPLabel Label_CurrentTask;
  xp::TXPProgressBar Progress_Task;
  xp::TXPLabel Label_TaskProgress;
  xp::TXPExtPanel Panel_Bottom;
  xp::TXPBitBtn Button_Cancel;

 protected:
  virtual void TaskBegin(TAbstractTaskThread* Sender, std::int64_t Count);
  virtual void TaskProgress(TAbstractTaskThread* Sender, std::int64_t Count);
  virtual void TaskDone(TAbstractTaskThread* Sender, bool Success, const std::string& Message) = 0;
  virtual void CancelTask();
  virtual std::string GetCancelMessage() { return "Cancelled."; }
  void Button_CancelClick();
  void DoClose(vcl::TCloseAction& action) override;
  // The worker now running; cleared when it reports its end.
  TAbstractTaskThread* FThread = nullptr;
  bool FSuccess = false;
  std::string FMessage;

 private:
  void DetachThread(TAbstractTaskThread& thread);
  std::vector<std::unique_ptr<TAbstractTaskThread>> FWorkers;
  // How many halvings bring the task's total into the bar's 32-bit range.
  int FTaskBarShift = 0;
};

}  // namespace ws
