/*
 * Keeps an XML element as a tree node and also lets objects use that node as a serializer. Text
 * reaches the tree through DeSerialize, which calls itself for nested elements, and leaves it
 * through Serialize, which does the same over the children. The Read and Write methods sit on top:
 * they find or add child elements by name and hand a child to an object as its serializer. A
 * parent owns its children, and the Parent links carry namespace lookups and the nesting check
 * upward. Encoded and IsPolymorphic decide whether xsi:type attributes get written.
 */
#include "webservices/xml/XMLElement.h"

#include <functional>

#include "platform/core/text/Text.h"
#include "webservices/serialization/SerializableRegistry.h"
#include "webservices/xml/XMLDocument.h"
#include "webservices/xml/XMLEscape.h"
#include "webservices/xml/XMLStringSerializer.h"
#include "webservices/xml/XMLTextSerializer.h"
#include "webservices/xml/XmlNesting.h"

namespace ws {
namespace {

// A marker rather than an element name: ReadString and WriteString given this name work on the
// element's own text instead of on a child's. The encoded array methods pass it so that an array
// item can land directly in its element.
constexpr std::string_view ListItemName = "_listitem_";
constexpr std::string_view DataContractArraysNamespace = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

bool AtEnd(const std::string& token) { return token.empty() || token[0] == XMLEndMarker; }

// Lines split at CR, LF or CR LF; a line break at the very end makes no extra line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // Steps over the LF of a CR LF pair, which would otherwise give an extra empty line: "a\r\nb"
    // yields "a" and "b".
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

// Puts a CR before each LF that lacks one and leaves existing pairs alone: "a\nb\r\nc" becomes
// "a\r\nb\r\nc". A lone CR stays as it is.
std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

// Restores a serializer setting when the scope ends, also on exceptions.
template <class T>
class Restore {
 public:
  explicit Restore(T& value) : value_(value), saved_(value) {}
  ~Restore() { value_ = saved_; }
  // A copy would write the saved value back a second time, possibly after the setting had been
  // changed again.
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& value_;
  T saved_;
};

}  // namespace

// Takes the indentation of the first line off every line that has at least that much, and ends
// each line with CR LF. With "    a\r\n      b\r\n  " the indent is 4 and the blank last line is
// dropped, which gives "a\r\n  b\r\n".
std::string DedentSectionText(std::string_view Raw) {
  auto lines = SplitLines(Raw);
  if (lines.empty()) return {};
  const std::size_t indent = lines[0].find_first_not_of(" \t") == std::string_view::npos
                                 ? lines[0].size()
                                 : lines[0].find_first_not_of(" \t");
  if (lines.size() > 1 && lines.back().find_first_not_of(" \t") == std::string_view::npos) lines.pop_back();
  std::string text;
  for (auto line : lines) {
    // An all-blank line makes the search return npos, so the count is limited to the line's
    // length. Lines indented less than the first stay whole, so no text is cut off.
    const std::size_t blanks = std::min(line.find_first_not_of(" \t"), line.size());
    if (blanks >= indent) line.remove_prefix(indent);
    text += line;
    text += "\r\n";
  }
  return text;
}

// Everything after the first blank is parsed as attributes, so item xsi:type="ns1:TFoo" makes an
// element named item with one attribute. The parent is only recorded here; putting the element
// into the parent's list is up to the caller.
TXMLElement::TXMLElement(std::string_view NameAndAttributes, std::string_view Data, TXMLElement* aParent)
    : Parent(aParent) {
  if (aParent) fDocument = aParent->GetDocument();
  const std::size_t blank = NameAndAttributes.find(' ');
  ElementName = NameAndAttributes.substr(0, blank);
  if (blank != std::string_view::npos) SetAttributes(NameAndAttributes.substr(blank + 1));
  fElementData = Data;
}

TXMLElement::~TXMLElement() { TXMLElement::Clear(); }

// Drops children and attributes but keeps the name, the text and the parent. The child list is
// reset rather than emptied because Serialize picks the tag form by whether a list exists, not by
// its size.
void TXMLElement::Clear() {
  fChildren.reset();
  fAttributes.reset();
}

// Takes ownership and sets the Parent link that namespace lookups and the nesting check follow.
// The list holds pointers, so the returned reference stays valid when more children are added.
TXMLElement& TXMLElement::AdoptChild(std::unique_ptr<TXMLElement> Child) {
  if (!fChildren) fChildren.emplace();
  Child->Parent = this;
  fChildren->push_back(std::move(Child));
  return *fChildren->back();
}

TXMLElement& TXMLElement::AddChild(std::string_view Name, std::string_view Data) {
  auto child = std::make_unique<TXMLElement>(Name, Data, this);
  // Passes the setting down, so that elements created below an encoded one write their xsi:type
  // attributes too.
  child->Encoded = Encoded;
  return AdoptChild(std::move(child));
}

TXMLElement& TXMLElement::InsertChild(int Index, std::string_view Name, std::string_view Data) {
  // An index equal to the child count is allowed and appends.
  if (Index < 0 || Index > ChildCount()) RaiseListIndexError(Index);
  if (!fChildren) fChildren.emplace();
  auto child = std::make_unique<TXMLElement>(Name, Data, this);
  return **fChildren->insert(fChildren->begin() + Index, std::move(child));
}

// IndexTo is the final position, counted after the removal: moving 0 to 2 in a, b, c first leaves
// b, c and then inserts at 2, giving b, c, a. Indexes out of range are ignored without an error.
void TXMLElement::MoveChild(int IndexFrom, int IndexTo) {
  const int count = ChildCount();
  if (IndexFrom < 0 || IndexFrom >= count || IndexTo < 0 || IndexTo >= count || IndexFrom == IndexTo) return;
  auto child = std::move((*fChildren)[IndexFrom]);
  fChildren->erase(fChildren->begin() + IndexFrom);
  fChildren->insert(fChildren->begin() + IndexTo, std::move(child));
}

TXMLElement& TXMLElement::AddCDataSection(std::string_view Data) {
  return AdoptChild(std::make_unique<TXMLCDataSection>(Data, this));
}

TXMLElement& TXMLElement::AddCommentSection(std::string_view Data) {
  return AdoptChild(std::make_unique<TXmlCommentSection>(Data, this));
}

// Splits the data at each "]]>", since that sequence would end a section early: "a]]>b" gives two
// sections, "a" and "b", under one holder. Empty data still adds one empty section.
void TXMLElement::AddCDataSections(std::string_view aTag, std::string_view Data) {
  TXMLElement& holder = AddChild(aTag);
  for (;;) {
    const std::size_t end = Data.find("]]>");
    holder.AddCDataSection(Data.substr(0, end));
    if (end == std::string_view::npos) return;
    Data.remove_prefix(end + 3);
  }
}

void TXMLElement::RemoveChild(std::string_view Name) {
  if (TXMLElement* child = Children(Name)) RemoveChild(*child);
}

void TXMLElement::RemoveChild(TXMLElement& Child) {
  if (!fChildren) return;
  // Compares addresses, not names, so siblings with the same name stay. The child is destroyed
  // here, and the reference passed in must not be used afterwards.
  std::erase_if(*fChildren, [&](const auto& child) { return child.get() == &Child; });
}

int TXMLElement::ChildCount() const { return fChildren ? static_cast<int>(fChildren->size()) : 0; }

int TXMLElement::AttributesCount() const { return fAttributes ? fAttributes->Count() : 0; }

// A wanted name without a colon is compared with the child's local part, so "item" finds "x:item";
// one with a colon must equal the full name. An empty wanted name matches nothing, not even a
// child whose own name is empty.
bool TXMLElement::Matches(const TXMLElement& Child, std::string_view Name, bool IgnoreCase) const {
  const std::string_view wanted = FieldElementName(Name);
  if (wanted.empty()) return false;
  const std::string candidate = wanted.find(':') == std::string_view::npos ? Child.ShortName() : Child.ElementName;
  return IgnoreCase ? win::SameText(candidate, wanted) : candidate == wanted;
}

int TXMLElement::ChildCountByName(std::string_view Name) const {
  int count = 0;
  for (int i = 0; i < ChildCount(); ++i) count += Matches(*(*fChildren)[i], Name, false) ? 1 : 0;
  return count;
}

std::string TXMLElement::ShortName() const {
  const std::size_t colon = ElementName.find(':');
  return colon == std::string::npos ? ElementName : ElementName.substr(colon + 1);
}

TXMLDocument* TXMLElement::XMLDocument() const {
  const TXMLElement* top = this;
  while (top->Parent) top = top->Parent;
  return dynamic_cast<TXMLDocument*>(const_cast<TXMLElement*>(top));
}

// Returns the first match in document order and ignores case, unlike ChildIndexed, ChildrenNamed,
// ChildByAttribute and ChildCountByName, which compare case exactly.
TXMLElement* TXMLElement::Children(std::string_view Name) const {
  for (int i = 0; i < ChildCount(); ++i)
    if (Matches(*(*fChildren)[i], Name, true)) return (*fChildren)[i].get();
  return nullptr;
}

// Renames the element, then puts it in the place of the first child with exactly the same full
// name, destroying that child. Without such a child it is appended. The element must not be null.
void TXMLElement::SetChildren(std::string_view Name, std::unique_ptr<TXMLElement> Element) {
  Element->ElementName = FieldElementName(Name);
  if (fChildren) {
    for (auto& child : *fChildren) {
      if (child->ElementName == Element->ElementName) {
        Element->Parent = this;
        child = std::move(Element);
        return;
      }
    }
  }
  AdoptChild(std::move(Element));
}

// The index is zero-based and counts matching children only: with children a, b, a, asking for "a"
// at 1 gives the third child. Too high or negative an index gives null.
TXMLElement* TXMLElement::ChildIndexed(std::string_view Name, int Index) const {
  int seen = 0;
  for (int i = 0; i < ChildCount(); ++i) {
    if (!Matches(*(*fChildren)[i], Name, false)) continue;
    if (seen++ == Index) return (*fChildren)[i].get();
  }
  return nullptr;
}

std::vector<TXMLElement*> TXMLElement::ChildrenNamed(std::string_view Name) const {
  std::vector<TXMLElement*> named;
  for (int i = 0; i < ChildCount(); ++i)
    if (Matches(*(*fChildren)[i], Name, false)) named.push_back((*fChildren)[i].get());
  return named;
}

TXMLElement* TXMLElement::ChildByAttribute(std::string_view Name, std::string_view Attr,
                                           std::string_view AttrVal) const {
  for (int i = 0; i < ChildCount(); ++i) {
    TXMLElement& child = *(*fChildren)[i];
    if (!Matches(child, Name, false)) continue;
    if (const TXMLAttribute* attribute = child.AttributeByName(Attr); attribute && attribute->AttributeData == AttrVal)
      return &child;
  }
  return nullptr;
}

TXMLElement& TXMLElement::ChildrenByIndex(int Index) const {
  if (Index < 0 || Index >= ChildCount()) RaiseListIndexError(Index);
  return *(*fChildren)[Index];
}

bool TXMLElement::ChildExist(std::string_view Name) { return Children(Name) != nullptr; }

std::string TXMLElement::ChildData(std::string_view Name) const {
  const TXMLElement* child = Children(Name);
  return child ? child->fElementData : std::string();
}

void TXMLElement::SetChildData(std::string_view Name, std::string_view Data) {
  if (TXMLElement* child = Children(Name))
    child->fElementData = Data;
  else
    AddChild(Name, Data);
}

std::string TXMLElement::Attribute(std::string_view Name) const {
  const TXMLAttribute* attribute = AttributeByName(Name);
  return attribute ? attribute->AttributeData : std::string();
}

void TXMLElement::SetAttribute(std::string_view Name, std::string_view Data) {
  // Changes the first attribute of that exact name in place. AddAttribute alone makes no such
  // check and would append a second one.
  if (TXMLAttribute* attribute = AttributeByName(Name))
    attribute->AttributeData = Data;
  else
    AddAttribute(Name, Data);
}

TXMLAttribute* TXMLElement::AttributeByName(std::string_view Name) const {
  if (!fAttributes) return nullptr;
  for (const auto& attribute : fAttributes->Items)
    if (attribute->AttributeName == Name) return attribute.get();
  return nullptr;
}

TXMLAttribute& TXMLElement::AttributeByIndex(int Index) const {
  if (Index < 0 || Index >= AttributesCount()) RaiseListIndexError(Index);
  return *fAttributes->Items[Index];
}

void TXMLElement::AddAttribute(std::string_view Name, std::string_view Data) {
  if (!fAttributes) fAttributes = std::make_unique<TXMLAttributes>();
  fAttributes->Items.push_back(std::make_unique<TXMLAttribute>(Name, Data));
}

void TXMLElement::RemoveAttribute(std::string_view Name) {
  if (TXMLAttribute* attribute = AttributeByName(Name)) RemoveAttribute(*attribute);
}

void TXMLElement::RemoveAttribute(TXMLAttribute& Attribute) {
  if (!fAttributes) return;
  std::erase_if(fAttributes->Items, [&](const auto& item) { return item.get() == &Attribute; });
}

std::string TXMLElement::Attributes() const { return fAttributes ? fAttributes->Value() : std::string(); }

void TXMLElement::SetAttributes(std::string_view Text) {
  // An empty text leaves the present attributes alone; any other text replaces them all.
  if (Text.empty()) return;
  if (!fAttributes) fAttributes = std::make_unique<TXMLAttributes>();
  fAttributes->SetValue(Text);
}

std::string TXMLElement::Value() const {
  TXMLStringSerializer writer;
  Serialize(writer);
  writer.Flush();
  return writer.Buffer;
}

// Parses into this element: the name is overwritten, while child elements and text are added to
// those already held.
void TXMLElement::SetValue(std::string_view Text) {
  TXMLStringSerializer reader(Text);
  DeSerialize(reader);
}

// Walks the path one step at a time and creates what is missing: for "a/b" with only a present, it
// goes into a, adds b there and returns b. The last step is the one without a slash after it.
TXMLElement& TXMLElement::Element(std::string_view Path) {
  TXMLElement* element = this;
  for (;;) {
    const std::size_t slash = Path.find('/');
    const std::string_view step = Path.substr(0, slash);
    TXMLElement* child = element->Children(step);
    element = child ? child : &element->AddChild(step);
    if (slash == std::string_view::npos) return *element;
    Path.remove_prefix(slash + 1);
  }
}

TXMLElement* TXMLElement::Ancestor(std::string_view Name) const {
  for (TXMLElement* element = Parent; element; element = element->Parent)
    if (element->ElementName == Name) return element;
  return nullptr;
}

// Searches this element first and then each ancestor, so the nearest matching declaration wins;
// within one element the first in document order does.
const TXMLAttribute* TXMLElement::FindNamespace(const std::function<bool(const TXMLAttribute&)>& Matches) const {
  for (const TXMLElement* element = this; element; element = element->Parent) {
    if (!element->fAttributes) continue;
    for (const auto& attribute : element->fAttributes->Items)
      if (attribute->IsNamespace() && Matches(*attribute)) return attribute.get();
  }
  return nullptr;
}

// An empty qualifier finds the nearest default namespace, because NamespaceAlias gives an empty
// string for a plain xmlns attribute.
std::string TXMLElement::GetNamespaceURI(std::string_view Qualifier) const {
  const TXMLAttribute* declaration =
      FindNamespace([&](const TXMLAttribute& attribute) { return win::SameText(attribute.NamespaceAlias(), Qualifier); });
  return declaration ? declaration->NamespaceURI() : std::string();
}

const TXMLAttribute* TXMLElement::NamespaceDeclaration(std::string_view NamespaceURI, bool DefaultOnly) const {
  return FindNamespace([&](const TXMLAttribute& attribute) {
    return (!DefaultOnly || attribute.IsDefaultNamespace()) && win::SameText(attribute.NamespaceURI(), NamespaceURI);
  });
}

bool TXMLElement::IsNamespaceDefined(std::string_view NamespaceURI) const {
  return NamespaceDeclaration(NamespaceURI, false) != nullptr;
}

// The result is empty when nothing declares the namespace, but also when the nearest matching
// declaration is the default one, which has no alias.
std::string TXMLElement::GetNamespaceAlias(std::string_view NamespaceURI) const {
  const TXMLAttribute* declaration = NamespaceDeclaration(NamespaceURI, false);
  return declaration ? declaration->NamespaceAlias() : std::string();
}

bool TXMLElement::IsDefaultNamespace(std::string_view NamespaceURI) const {
  return NamespaceDeclaration(NamespaceURI, true) != nullptr;
}

// With xmlns:a="urn:x" in scope, "b:Item" for urn:x becomes "a:Item". If the default namespace is
// allowed and matches, the name comes back unchanged. An empty result means that no alias was
// found.
std::string TXMLElement::QualifyName(std::string_view NamespaceURI, std::string_view Name,
                                     bool CheckDefaultNameSpace) const {
  if (CheckDefaultNameSpace && IsDefaultNamespace(NamespaceURI)) return std::string(Name);
  const std::string alias = GetNamespaceAlias(NamespaceURI);
  if (alias.empty()) return {};
  // A name that already has a prefix is qualified by its local part.
  const std::size_t colon = Name.find(':');
  return alias + ":" + std::string(colon == std::string_view::npos ? Name : Name.substr(colon + 1));
}

// Tries the prefixed name first, then the plain name in case the namespace is the default here.
// Declarations are looked up from this element upward, so one made on the child itself does not
// count.
TXMLElement* TXMLElement::NSChild(std::string_view Name, std::string_view NamespaceURI) const {
  if (TXMLElement* child = Children(QualifyName(NamespaceURI, Name, false))) return child;
  return Children(QualifyName(NamespaceURI, Name, true));
}

TXMLElement* TXMLElement::NSChildIIndexed(std::string_view Name, std::string_view NamespaceURI, int Index) const {
  if (TXMLElement* child = ChildIndexed(QualifyName(NamespaceURI, Name, false), Index)) return child;
  return ChildIndexed(QualifyName(NamespaceURI, Name, true), Index);
}

TXMLElement* TXMLElement::NSChildByAttribute(std::string_view Name, std::string_view NamespaceURI,
                                             std::string_view Attr, std::string_view AttrVal) const {
  if (TXMLElement* child = ChildByAttribute(QualifyName(NamespaceURI, Name, false), Attr, AttrVal)) return child;
  return ChildByAttribute(QualifyName(NamespaceURI, Name, true), Attr, AttrVal);
}

// Builds a name that AddChild can split again, such as item xsi:type="ns1:TFoo". If the object has
// no type name, the given name is returned without an attribute.
std::string TXMLElement::GetInstanceName(std::string_view Name, const TSerializable* O) const {
  const std::string type = GetSerializableTypeName(O);
  if (type.empty()) return std::string(Name);
  return std::string(FieldElementName(Name)) + " xsi:type=\"ns1:" + type + "\"";
}

std::string TXMLElement::GetInstanceType(std::string_view Name, const TSerializable* O) const {
  const std::string type = GetSerializableTypeName(O);
  if (type.empty()) return std::string(Name);
  return std::string(FieldElementName(Name)) + " xsi:type=\"" + type + "\"";
}

// The prefix of the type is cut off, so "ns1:TFoo" is looked up as "TFoo". Without an xsi:type
// attribute the base class is used.
TSerializableClass TXMLElement::GetObjectClass(TSerializableClass BaseClass) const {
  const std::string attribute = Attribute("xsi:type");
  std::string_view type = FieldElementName(attribute);
  if (const std::size_t colon = type.find(':'); colon != std::string_view::npos) type.remove_prefix(colon + 1);
  if (type.empty()) return BaseClass;
  return FindSerializableClass(type, BaseClass);
}

TSerializableClass TXMLElement::GetObjectClass(std::string_view Name, TSerializableClass BaseClass) const {
  const TXMLElement* child = Children(Name);
  return child ? child->GetObjectClass(BaseClass) : BaseClass;
}

void TXMLElement::Serialize(TSerializer& W) const {
  const std::string indentation(static_cast<std::size_t>(W.Indent) * 4, ' ');
  W.Put(indentation + "<" + W.StartTag(ElementName));
  // The raised indent and the Encoded setting apply to the attributes only; both are put back at
  // the end of this block, before children are written. Without that, this element's setting would
  // carry over to later ones.
  if (AttributesCount() > 0 && !W.ShortXMLTag) {
    Restore indent(W.Indent);
    Restore encoded(W.Encoded);
    ++W.Indent;
    W.Encoded = Encoded || IsPolymorphic;
    fAttributes->Serialize(W);
  }
  // An existing list, even an empty one, gives separate start and end tags. The element's text is
  // one string and goes ahead of all children, wherever it stood between them when read.
  if (fChildren) {
    W.PutLn(">" + EscapeXMLText(fElementData));
    WriteChildren(W);
    W.PutLn(indentation + "</" + W.EndTag(ElementName) + ">");
  } else if (!fElementData.empty()) {
    W.PutLn(">" + EscapeXMLText(fElementData) + "</" + W.EndTag(ElementName) + ">");
  } else {
    W.PutLn(" />");
  }
}

void TXMLElement::WriteChildren(TSerializer& W) const {
  Restore indent(W.Indent);
  ++W.Indent;
  for (const auto& child : *fChildren) child->Serialize(W);
}

void TXMLElement::DeSerialize(TSerializer& R) {
  std::string token = R.Peek();
  const auto next = [&] { R.Get(token); };
  const auto skipInstructions = [&] {
    // Skips to the closing "?>", also stopping at the end of the text, so an unclosed instruction
    // cannot loop forever.
    while (token == "<?") {
      do next();
      while (token != "?>" && !AtEnd(token));
      next();
    }
  };
  const auto expect = [&](std::string_view expected) {
    if (token != expected)
      R.ParseError("expecting \"" + std::string(expected) + "\" but found \"" + token + "\"");
    next();
  };

  skipInstructions();
  expect("<");
  // Each level is one more call: a hostile text must not exhaust the stack.
  int depth = 0;
  // Depth is the number of ancestors: the root has 0, and an element with MaxXMLNesting ancestors
  // is refused. Counting stops once the limit is passed.
  for (const TXMLElement* element = Parent; element && depth <= MaxXMLNesting; element = element->Parent) ++depth;
  if (depth >= MaxXMLNesting) RaiseNestingError("XML elements", MaxXMLNesting);
  if (ElementName.empty() && (token.empty() || !IsIdentifierStart(token[0]))) R.ParseError("Identifier expected.");
  ElementName = token;
  next();
  if (token != ">" && token != "/>") {
    fAttributes = std::make_unique<TXMLAttributes>();
    fAttributes->DeSerialize(R);
    // The attributes moved the reader on, so the local token is stale and has to be fetched again.
    token = R.Peek();
  }
  if (token == "/>") {
    next();
    return;
  }
  expect(">");
  skipInstructions();
  // A text that breaks off also ends this loop; the check for "</" below then reports it.
  while (token != "</" && !AtEnd(token)) {
    if (token == "<![CDATA[") {
      // CDATA is the element's text, taken as it stands.
      next();
      fElementData += token;
      next();
    } else if (token == "<!--") {
      next();
      AdoptChild(std::make_unique<TXmlCommentSection>(DedentSectionText(token), this));
      next();
    } else if (token == "<") {
      // The child is put into the tree before it is parsed, because its Parent link is needed for
      // the depth check. Afterwards the current token is the one behind its end tag.
      AddChild("").DeSerialize(R);
      token = R.Peek();
    } else {
      fElementData += UnescapeXML(token);
      next();
    }
    skipInstructions();
  }
  expect("</");
  // The end tag must repeat the start tag's name exactly, prefix and case included.
  expect(ElementName);
  expect(">");
}

// With SerializeContent set, only the data is written, without markers or indentation, and no line
// break follows the last line. Otherwise each line is indented except empty ones, which would gain
// trailing blanks.
void TXMLCDataSection::Serialize(TSerializer& W) const {
  const std::string indentation(static_cast<std::size_t>(W.Indent) * 4, ' ');
  if (!SerializeContent) W.PutLn(indentation + "<![CDATA[");
  const auto lines = SplitLines(fElementData);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = (lines[i].empty() || SerializeContent ? "" : indentation) + std::string(lines[i]);
    if (SerializeContent && i + 1 == lines.size())
      W.Put(line);
    else
      W.PutLn(line);
  }
  W.Flush();
  if (!SerializeContent) W.PutLn(indentation + "]]>");
}

