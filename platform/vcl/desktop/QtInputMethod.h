#pragma once
// Inside the platform: the desktop's input method asks a form's window where the composition goes and
// in which font; the focused control's input context answers.
#include <QInputMethodQueryEvent>

namespace vcl {
class TCustomForm;
}

namespace vcl::detail {

void AnswerInputMethodQuery(TCustomForm& form, QInputMethodQueryEvent& query);

}  // namespace vcl::detail
