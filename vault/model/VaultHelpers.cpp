/*
 * Comparisons and searches here ignore ASCII case, working on upper-case copies or SameText while
 * results are cut from the text as given. Service addresses are built in steps, EnsureURLScheme
 * first and MakeSoapServiceURL on top of it, and the two Remove functions take the SOAP query off
 * again. The remaining functions stand alone and pass work to the platform, the host or the
 * serializer. Apart from the random generator, which each thread has for itself, nothing is kept
 * between calls.
 */
#include "vault/model/VaultHelpers.h"

#include <array>
#include <random>

#include "platform/core/files/ReplaceFile.h"
#include "platform/core/files/WinPath.h"
#include "platform/core/text/DateTime.h"
#include "platform/core/text/TStringList.h"
#include "platform/core/text/Text.h"
#include "runtime/files/FileUtil.h"
#include "runtime/host/HostBinding.h"
#include "runtime/text/Trim.h"
#include "runtime/text/UrlHelpers.h"
#include "webservices/serialization/Serializer.h"
#include "webservices/xml/XMLDocument.h"
#include "webservices/xml/XMLStringSerializer.h"

namespace quenor::vault {
namespace {

// The maker's hosted services answer under these domains.
constexpr std::array<std::string_view, 3> QuenorServiceDomains{".quenor365.com", ".quenor.com", ".quenorcloud.com"};

// The position is found in upper-case copies but erased from the original, so the rest of the URL
// keeps its case. This works because ASCII upper-casing changes no lengths, which makes an index
// in the copy valid in the original.
std::string RemoveFirstText(std::string_view URL, std::string_view Part) {
  const std::string upper = win::AsciiUpperCase(URL);
  const std::size_t at = upper.find(win::AsciiUpperCase(Part));
  std::string result(URL);
  if (at != std::string::npos) result.erase(at, Part.size());
  return result;
}

}  // namespace

bool SameGUIDText(std::string_view A, std::string_view B) {
  if (A.empty() || B.empty()) return A.empty() && B.empty();
  return win::SameText(A, B);
}

// An empty GUID is a legal search: it finds the first record that has no GUID itself. Items that
// do not offer IEDM_Record are passed over.
rt::ComPtr<IEDM_Record> FindRecordByGUID(const TEDMObjectList* List, std::string_view GUID) {
  if (!List) return nullptr;
  for (const auto& item : *List)
    if (auto record = item.As<IEDM_Record>(); record && SameGUIDText(record->GetGUID(), GUID)) return record;
  return nullptr;
}

bool ContainsTextIgnoreCase(std::string_view Text, std::string_view Within) {
  return Within.empty() || win::AsciiUpperCase(Within).find(win::AsciiUpperCase(Text)) != std::string::npos;
}

bool HasNamingSchemeMarker(std::string_view Text) { return Text.starts_with(NamingSchemeMarker); }

std::string MakeTrueOption(std::string_view Name) { return std::string(Name) + "=true"; }

void AppendTrueOption(std::string& Options, std::string_view Name) {
  // The comma goes in only after existing text: "A=true" plus B gives "A=true,B=true", while an
  // empty Options gets no leading comma.
  if (!Options.empty()) Options += ",";
  Options += MakeTrueOption(Name);
}

// For example, it's becomes 'it''s', and an empty text becomes two single quotes.
std::string QuoteText(std::string_view Text) {
  std::string quoted = "'";
  for (char c : Text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

std::string EnsureURLScheme(std::string_view URL) {
  if (win::StartsText("http://", URL) || win::StartsText("https://", URL)) return std::string(URL);
  return "https://" + std::string(URL);
}

std::string MakeSoapServiceURL(std::string_view Address) {
  std::string url = EnsureURLScheme(Address);
  if (!url.ends_with('/')) url += '/';
  return url + "?cls=soap";
}

// Leaves the "/" that MakeSoapServiceURL puts before the query; RemoveSoapPathSuffix takes that
// slash away too.
std::string RemoveSoapSuffix(std::string_view URL) { return RemoveFirstText(URL, "?cls=soap"); }

std::string RemoveSoapPathSuffix(std::string_view URL) { return RemoveFirstText(URL, "/?cls=soap"); }

std::string GetContentVaultURL() {
  if (!rt::GetClient()) return {};
  return rt::GetInternalOptionString("URLs", "ContentVault");
}

bool IsQuenorServiceHost(std::string_view URL) {
  for (auto domain : QuenorServiceDomains)
    if (ContainsTextIgnoreCase(domain, URL)) return true;
  return false;
}

void SetResultError(IEDM_Result& Result, std::string_view Text) {
  Result.SetMessage(Text);
  Result.SetSuccess(false);
}

// "Max Temp" becomes "Max_20Temp". The underscore lies in the "[" to "`" range and is encoded as
// well, so "A_B" gives "A_5FB" and a plain underscore cannot be mistaken for the start of a code.
// Letters, digits, control characters and bytes above "~" pass unchanged.
std::string EncodeParameterName(std::string_view Name) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : Name) {
    const bool punctuation =
        (c >= ' ' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
    if (!punctuation) {
      encoded += c;
      continue;
    }
    encoded += '_';
    encoded += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
    encoded += hex[static_cast<unsigned char>(c) & 0xF];
  }
  // Searching from the start each time also catches a pair that forms when an inner one is
  // removed. A lone CR or LF stays.
  for (std::size_t at; (at = encoded.find("\r\n")) != std::string::npos;) encoded.erase(at, 2);
  return encoded;
}

TDateTime LocalToUTCDateTime(TDateTime Value) { return Value == 0 ? 0 : win::LocalToUniversalDateTime(Value); }

TDateTime UTCToLocalDateTime(TDateTime Value) { return Value == 0 ? 0 : win::UniversalToLocalDateTime(Value); }

std::vector<std::string> SplitStrictPipeList(std::string_view Text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = Text.find('|', start);
    // The last part has no closing "|", so npos is passed on as the length and substr takes the
    // rest. "a| b ||c" yields "a", " b " and "c".
    const std::string_view part = Text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!rt::Trim(part).empty()) parts.emplace_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::vector<std::string> SplitPipeList(std::string_view Text) {
  win::TStringList list;
  // Set before the text, because the split has to know its delimiter.
  list.SetDelimiter('|');
  list.SetDelimitedText(Text);
  std::vector<std::string> parts;
  for (int i = 0; i < list.Count(); ++i)
    if (!rt::Trim(list[i]).empty()) parts.push_back(list[i]);
  return parts;
}

std::string RandomCodeText(int Count) {
  static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  // Seeded once per thread on first use, so callers on different threads need no lock.
  thread_local std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive, hence size minus 1: indexes 0 to 31 for the 32 characters.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string code;
  for (int i = 0; i < Count; ++i) code += alphabet[pick(generator)];
  return code;
}

void DeleteFolderIfExists(std::string_view Folder) {
  try {
    rt::DeleteFolderRecursive(Folder, false);
  } catch (...) {
    // A refused or half-deleted work folder is left for the next run.
  }
}

void WriteWireArray(ws::TSerializer& Serializer, std::string_view Name,
                    const ::vault::proxy::TVaultInterfaceList& Entries) {
  // Null entries and entries without a wire object are skipped, so the array can be shorter than
  // Entries.
  ws::TSerializableList list;
  for (const auto& entry : Entries)
    if (entry && entry->GetObject()) list.Add(*entry->GetObject());
  Serializer.WriteEncodedArray(Name, list);
}

bool SaveXMLDocumentUTF8(ws::TXMLDocument& Document, std::string_view FileName) {
  // Must come before Serialize, so that the written text already carries this charset.
  Document.Charset = "utf-8";
  ws::TXMLStringSerializer text;
  Document.Serialize(text);
  return win::ReplaceFileContents(win::ToHostPath(FileName), text.Buffer);
}

}  // namespace quenor::vault
