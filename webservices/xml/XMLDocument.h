#pragma once
// The root element of a document: the declaration's charset and the comments before the root.
#include <memory>
#include <string>
#include <vector>

#include "webservices/xml/XMLElement.h"

namespace ws {

inline constexpr std::string_view XMLSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view XMLSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

class TXMLDocument : public Serializable<TXMLDocument, TXMLElement> {
 public:
  static constexpr std::string_view ClassName = "TXMLDocument";

  // A root named RootName with the xmlns:xsd and xmlns:xsi attributes.
  explicit TXMLDocument(std::string_view RootName = {});

  TXMLDocument* GetDocument() const override { return const_cast<TXMLDocument*>(this); }
  void Clear() override;
  // With the declaration and the leading comments.
  void Serialize(TSerializer& W) const override;
  void DeSerialize(TSerializer& R) override;

  std::vector<std::unique_ptr<TXmlCommentSection>> FComments;
  // The encoding the declaration names; recorded only, text is always read as it comes.
  std::string Charset = "windows-1252";
  // List items are named after their registered type instead of "item".
  bool NETEncoding = false;
};

}  // namespace ws
