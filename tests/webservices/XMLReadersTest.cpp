/*
 * Reads and writes XML through the serializers beside the element tree: a file reader that fills a
 * document, a schema value that keeps a whole element, and a string serializer that handles
 * objects directly. The file cases write their input first and then parse it through DeSerialize.
 * Bad syntax is expected as EPortalServiceError, a file that is absent as rt::Exception.
 */
#include <gtest/gtest.h>

#include "tests/support/MachineRootTest.h"
#include "tests/webservices/TestWireClasses.h"
#include "webservices/soap/PortalServiceError.h"
#include "webservices/xml/XMLDocument.h"
#include "webservices/xml/XMLFileReader.h"
#include "webservices/xml/XMLStringSerializer.h"
#include "webservices/xml/XMLVariantSchema.h"

namespace ws {
namespace {

class XMLFileReaderTest : public quenor::test::MachineRootTest {};

TEST_F(XMLFileReaderTest, ReadsUtf8OrWindows1252AndCountsLines) {
  WriteFile("C:\\data\\utf8.info", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<r n=\"\xC3\xA9\">caf\xC3\xA9</r>\r\n");
  // A lone E9 byte is not valid UTF-8 and no encoding is declared, so it is taken as Windows-1252
  // and reaches the document as C3 A9.
  WriteFile("C:\\data\\ansi.info", "<r n=\"\xE9\">caf\xE9</r>");
  WriteFile("C:\\data\\broken.info", "<r>\r\n<a>\r\n</r>");
  for (const char* name : {"C:\\data\\utf8.info", "C:\\data\\ansi.info"}) {
    TXMLDocument document;
    TXMLFileReader reader(name);
    document.DeSerialize(reader);
    EXPECT_EQ(document.ElementData(), "caf\xC3\xA9") << name;
    EXPECT_EQ(document.Attribute("n"), "\xC3\xA9") << name;
  }
  TXMLDocument broken;
  TXMLFileReader reader("C:\\data\\broken.info");
  try {
    broken.DeSerialize(reader);
    ADD_FAILURE() << "no parse error";
  } catch (const EPortalServiceError& error) {
    // The end tag that fails to match a stands on the third line; each CR LF pair counts as one
    // line.
    EXPECT_NE(std::string(error.what()).find("in line : 3:"), std::string::npos) << error.what();
  }
  TXMLDocument missing;
  TXMLFileReader absent("C:\\data\\absent.info");
  EXPECT_THROW(missing.DeSerialize(absent), rt::Exception);
}

TEST(XMLVariantSchemaTest, KeepsTheWholeElementItWasReadFrom) {
  TXMLElement reply;
  reply.SetValue("<reply><schema a=\"1\"><x>y</x></schema></reply>");
  TXMLVariantSchema schema;
  reply.ReadObject("schema", schema);
  // The source was on one line: the text is written anew with indents, and the enclosing reply is
  // not part of it.
  EXPECT_EQ(schema.XMLString(), "<schema a=\"1\">\r\n    <x>y</x>\r\n</schema>\r\n");
  EXPECT_EQ(schema.XMLElement().ChildData("x"), "y");

  TXMLStringSerializer writer;
  schema.Serialize(writer);
  EXPECT_EQ(writer.Buffer, schema.XMLString());
}

TEST(XMLTextSerializerTest, ObjectsFieldByFieldWithoutATree) {
  test::TTestItem item;
  item.Name = "a<b";
  item.Count = 4;
  TXMLStringSerializer writer;
  writer.WriteObject("Item", &item);
  EXPECT_EQ(writer.Buffer, "<Item>\r\n    <Name>a&lt;b</Name>\r\n    <Count>4</Count>\r\n</Item>\r\n");

  test::TTestItem copy;
  // Reading starts from the text just written, so the escaped "&lt;" has to turn back into "<".
  TXMLStringSerializer reader(writer.Buffer);
  reader.ReadObject("Item", copy);
  EXPECT_EQ(copy.Name, "a<b");
  EXPECT_EQ(copy.Count, 4);

  TXMLStringSerializer missing("<Other/>");
  try {
    missing.ReadObject("Item", copy);
    ADD_FAILURE() << "no parse error";
  } catch (const EPortalServiceError& error) {
    EXPECT_NE(std::string(error.what()).find("Reached EOF - Unable to find object tag name \"Item\""), std::string::npos);
  }
}

}  // namespace
}  // namespace ws
