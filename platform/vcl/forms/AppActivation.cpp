/*
 * Turns changes of Qt's application state into WM_ACTIVATEAPP, sent to the application's window
 * first and to the showing forms after it.
 */
#include "platform/vcl/forms/AppActivation.h"

#include <QGuiApplication>

#include "platform/vcl/classes/Guarded.h"
#include "platform/vcl/forms/TApplication.h"
#include "platform/vcl/forms/TScreen.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl::detail {

void FollowApplicationState() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!application) return;
  QObject::connect(application, &QGuiApplication::applicationStateChanged, application, [](Qt::ApplicationState state) {
    // Qt's inactive, hidden and suspended states all arrive as false.
    Guarded([&] { ApplicationActivationChanged(state == Qt::ApplicationActive); });
  });
}

void ApplicationActivationChanged(bool active) {
  TApplication& application = Application();
  // The application's own Active flag serves as the previous state.
  if (application.Active() == active) return;
  TMessage message{WM_ACTIVATEAPP, active ? 1u : 0u, 0, 0};
  application.MainWindowMessage(message);
  // Gathered before any message goes out, so a handler that changes the screen's form list does
  // not upset the indexing.
  std::vector<TCustomForm*> forms;
  for (int i = 0; i < Screen().FormCount(); ++i)
    if (TCustomForm* form = Screen().Forms(i); form->Showing() && HasWindow(*form)) forms.push_back(form);
  for (TCustomForm* form : forms) form->Perform(WM_ACTIVATEAPP, active ? 1 : 0);
}

}  // namespace vcl::detail