// Sets the markers on lines of their own and indents the text like them. DedentSectionText takes
// that indentation off when reading, so the text does not drift right with each round.
void TXmlCommentSection::Serialize(TSerializer& W) const {
  const std::string indentation(static_cast<std::size_t>(W.Indent) * 4, ' ');
  W.PutLn(indentation + "<!--");
  for (const auto line : SplitLines(fElementData)) W.PutLn(indentation + std::string(line));
  W.PutLn(indentation + "-->");
}

// A missing child gives an empty string, and single LF line breaks come back as CR LF.
void TXMLElement::ReadString(std::string_view Name, std::string& S) {
  S = WithCrLf(Name == ListItemName ? fElementData : ChildData(Name));
}

void TXMLElement::WriteString(std::string_view Name, std::string_view S) {
  // Nothing is written for this value, so a missing child stays missing and an existing one keeps
  // its text.
  if (S == NilString) return;
  if (Name == ListItemName)
    fElementData = S;
  else
    SetChildData(Name, S);
}

void TXMLElement::ReadObject(std::string_view Name, TSerializable& O) {
  // The child element serves as the object's serializer. Without such a child the object keeps its
  // present values.
  if (TXMLElement* child = Children(Name)) O.DeSerialize(*child);
}

void TXMLElement::WriteObject(std::string_view Name, const TSerializable* O) {
  if (!O) return;
  TXMLElement* child = Children(Name);
  O->Serialize(child ? *child : AddChild(Name));
}

