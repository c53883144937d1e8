/*
 * Shows the work of worker threads in a modal dialog and keeps the workers alive until they have
 * ended. RunThread stores a worker, ties its three events to the bars and to the virtual
 * TaskBegin, TaskProgress and TaskDone, then starts it. FThread points at the worker in progress,
 * while FWorkers also keeps those already finished or cancelled. Cancelling only detaches and
 * flags a worker; the wait for its end is left to the destructor.
 */
#include "webservices/transfers/TaskRunnerForm.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/app/EventLoop.h"
#include "platform/vcl/classes/Exceptions.h"
#include "platform/vcl/classes/TClassBuilder.h"
#include "runtime/host/HostBinding.h"

namespace ws {

namespace {

void CheckMainThread() {
  if (app::EventLoop::IsMainThread()) return;
  char text[160];
  std::snprintf(text, sizeof text,
                "Task Runner Base Form creation called from thread $%lx, which is NOT the main thread.",
                static_cast<unsigned long>(gettid()));
  throw vcl::EThread(text);
}

// The bars' range is 32-bit: amounts of a larger total are halved until the total fits, so a download of
// several gigabytes moves the bar in proportion instead of wrapping round.
int BarShift(std::int64_t total) {
  // A total of 5,000,000,000 gives 2: one halving leaves 2,500,000,000, still above 2,147,483,647,
  // and two leave 1,250,000,000.
  int shift = 0;
  while ((total >> shift) > std::numeric_limits<std::int32_t>::max()) ++shift;
  return shift;
}

std::int32_t OnBar(std::int64_t amount, int shift) {
  // Total and amounts must use the same shift: with 2, an amount of 2,500,000,000 out of
  // 5,000,000,000 becomes 625,000,000 out of 1,250,000,000, half the bar. A negative amount
  // becomes 0.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(amount >> shift, 0, std::numeric_limits<std::int32_t>::max()));
}

void PlaceLabel(xp::TXPLabel& label, vcl::TWinControl& parent, int top, int height, std::string_view caption) {
  label.SetParent(&parent);
  label.SetAutoSize(false);
  label.SetBounds(8, top, 427, height);
  label.SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  label.SetCaption(caption);
}

void PlaceBar(xp::TXPProgressBar& bar, vcl::TWinControl& parent, int top) {
  bar.SetParent(&parent);
  bar.SetBounds(8, top, 427, 18);
  bar.SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight});
  bar.SetStep(0);
}

}  // namespace

VCL_DEFINE_CLASS(TTaskRunnerBaseForm) {}

TTaskRunnerBaseForm::TTaskRunnerBaseForm(std::string_view ATitle) {
  CheckMainThread();
  SetBorderStyle(vcl::bsDialog);
  SetBorderIcons({});
  SetCaption("Title");
  Font().SetName("Tahoma");
  Font().SetHeight(-11);
  SetClientWidth(444);
  SetClientHeight(161);
  Constraints().SetMinWidth(450);
  Constraints().SetMinHeight(190);

  Panel_Bottom.SetParent(this);
  Panel_Bottom.SetKind(xp::epkSimple);
  Panel_Bottom.SetHeight(34);
  Panel_Bottom.SetAlign(vcl::alBottom);
  Button_Cancel.SetParent(&Panel_Bottom);
  Button_Cancel.SetBounds(369, 8, 75, 25);
  Button_Cancel.SetAnchors({vcl::akTop, vcl::akRight});
  Button_Cancel.SetCaption("Cancel");
  Button_Cancel.SetCancel(true);
  Button_Cancel.OnClick = [this](vcl::TObject*) { Button_CancelClick(); };
  BgPanel.SetParent(this);
  BgPanel.SetKind(xp::epkSimple);
  BgPanel.SetAlign(vcl::alClient);
  PlaceLabel(Label_OverallProgress, BgPanel, 8, 24, "Overall Progress");
  PlaceBar(Progress_Overall, BgPanel, 28);
  PlaceLabel(Label_CurrentTask, BgPanel, 54, 13, "Current Task");
  PlaceBar(Progress_Task, BgPanel, 73);
  PlaceLabel(Label_TaskProgress, BgPanel, 101, 13, "Task Progress");
  FinishCreate();

  // Replaces the captions set before FinishCreate, so the dialog opens with the caller's title and
  // empty lines.
  SetCaption(ATitle);
  Progress_Task.SetPosition(0);
  Label_OverallProgress.SetCaption("");
  Label_CurrentTask.SetCaption("");
  Label_TaskProgress.SetCaption("");
}

