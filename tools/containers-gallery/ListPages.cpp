// The rich list box's pictures: columns by tab stops with bold, italic, underlined and coloured runs, with
// and without a selected item, and disabled.
#include "controls/containers/lists/RichListBox.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

TXPRichListBox& Rich(TCustomForm& form, const TScale& s) {
  auto& list = form.NewComponent<TXPRichListBox>();
  UseFont(list, s);
  list.SetParent(&form);
  list.SetBounds(s(10), s(10), s(260), s(100));
  list.AddItem("\x02" "procedure\x01\tOpenProject\x05" "808080(Name: string)");
  list.AddItem("\x02" "function\x01\tPartCount\x05" "808080: Integer");
  list.AddItem("\x03" "property\x01\tRevision\x05" "008000 read-only");
  list.AddItem("\x04" "const\x01\tDefaultGrid\x05" "0000FF = 25");
  list.AddItem("plain line without codes");
  // Owner-drawn rows keep the height they are given.
  list.SetItemHeight(s(16));
  list.SetItemIndex(-1);
  list.SetSelected(0, false);
  return list;
}

}  // namespace

std::vector<TShot> ListShots() {
  return {
      {"TXPRichListBox", "normal", 280, 120, [](TCustomForm& form, const TScale& s) { Rich(form, s); }},
      {"TXPRichListBox", "selected", 280, 120,
       [](TCustomForm& form, const TScale& s) {
         auto& list = Rich(form, s);
         list.SetItemIndex(1);
         list.SetSelected(1, true);
       }},
      {"TXPRichListBox", "disabled", 280, 120,
       [](TCustomForm& form, const TScale& s) { Rich(form, s).SetEnabled(false); }},
      {"TXPRichListBox", "classic", 280, 120, [](TCustomForm& form, const TScale& s) { Rich(form, s); }, 0},
  };
}

}  // namespace gallery