// The child's xsi:type picks the class to create. A missing child still gives a new object of the
// base class, with nothing read into it. The class found is used unchecked, so BaseClass must not
// be null.
std::unique_ptr<TSerializable> TXMLElement::ReadPolyObject(std::string_view Name, TSerializableClass BaseClass) {
  auto object = GetObjectClass(Name, BaseClass)->Create();
  if (object) ReadObject(Name, *object);
  return object;
}

void TXMLElement::WritePolyObject(std::string_view Name, const TSerializable* O) {
  if (!O) return;
  const std::string name = GetInstanceName(Name, O);
  TXMLElement* child = Children(name);
  if (!child) child = &AddChild(name);
  // Makes Serialize turn Encoded on for this element; otherwise its xsi:type attribute would be
  // left out of the text.
  child->IsPolymorphic = true;
  O->Serialize(*child);
}

// Without a class or a created object the element is skipped, so the list can end up shorter than
// the number of elements. The list takes ownership once the item has been read.
void TXMLElement::ReadItem(TXMLElement& Child, TSerializableClass Class, TSerializableList& A) {
  auto item = Class ? Class->Create() : nullptr;
  if (!item) return;
  item->DeSerialize(Child);
  A.Add(std::move(item));
}

void TXMLElement::ReadList(std::string_view Name, TSerializableList& A) {
  A.Clear();
  for (TXMLElement* child : ChildrenNamed(Name)) ReadItem(*child, A.MemberClass, A);
}