TTaskRunnerBaseForm::~TTaskRunnerBaseForm() {
  for (auto& worker : FWorkers) {
    // The derived part of the form is already destroyed here and TaskDone is pure in this class,
    // so a late report must find no handler.
    DetachThread(*worker);
    worker->Cancel();
  }
  // A worker may be waiting for the main thread in one of its reports.
  app::EventLoop::RunUntil([this] {
    // A worker never started has no end to wait for. Finished is set after the last report, so the
    // joins below do not wait on a worker that still needs the main thread.
    for (auto& worker : FWorkers)
      if (worker->Started() && !worker->Finished()) return false;
    return true;
  });
  for (auto& worker : FWorkers) worker->WaitFor();
}

bool TTaskRunnerBaseForm::ApplyThemeOnCreate() { return rt::GetInternalOptionBoolean("ThemedDialogs", false); }

void TTaskRunnerBaseForm::RunThread(std::unique_ptr<TAbstractTaskThread> Thread) {
  TAbstractTaskThread& thread = *Thread;
  FWorkers.push_back(std::move(Thread));
  FThread = &thread;
  // The events are set before Start, so that the worker's first report already finds them.
  thread.OnTaskBegin = [this](TAbstractTaskThread* sender, std::int64_t count) {
    FTaskBarShift = BarShift(count);
    Progress_Task.SetMin(0);
    Progress_Task.SetMax(OnBar(count, FTaskBarShift));
    Progress_Task.SetPosition(0);
    TaskBegin(sender, count);
    Repaint();
  };
  thread.OnTaskProgress = [this](TAbstractTaskThread* sender, std::int64_t count) {
    Progress_Task.SetPosition(OnBar(count, FTaskBarShift));
    TaskProgress(sender, count);
    Repaint();
  };
  thread.OnTaskDone = [this](TAbstractTaskThread* sender, bool success, const std::string& message) {
    // Cleared before TaskDone, which may call RunThread for the next worker and so set FThread
    // again.
    if (FThread == sender) FThread = nullptr;
    TaskDone(sender, success, message);
    Repaint();
  };
  thread.Start();
}

void TTaskRunnerBaseForm::SetOverallMax(int Value) {
  Progress_Overall.SetMin(0);
  Progress_Overall.SetMax(Value);
  Progress_Overall.SetPosition(0);
}

void TTaskRunnerBaseForm::SetOverallProgress(int Value, std::string_view Text) {
  Progress_Overall.SetPosition(Value);
  Label_OverallProgress.SetCaption(Text);
  // Cancel stays enabled at 2 of 3 and is disabled at 3 of 3. SetOverallMax has to come first,
  // since the bar's maximum is what is compared.
  Button_Cancel.SetEnabled(Value < Progress_Overall.Max());
}

void TTaskRunnerBaseForm::SetCurrentTaskText(std::string_view Text) { Label_CurrentTask.SetCaption(Text); }
void TTaskRunnerBaseForm::SetTaskProgressText(std::string_view Text) { Label_TaskProgress.SetCaption(Text); }

void TTaskRunnerBaseForm::TaskBegin(TAbstractTaskThread* Sender, std::int64_t) {
  if (Sender) {
    Label_CurrentTask.SetCaption(Sender->GetTaskDesc());
    Label_TaskProgress.SetCaption(Sender->GetTaskProgressText());
  } else {
    Label_CurrentTask.SetCaption("");
  }
}

void TTaskRunnerBaseForm::TaskProgress(TAbstractTaskThread* Sender, std::int64_t) {
  Label_TaskProgress.SetCaption(Sender ? Sender->GetTaskProgressText() : "");
}

void TTaskRunnerBaseForm::DetachThread(TAbstractTaskThread& thread) {
  thread.OnTaskBegin = nullptr;
  thread.OnTaskProgress = nullptr;
  thread.OnTaskDone = nullptr;
}

void TTaskRunnerBaseForm::CancelTask() {
  if (!FThread) return;
  // Detached first, so the end of the cancelled worker does not reach TaskDone as a failure.
  // FWorkers still owns it.
  DetachThread(*FThread);
  FThread->Cancel();
  FThread = nullptr;
}

void TTaskRunnerBaseForm::Button_CancelClick() {
  CancelTask();
  FMessage = GetCancelMessage();
  SetModalResult(vcl::mrCancel);
}

void TTaskRunnerBaseForm::DoClose(vcl::TCloseAction& action) {
  // Closing the dialog with neither success nor a message counts as a cancel; after a failure that
  // left a message, that message is kept.
  if (!FSuccess && FMessage.empty()) Button_CancelClick();
  inherited::DoClose(action);
}

}  // namespace ws
