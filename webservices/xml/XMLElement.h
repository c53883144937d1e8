#pragma once
// The system's own XML tree. An element is a node of the tree and at the same time a serializer:
// a serialisable object writes its fields into an element, which turns each field into a child
// element, and reads them back from there. The text form is XMLTextSerializer's.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webservices/serialization/Serializer.h"
#include "webservices/xml/XMLAttributes.h"

namespace ws {

class TXMLDocument;

// The own parser refuses text whose elements nest deeper than this (EXmlNestingError).
inline constexpr int MaxXMLNesting = 1000;

// Child lookups cut the asked name at its first blank, so field names that carry attributes can be
// passed as they are. A name without ":" is compared with the children's local names, one with ":"
// with their full names.
class TXMLElement : public Serializable<TXMLElement, TSerializer> {
 public:
  static constexpr std::string_view ClassName = "TXMLElement";

  // NameAndAttributes: the tag name, optionally followed by a blank and attribute text.
  explicit TXMLElement(std::string_view NameAndAttributes = {}, std::string_view Data = {},
                       TXMLElement* aParent = nullptr);
  ~TXMLElement() override;

  virtual TXMLDocument* GetDocument() const { return fDocument; }
  // Frees every child and the attributes.
  virtual void Clear();

  // Structure.
  TXMLElement& AddChild(std::string_view Name, std::string_view Data = {});
  TXMLElement& InsertChild(int Index, std::string_view Name, std::string_view Data = {});
  // Nothing happens unless both indexes are children and differ.
  void MoveChild(int IndexFrom, int IndexTo);
  TXMLElement& AddCDataSection(std::string_view Data);
  TXMLElement& AddCommentSection(std::string_view Data);
  // A child named aTag holding Data as CDATA sections, cut at every "]]>" (which is dropped).
  void AddCDataSections(std::string_view aTag, std::string_view Data);
  void RemoveChild(std::string_view Name);
  void RemoveChild(TXMLElement& Child);
  int ChildCount() const;
  int AttributesCount() const;
  // Matching children by exact case.
  int ChildCountByName(std::string_view Name) const;
  // The name after its first ":".
  std::string ShortName() const;
  // The top element of the tree when it is a document.
  TXMLDocument* XMLDocument() const;

  // Lookups; null when nothing matches.
  TXMLElement* Children(std::string_view Name) const;  // any case
  // Element takes the cut name and replaces the first child of exactly that full name, or is appended.
  void SetChildren(std::string_view Name, std::unique_ptr<TXMLElement> Element);
  TXMLElement* ChildIndexed(std::string_view Name, int Index) const;  // exact case
  // Every child of that name (exact case), in order: one walk for a whole list.
  std::vector<TXMLElement*> ChildrenNamed(std::string_view Name) const;
  TXMLElement* ChildByAttribute(std::string_view Name, std::string_view Attr, std::string_view AttrVal) const;
  // The child at Index; outside the children the list index error.
  TXMLElement& ChildrenByIndex(int Index) const;
  bool ChildExist(std::string_view Name) override;

  // Text and attributes.
  std::string ChildData(std::string_view Name) const;
  // Sets the text of the child, appending it (with the attributes the name carries) when missing.
  void SetChildData(std::string_view Name, std::string_view Data);
  std::string Attribute(std::string_view Name) const;
  void SetAttribute(std::string_view Name, std::string_view Data);
  TXMLAttribute* AttributeByName(std::string_view Name) const;
  TXMLAttribute& AttributeByIndex(int Index) const;
  // Appends, also when the name exists.
  void AddAttribute(std::string_view Name, std::string_view Data);
  void RemoveAttribute(std::string_view Name);
  void RemoveAttribute(TXMLAttribute& Attribute);
  std::string Attributes() const;
  // A non-empty text replaces all attributes; an empty one changes nothing.
  void SetAttributes(std::string_view Text);
  const std::string& ElementData() const { return fElementData; }
  void SetElementData(std::string_view Data) { fElementData = Data; }
  // The element and its subtree as XML text, and XML text parsed into it.
  std::string Value() const;
  void SetValue(std::string_view Text);

  // Paths and namespaces.
  // Walks a "/"-separated path, appending the children that are missing.
  TXMLElement& Element(std::string_view Path);
  TXMLElement* Ancestor(std::string_view Name) const;
  std::string GetNamespaceURI(std::string_view Qualifier) const;
  bool IsNamespaceDefined(std::string_view NamespaceURI) const;
  std::string GetNamespaceAlias(std::string_view NamespaceURI) const;
  bool IsDefaultNamespace(std::string_view NamespaceURI) const;
  std::string QualifyName(std::string_view NamespaceURI, std::string_view Name, bool CheckDefaultNameSpace) const;
  TXMLElement* NSChild(std::string_view Name, std::string_view NamespaceURI) const;
  TXMLElement* NSChildIIndexed(std::string_view Name, std::string_view NamespaceURI, int Index) const;
  TXMLElement* NSChildByAttribute(std::string_view Name, std::string_view NamespaceURI, std::string_view Attr,
                                  std::string_view AttrVal) const;

