/*
 * Answers the desktop's input-method queries for a form from the active control's settings and
 * input context.
 */
#include "platform/vcl/desktop/QtInputMethod.h"

#include <QRect>

#include "platform/vcl/desktop/InputMethods.h"
#include "platform/vcl/graphics/QtFont.h"
#include "platform/vcl/forms/TCustomForm.h"
#include "platform/vcl/forms/WindowHost.h"

namespace vcl::detail {

void AnswerInputMethodQuery(TCustomForm& form, QInputMethodQueryEvent& query) {
  // With no active control the form itself is the target.
  TWinControl& target = form.ActiveControl() ? *form.ActiveControl() : form;
  Qt::InputMethodQueries queries = query.queries();
  if (queries & Qt::ImEnabled) query.setValue(Qt::ImEnabled, target.ImeMode() != imDisable);
  if (queries & Qt::ImCursorRectangle) {
    TRect place;
    // Without a composition window set by the control, the rectangle is left unanswered.
    if (CompositionPlace(target, place)) {
      TRect inWindow = ClientAreaRect(target);
      // The place is relative to the control's client area, so that area's origin is added to
      // reach window coordinates.
      query.setValue(Qt::ImCursorRectangle,
                     QRect(inWindow.Left + place.Left, inWindow.Top + place.Top, place.Width(), place.Height()));
    }
  }
  if (queries & Qt::ImFont) {
    const TFont* font = CompositionFont(target);
    query.setValue(Qt::ImFont, ToQFont(font ? *font : target.Font()));
  }
  query.accept();
}

}  // namespace vcl::detail
