#include "webservices/xml/XMLFileReader.h"

#include "platform/core/files/FileHandle.h"
#include "platform/core/text/Text.h"
#include "runtime/diagnostics/Exception.h"
#include "webservices/http/ReplyText.h"

namespace ws {

TXMLFileReader::TXMLFileReader(std::string_view InFileName) {
  auto file = win::CreateFile(InFileName, win::GENERIC_READ, win::FILE_SHARE_READ, win::OPEN_EXISTING);
  std::uint64_t size = 0;
  if (!file || !file->GetSize(size)) return;
  std::string text(static_cast<std::size_t>(size), '\0');
  std::uint64_t done = 0;
  if (!file->Read(text.data(), size, done)) return;
  text.resize(static_cast<std::size_t>(done));
  fFile.str(std::move(text));
  fOpened = true;
}

bool TXMLFileReader::GetLine(std::string& S) {
  // The class library's input/output error for a text file that is not open.
  if (!fOpened) throw rt::Exception("I/O error 103");
  S.clear();
  if (!std::getline(fFile, S)) return true;
  if (!S.empty() && S.back() == '\r') S.pop_back();
  if (!IsValidUtf8(S)) S = win::AnsiToUtf8(S);
  ++FIndex;
  return false;
}

}  // namespace ws
