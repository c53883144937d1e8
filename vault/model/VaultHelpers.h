#pragma once
// Small plain functions shared by the model, the converters and the vault client: GUID texts, option
// and filter texts, service addresses, results, parameter names, dates and "|" lists.
#include <string>
#include <string_view>
#include <vector>

#include "vault/model/EDMInterfaces.h"
#include "vault/proxy/VaultObject.h"

namespace ws {
class TSerializer;
class TXMLDocument;
}  // namespace ws

namespace quenor::vault {

// Both empty, or equal ignoring ASCII case; one empty is never equal.
bool SameGUIDText(std::string_view A, std::string_view B);
// The first record of the list whose GUID is GUID; null when none.
rt::ComPtr<IEDM_Record> FindRecordByGUID(const TEDMObjectList* List, std::string_view GUID);
// True for an empty Within; otherwise whether Text occurs in Within ignoring case.
bool ContainsTextIgnoreCase(std::string_view Text, std::string_view Within);
bool HasNamingSchemeMarker(std::string_view Text);

// "Name=true".
std::string MakeTrueOption(std::string_view Name);
// Options accumulate as comma-separated name=true pairs.
void AppendTrueOption(std::string& Options, std::string_view Name);
// The value in single quotes, quotes inside it doubled so that no value can end the quoted text.
std::string QuoteText(std::string_view Text);

// The address itself when it names http or https, else "https://" before it.
std::string EnsureURLScheme(std::string_view URL);
// The SOAP end point of a vault or identity service: scheme ensured, "/" and "?cls=soap" appended.
std::string MakeSoapServiceURL(std::string_view Address);
// Without the first "?cls=soap" (any case).
std::string RemoveSoapSuffix(std::string_view URL);
// Without the first "/?cls=soap" (any case).
std::string RemoveSoapPathSuffix(std::string_view URL);
// The content vault's address from the host; empty without one.
std::string GetContentVaultURL();
// Whether the address lies on one of the maker's hosted-service domains.
bool IsQuenorServiceHost(std::string_view URL);

void SetResultError(IEDM_Result& Result, std::string_view Text);

// Punctuation and the blank become "_" and two upper-case hex digits; CR LF pairs are dropped.
std::string EncodeParameterName(std::string_view Name);
// Model dates are local, wire dates UTC; each is converted with the offset in force at that date.
// 0 means no date and stays 0.
TDateTime LocalToUTCDateTime(TDateTime Value);
TDateTime UTCToLocalDateTime(TDateTime Value);

// The parts between "|" only; parts blank after trimming are dropped, the others kept untrimmed.
std::vector<std::string> SplitStrictPipeList(std::string_view Text);
// As the string list splits delimited text: blanks separate too and a quoted part stays whole.
std::vector<std::string> SplitPipeList(std::string_view Text);
// Count characters out of "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"; empty below 1.
std::string RandomCodeText(int Count);
// The wire objects of the list as an encoded array; the objects stay owned by their references.
void WriteWireArray(ws::TSerializer& Serializer, std::string_view Name, const ::vault::proxy::TVaultInterfaceList& Entries);
// The document with the charset "utf-8", written as the XML writer gives it; false when it cannot be saved.
bool SaveXMLDocumentUTF8(ws::TXMLDocument& Document, std::string_view FileName);
// Removes the folder and everything in it when it exists; every failure is swallowed.
void DeleteFolderIfExists(std::string_view Folder);

}  // namespace quenor::vault