  // Polymorphic type names.
  // Name carrying xsi:type="ns1:<registered name of O's class>", or Name unchanged.
  std::string GetInstanceName(std::string_view Name, const TSerializable* O) const;
  std::string GetInstanceType(std::string_view Name, const TSerializable* O) const;
  TSerializableClass GetObjectClass(TSerializableClass BaseClass) const;
  TSerializableClass GetObjectClass(std::string_view Name, TSerializableClass BaseClass) const;

  // The text form (XMLTextSerializer).
  void Serialize(TSerializer& W) const override;
  void DeSerialize(TSerializer& R) override;

  // The object mapping.
  void ReadString(std::string_view Name, std::string& S) override;
  void WriteString(std::string_view Name, std::string_view S) override;
  void ReadObject(std::string_view Name, TSerializable& O) override;
  void WriteObject(std::string_view Name, const TSerializable* O) override;
  std::unique_ptr<TSerializable> ReadPolyObject(std::string_view Name, TSerializableClass BaseClass) override;
  void WritePolyObject(std::string_view Name, const TSerializable* O) override;
  void ReadList(std::string_view Name, TSerializableList& A) override;
  void WriteList(std::string_view Name, const TSerializableList& A) override;
  void ReadPolyList(std::string_view Name, TSerializableList& A) override;
  void ReadDOTNETPolyList(std::string_view Name, TSerializableList& A) override;
  void WritePolyList(std::string_view Name, const TSerializableList& A) override;
  void WriteDOTNetPolyList(std::string_view Name, std::string_view ElementType, const TSerializableList& A) override;
  void ReadStrings(std::string_view Name, std::vector<std::string>& S) override;
  void WriteStrings(std::string_view Name, const std::vector<std::string>& S) override;
  void ReadEncodedArray(std::string_view Name, TSerializableList& A) override;
  void WriteEncodedArray(std::string_view Name, const TSerializableList& A) override;
  void ReadEncodedStrings(std::string_view Name, std::vector<std::string>& S) override;
  void WriteEncodedStrings(std::string_view Name, const std::vector<std::string>& S) override;
  // A .NET string array: "a:string" children under a container with the array namespaces.
  void WriteStringArray(std::string_view AName, const std::vector<std::string>& AStrings);

  // The tag name, possibly with a namespace prefix, never with attributes.
  std::string ElementName;
  TXMLElement* Parent = nullptr;
  // The element's xsi:type attribute is written even when the writer is not in encoded mode.
  bool IsPolymorphic = false;

 protected:
  // Appends a child made elsewhere (a section, a parsed element) and gives it this element as parent.
  TXMLElement& AdoptChild(std::unique_ptr<TXMLElement> Child);
  // The container Name, appended when missing, emptied of children and attributes.
  TXMLElement& ClearedContainer(std::string_view Name);
  // Reads one child into a new item of Class and appends it to A.
  void ReadItem(TXMLElement& Child, TSerializableClass Class, TSerializableList& A);
  void WriteChildren(TSerializer& W) const;

  std::unique_ptr<TXMLAttributes> fAttributes;
  // Absent until the first child; an element whose child list exists but is empty is still written
  // with an opening and a closing tag.
  std::optional<std::vector<std::unique_ptr<TXMLElement>>> fChildren;
  std::string fElementData;
  TXMLDocument* fDocument = nullptr;

 private:
  bool Matches(const TXMLElement& Child, std::string_view Name, bool IgnoreCase) const;
  // The nearest namespace declaration, on this element or an ancestor, that Matches accepts.
  const TXMLAttribute* FindNamespace(const std::function<bool(const TXMLAttribute&)>& Matches) const;
  const TXMLAttribute* NamespaceDeclaration(std::string_view NamespaceURI, bool DefaultOnly) const;
};

// The raw text of a CDATA section, or (SerializeContent) just its lines.
class TXMLCDataSection : public Serializable<TXMLCDataSection, TXMLElement> {
 public:
  static constexpr std::string_view ClassName = "TXMLCDataSection";
  explicit TXMLCDataSection(std::string_view Data = {}, TXMLElement* aParent = nullptr)
      : Serializable({}, Data, aParent) {}
  void Serialize(TSerializer& W) const override;
  bool SerializeContent = false;
};

class TXmlCommentSection : public Serializable<TXmlCommentSection, TXMLElement> {
 public:
  static constexpr std::string_view ClassName = "TXmlCommentSection";
  explicit TXmlCommentSection(std::string_view Data = {}, TXMLElement* aParent = nullptr)
      : Serializable({}, Data, aParent) {}
  void Serialize(TSerializer& W) const override;
};

// Undoes the indentation the writer gave the lines of a CDATA section or comment: every line loses
// as much leading white space as the first line had, a last blank line is dropped, and each line
// ends with CR LF.
std::string DedentSectionText(std::string_view Raw);

}  // namespace ws
