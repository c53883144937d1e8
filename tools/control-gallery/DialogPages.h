#pragma once
// Gallery pages of the folder and file dialogs made of the themed controls, each as it shows on a small
// machine of folders and files.
namespace vcl {
class TCustomForm;
}

namespace gallery {

// The folder picker in "C:\Program Files" with one folder chosen.
void FolderDialogPage(vcl::TCustomForm& form);
// The open dialog in a folder of boards, its filter chosen, one file chosen, a refusal on the message line.
void FileDialogPage(vcl::TCustomForm& form);

}  // namespace gallery