void TXMLElement::WriteList(std::string_view Name, const TSerializableList& A) {
  // Collected before anything is added, so items overwrite the earlier elements by position: with
  // two elements and three items, the first two are reused and the third is appended.
  const std::vector<TXMLElement*> existing = ChildrenNamed(Name);
  for (int i = 0; i < A.Count(); ++i) {
    TXMLElement* child = static_cast<std::size_t>(i) < existing.size() ? existing[i] : nullptr;
    A.Items(i).Serialize(child ? *child : AddChild(Name));
  }
}

void TXMLElement::ReadPolyList(std::string_view Name, TSerializableList& A) {
  A.Clear();
  for (TXMLElement* child : ChildrenNamed(Name)) ReadItem(*child, child->GetObjectClass(A.MemberClass), A);
}

// The items are the children of one container element, whatever their names, whereas ReadPolyList
// takes same-named children of this element.
void TXMLElement::ReadDOTNETPolyList(std::string_view Name, TSerializableList& A) {
  A.Clear();
  TXMLElement* container = Children(Name);
  if (!container) return;
  for (int i = 0; i < container->ChildCount(); ++i) {
    TXMLElement& child = container->ChildrenByIndex(i);
    ReadItem(child, child.GetObjectClass(A.MemberClass), A);
  }
}

void TXMLElement::WritePolyList(std::string_view Name, const TSerializableList& A) {
  for (int i = 0; i < A.Count(); ++i) {
    const TSerializable& item = A.Items(i);
    const std::string name = GetInstanceName(Name, &item);
    TXMLElement* child = ChildIndexed(name, i);
    if (!child) child = &AddChild(name);
    child->IsPolymorphic = true;
    item.Serialize(*child);
  }
}

// Empties a container that is already there, so that writing a list again does not append to the
// old items. Clear takes the container's attributes away too.
TXMLElement& TXMLElement::ClearedContainer(std::string_view Name) {
  TXMLElement* container = Children(Name);
  if (!container) return AddChild(Name);
  container->Clear();
  return *container;
}

void TXMLElement::WriteDOTNetPolyList(std::string_view Name, std::string_view ElementType,
                                      const TSerializableList& A) {
  TXMLElement& container = ClearedContainer(Name);
  for (int i = 0; i < A.Count(); ++i) {
    const TSerializable& item = A.Items(i);
    TXMLElement& child = container.AddChild(GetInstanceType(ElementType, &item));
    // Lets the xsi:type attribute be written. Unlike IsPolymorphic, this setting also passes to
    // elements that the item adds through AddChild.
    child.Encoded = true;
    item.Serialize(child);
  }
}

void TXMLElement::ReadStrings(std::string_view Name, std::vector<std::string>& S) {
  S.clear();
  for (const TXMLElement* child : ChildrenNamed(Name)) S.push_back(child->fElementData);
}

void TXMLElement::WriteStrings(std::string_view Name, const std::vector<std::string>& S) {
  const std::vector<TXMLElement*> existing = ChildrenNamed(Name);
  // Existing elements get new text by position, and further ones are added when they run out.
  for (std::size_t i = 0; i < S.size(); ++i) (i < existing.size() ? *existing[i] : AddChild(Name)).fElementData = S[i];
}

void TXMLElement::ReadEncodedArray(std::string_view Name, TSerializableList& A) {
  A.Clear();
  TXMLElement* container = Children(Name);
  if (!container) return;
  for (int i = 0; i < container->ChildCount(); ++i) {
    // If the list cannot make a new item, reading stops and the items read so far stay.
    if (!A.AddNewItem()) return;
    A.DeSerializeItem(ListItemName, A.Count() - 1, container->ChildrenByIndex(i));
  }
}

void TXMLElement::WriteEncodedArray(std::string_view Name, const TSerializableList& A) {
  TXMLElement& container = ClearedContainer(Name);
  const TXMLDocument* document = container.GetDocument();
  const bool namedByType = document && document->NETEncoding;
  std::string typeName;
  for (int i = 0; i < A.Count(); ++i) {
    // The type name is looked up until an item gives one and then reused, so later items take that
    // name whatever their own type.
    if (namedByType && typeName.empty()) typeName = GetSerializableTypeName(&A.Items(i));
    TXMLElement& child = container.AddChild(namedByType ? std::string_view(typeName) : "item");
    A.SerializeItem(ListItemName, i, child);
  }
}

void TXMLElement::ReadEncodedStrings(std::string_view Name, std::vector<std::string>& S) {
  S.clear();
  if (TXMLElement* container = Children(Name))
    for (int i = 0; i < container->ChildCount(); ++i) S.push_back(container->ChildrenByIndex(i).fElementData);
}

void TXMLElement::WriteEncodedStrings(std::string_view Name, const std::vector<std::string>& S) {
  TXMLElement& container = ClearedContainer(Name);
  const TXMLDocument* document = container.GetDocument();
  const std::string_view childName = document && document->NETEncoding ? "string" : "item";
  for (const auto& text : S) container.AddChild(childName, text);
}

void TXMLElement::WriteStringArray(std::string_view AName, const std::vector<std::string>& AStrings) {
  TXMLElement* container = Children(AName);
  if (container) {
    container->Clear();
  } else {
    container = &AddChild(AName);
    // Declares the prefix that the a:string children below are written with.
    container->AddAttribute("xmlns:a", DataContractArraysNamespace);
    container->AddAttribute("xmlns:i", XMLSchemaInstanceNamespace);
  }
  for (const auto& text : AStrings) container->AddChild("a:string", text);
}

}  // namespace ws
