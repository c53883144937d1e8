#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/files/Files.h"
#include "runtime/text/ColorMix.h"
#include "runtime/diagnostics/Exception.h"
#include "runtime/files/FileHelpers.h"
#include "runtime/files/Images.h"
#include "runtime/files/PathText.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/files/ProductLayout.h"
#include "runtime/files/ShellHelpers.h"
#include "runtime/text/UrlHelpers.h"
#include "tests/support/FakeProgram.h"
#include "tests/support/MachineRootTest.h"

namespace rt {
namespace {

class PlatformUtilsTest : public quenor::test::MachineRootTest {
 protected:
  void SetUp() override {
    MachineRootTest::SetUp();
    std::filesystem::create_directories(Host("C:\\"));
    SetModulePathForTesting("C:\\Setup\\QuenorInstaller.exe");
    ResetProductFoldersForTesting();
    ResetImageFoldersForTesting();
  }
};

TEST(TextHelpersTest, SizesAndQuotes) {
  const std::pair<std::uint64_t, const char*> sizes[] = {
      {0, "0 Bytes"},          {999, "999 Bytes"},       {1000, "0.98 KB"},
      {1536, "1.50 KB"},       {1048576, "1.00 MB"},     {5ull << 30, "5.00 GB"},
      {3ull << 40, "3072.00 GB"},
  };
  for (auto [size, text] : sizes) EXPECT_EQ(SizeToText(size), text) << size;
  EXPECT_EQ(AddQuotes("\""), "\"\"\"");
  EXPECT_EQ(AddQuotes(""), "\"\"");
  EXPECT_EQ(AddQuotes("\"a b\""), "\"a b\"");
  EXPECT_EQ(IncludeTrailingChar("", '/'), "/");
  EXPECT_EQ(IncludeTrailingBackslash(""), "");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(ExcludeTrailingChar("a;", ';'), "a");
  EXPECT_EQ(PosInWideString("b", "abc"), 2u);
  EXPECT_EQ(PosInWideString("x", "abc"), 0u);
}

TEST_F(PlatformUtilsTest, PosixPathsBecomeDrivesOrShares) {
  EXPECT_EQ(PosixPathToWindows("/c/temp/x"), "c:\\temp\\x");
  EXPECT_EQ(PosixPathToWindows("/q/temp/x"), "\\\\q\\temp\\x");
  EXPECT_EQ(PosixPathToWindows("/c"), "/c");
  EXPECT_EQ(PosixPathToWindows("a/b"), "a\\b");
}

TEST(UrlHelpersTest, EscapeURLEncodesEachByteOfACharacter) {
  EXPECT_EQ(EscapeURL("a b&c"), "a%20b%26c");
  EXPECT_EQ(EscapeURL("\xE2\x82\xAC"), "%E2%82%AC");
  EXPECT_EQ(EscapeURL("\"#%*+/;<=>?@[]^`{|}~"), "%22%23%25%2A%2B%2F%3B%3C%3D%3E%3F%40%5B%5D%5E%60%7B%7C%7D%7E");
  EXPECT_EQ(EscapeURL("AZaz09-_.!$'(),:\\"), "AZaz09-_.!$'(),:\\");
  EXPECT_EQ(EscapeURL(std::string("\t\x7f", 2)), "%09%7F");
}

TEST(UrlHelpersTest, IsValidEmail) {
  for (const char* good : {"john.doe@example.com", "a+b@mail.example.co.uk", "\"john doe\"@example.org",
                           "x_y@sub.domain.travel", "foo@1.2.3.4", "foo@[10.0.0.255]"})
    EXPECT_TRUE(IsValidEmail(good)) << good;
  for (const char* bad : {"", "foo bar@1.2.3.4", "foo bar@example.com", "foo@example", "foo@EXAMPLE.COM", "@example.com",
                          "foo@1.2.3.256", "foo@@example.com", "foo@example.com trailing"})
    EXPECT_FALSE(IsValidEmail(bad)) << bad;
}

TEST(UrlHelpersTest, CrackURL) {
  std::string scheme, host, path;
  std::uint16_t port = 0;
  ASSERT_TRUE(CrackURL("https://user:pw@vault.example.com/a%20b/c.asmx?x=1#f", scheme, host, port, path));
  EXPECT_EQ(scheme, "https");
  EXPECT_EQ(host, "vault.example.com");
  EXPECT_EQ(port, 443);
  EXPECT_EQ(path, "/a b/c.asmx");
  ASSERT_TRUE(CrackURL("http://[::1]:8080", scheme, host, port, path));
  EXPECT_EQ(host, "[::1]");
  EXPECT_EQ(port, 8080);
  EXPECT_EQ(path, "");
  EXPECT_FALSE(CrackURL("no url", scheme, host, port, path));
  EXPECT_EQ(port, 0);
  EXPECT_EQ(scheme, "");
}

TEST(UrlHelpersTest, MaskUrlCredentialsHidesEveryAddressUserInformation) {
  const struct {
    const char* text;
    const char* masked;
  } cases[] = {
      {"http://u:secret@host/AppRegistry.asmx", "http://***@host/AppRegistry.asmx"},
      {"HTTPS://user@host:8443", "HTTPS://***@host:8443"},
      {"http://u:p@ss?#w\"rd@host/x?mail=a@b", "http://***@host/x?mail=a@b"},
      {"AppRegistryUrl=http://a:1@one/x|VaultUrl=https://b:2@two|Timeout=30",
       "AppRegistryUrl=http://***@one/x|VaultUrl=https://***@two|Timeout=30"},
      {"http://a:1@one\r\nhttp://two/x@y failed - http://c:3@three", "http://***@one\r\nhttp://two/x@y failed - http://***@three"},
      {"Error from http://u:QZ|SECRET4@127.0.0.1:8080/x", "Error from http://***@127.0.0.1:8080/x"},
      {"http://u:|a|b@host|Timeout=30", "http://***@host|Timeout=30"},
      {"AppRegistryUrl=http://a:1@one|VaultUrl=https://b:2@two", "AppRegistryUrl=http://***@one|VaultUrl=https://***@two"},
      {"AppRegistryUrl=http://one|VaultUrl=https://b:|2@two", "AppRegistryUrl=http://one|VaultUrl=https://***@two"},
      {"http://host/path/user@example.com", "http://host/path/user@example.com"},
      {"no address: u:secret@host", "no address: u:***@host"},
      {"http://", "http://"},
      {"", ""},
      // libcurl sends the user information after one, two or three slashes alike.
      {"LocatorParams: AppRegistryUrl=http:/u:secret@127.0.0.1:18765/registry|Timeout=30",
       "LocatorParams: AppRegistryUrl=http:/***@127.0.0.1:18765/registry|Timeout=30"},
      {"HTTPS:/u@host:8443", "HTTPS:/***@host:8443"},
      {"http:///u:secret@host/x", "http:///***@host/x"},
      {"http:/\\u:secret@host/x", "http:/***@host/x"},
      {"http:/u:secret@host?q@r", "http:/***@r"},
      {"http://a@b:/c:secret@d/x", "http://***@b:/***@d/x"},
      {"http:/host/path/user@example.com", "http:/host/path/user@example.com"},
      {"C:/Users/user/file.txt and 1:/x", "C:/Users/user/file.txt and 1:/x"},
      // A scheme without its slash, or none: libcurl refuses them, and the log still shows no password.
      {"AppRegistryUrl=http:u:secret@host/x|Timeout=30", "AppRegistryUrl=http:***@host/x|Timeout=30"},
      {"Error from ann:secret@host:8080 : refused", "Error from ann:***@host:8080 : refused"},
      {"C:\\Users\\ann@x\\file.txt at 10:30@noon", "C:\\Users\\ann@x\\file.txt at 10:30@noon"},
      {"Signed in: ann@example.com", "Signed in: ann@example.com"},
      // A "/" in the password ends the host for a parser ("u:QZSECRET" is no host and port): the last "@" of
      // the address closes the user information, also past a path's "@", in a list up to its "|".
      {"LocatorParams: AppRegistryUrl=http://u:QZSECRET/S1@127.0.0.1:8080/x|Timeout=30",
       "LocatorParams: AppRegistryUrl=http://***@127.0.0.1:8080/x|Timeout=30"},
      {"http://u:a/b@c/d@host/x and http://u:1234/5@host", "http://***@host/x and http://***@host"},
      {"http://host:8080/users/a@b.com", "http://***@b.com"},
      {"AppRegistryUrl=http://127.0.0.1:18765/registry|VaultUrl=https://b:2@two",
       "AppRegistryUrl=http://127.0.0.1:18765/registry|VaultUrl=https://***@two"},
      // Query parameters that carry passwords, tokens, keys and sessions, named in any case and spelling.
      {"GET http://host/x?user=ann&password=s3cret&lang=en done", "GET http://host/x?user=ann&password=***&lang=en done"},
      {"http://host?Pwd=a&b;c&next=1", "http://host?Pwd=***&next=1"},
      {"http://h/x?access_token=t1;client_secret=c2&X-Amz-Signature=s3&SessionId=s4&apiKey=k5&sig=s6",
       "http://h/x?access_token=***;client_secret=***&X-Amz-Signature=***&SessionId=***&apiKey=***&sig=***"},
      {"http://h/x?passwd=p?w#d&token=", "http://h/x?passwd=***&token=***"},
      {"Url=http://h/x?pass=a|b|Timeout=30", "Url=http://h/x?pass=***|b|Timeout=30"},
      {"http://u:p?token=x@host/y?secret=z", "http://***@host/y?secret=***"},
      {"http://h:1/x?token=a@b", "http://***"},
      {"http://h/x?passage=1&keyword=2&bypass=3&author=4&key=5",
       "http://h/x?passage=1&keyword=***&bypass=3&author=***&key=***"},
      {"http://h/x?secret_key=a&Authorization=Basic%20b&oauth=c&credentials=d&keys=e",
       "http://h/x?secret_key=***&Authorization=***&oauth=***&credentials=***&keys=***"},
      {"http://h/x?pw=a&user[password]=b&user[name]=ann&pin=1&page=2&otp=3&ticket=4",
       "http://h/x?pw=***&user[password]=***&user[name]=ann&pin=***&page=2&otp=***&ticket=***"},
      {"http://h/x?user%5Bpasscode%5D=a&session=b&lang=en", "http://h/x?user%5Bpasscode%5D=***&session=***&lang=en"},
      // Names as the server reads them, escapes decoded.
      {"http://h/x?pass%77ord=a&%73ecret=b&pass%2=c", "http://h/x?pass%77ord=***&%73ecret=***&pass%2=c"},
      // A fragment carries pairs too, after a query or alone.
      {"http://h/x?lang=en#access_token=a&state=1", "http://h/x?lang=en#access_token=***&state=1"},
      {"http://h/cb#token=a;id_token=b done", "http://h/cb#token=***;id_token=*** done"},
      {"http://h/x?user=ann#section", "http://h/x?user=ann#section"},
      {"no address?password=s3cret", "no address?password=s3cret"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskUrlCredentials(c.text), c.masked) << c.text;
}

// Which parameters' values are masked: a table of names that must be and names that carry nothing.
TEST(UrlHelpersTest, IsSecretParameterNameTellsTheNamesThatCarrySecrets) {
  for (const char* name :
       {"password", "Password", "PASSWD", "pwd", "pw", "PW", "new_pw", "pass", "passphrase", "passcode", "pin", "PIN",
        "pin_code", "otp", "totp", "secret", "client_secret", "token", "access_token", "Bearer", "bearer_token", "key",
        "apiKey", "signature", "X-Amz-Signature", "sig", "auth", "oauth", "Authorization", "credential", "session",
        "SessionId", "JSESSIONID", "session_handle", "ticket", "service-ticket",
        // Plurals, bracketed names and escaped ones, as the server reads them.
        "passwords", "pws", "pins", "otps", "passes", "tokens", "keys", "secrets", "credentials", "sessions",
        "tickets", "user[password]", "user[pw]", "password[]", "a[b][token]", "login[pass]", "user%5Bpassword%5D",
        "pass%77ord",
        // The short names as words of a longer one, however it joins them.
        "user_pin", "card_pin", "sms_pass", "user-pass", "api_sig", "user.pin", "pin_number", "USER_PIN",
        "user_pins", "userPin", "smsPass", "apiSig", "userPIN", "account[card_pin]", "user%5Fpin",
        // A secret word followed by others: a harmless value masked costs nothing.
        "secret_value", "token_value", "password_hash", "otp_code", "auth_code", "authCode", "SecretValue",
        "session_timeout", "api-key-id", "access_token_expiry", "user[pin_hint]", "ticket.number",
        // A secret word anywhere in a word, or split off by a digit, a blank or a colon.
        "secretvalue", "tokenvalue", "passwordhash", "authcode", "apikeyid", "pwhash", "Password1", "token value",
        "pin:code", "user pass", "author", "keyword", "keyboard", "sessiontimeout", "ticketing", "tokenizer",
        "secretary"})
    EXPECT_TRUE(IsSecretParameterName(name)) << name;
  for (const char* name :
       {"", "user", "UserName", "name", "lang", "page", "pages", "id", "ids", "Timeout", "SecureLogin", "AppRegistryUrl",
        "sort", "status", "passage", "bypass", "compass", "passive", "spin", "ping", "pinned", "topic", "signed",
        "signal", "user[name]", "user[]", "[]", "filter[lang]", "pass%2", "spin_rate", "bypass_cache", "topic_id",
        "pinned_tab", "signal_level", "spinCount", "bypassCache", "topicId"})
    EXPECT_FALSE(IsSecretParameterName(name)) << name;
}

// A text known to be one address, however malformed: all between the scheme's slashes (or the start) and
// the last "@" before the path goes, blanks and further "@" included.
TEST(UrlHelpersTest, MaskAddressCredentialsHidesTheUserInformationOfAnyAddress) {
  const struct {
    const char* address;
    const char* masked;
  } cases[] = {
      {"http://u:secret@host/x", "http://***@host/x"},
      {"u:secret@host/x", "***@host/x"},
      {"http:u:secret@host/x", "***@host/x"},
      {"http:/u:secret@host/x", "http:/***@host/x"},
      {"HTTPS:\\\\u:secret@host", "HTTPS:\\\\***@host"},
      {"http://u:se cret@host/x", "http://***@host/x"},
      {" http://u:se cret@host", " http://***@host"},
      {"http://u:p@ss@w\"rd@host:8080/x", "http://***@host:8080/x"},
      {"u:p@s s@host", "***@host"},
      {"http://host/path/user@example.com?mail=a@b", "http://host/path/user@example.com?mail=a@b"},
      {"http://host:8080", "http://host:8080"},
      {"http://", "http://"},
      {"@", "***@"},
      {"", ""},
      {"http://u:QZSECRET/S1@127.0.0.1:8080/x", "http://***@127.0.0.1:8080/x"},
      {"http://u:p/w@rd@host/x?mail=a@b", "http://***@b"},
      {"u:p/w@host", "***@host"},
      {"http://host/svc?user=ann&Password=p w&d|x", "http://host/svc?user=ann&Password=***"},
      {"http://***@host/svc?token=t", "http://***@host/svc?token=***"},
      {"http://host#Api-Key=k", "http://host#Api-Key=***"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskAddressCredentials(c.address), c.masked) << c.address;
}

// libcurl reads a proxy without a scheme, or with one and a slash or more, and takes all before the last "@".
TEST(UrlHelpersTest, MaskProxyCredentialsHidesAllBeforeTheLastAt) {
  const struct {
    const char* proxy;
    const char* masked;
  } cases[] = {
      {"u:secret@127.0.0.1:18777", "***@127.0.0.1:18777"},
      {"http://u:secret@proxy:3128", "http://***@proxy:3128"},
      {"socks5h:/u:secret@proxy:1080", "socks5h:/***@proxy:1080"},
      {"http:u:secret@proxy:3128", "***@proxy:3128"},
      {"u:p@ss/w@rd@proxy:3128", "***@proxy:3128"},
      {"u@proxy", "***@proxy"},
      {"u:se cret@proxy:3128", "***@proxy:3128"},
      {"http://u:p/w@rd@proxy:3128", "http://***@proxy:3128"},
      {"***@proxy:3128", "***@proxy:3128"},
      {"proxy:3128", "proxy:3128"},
      {"http://proxy:3128", "http://proxy:3128"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskProxyCredentials(c.proxy), c.masked) << c.proxy;
}

TEST(ColorMixTest, HalfwayColour) {
  EXPECT_EQ(MixColorChannels(0x000000, 0xFFFFFF, 0.5), 0x808080u);  // 127.5 rounds to even 128
  EXPECT_EQ(MixColorChannels(0x102030, 0x302010, 0.0), 0x102010u);
}

// A minimal 32-bit program image whose resource section holds a version resource.
std::string ProgramImage(std::uint32_t versionMS, std::uint32_t versionLS) {
  std::string image(0x400, '\0');
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&image[at], &v, 2); };
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&image[at], &v, 4); };
  image[0] = 'M';
  image[1] = 'Z';
  put32(0x3C, 0x40);
  put32(0x40, 0x00004550);        // "PE\0\0"
  put16(0x44, 0x14C);             // i386
  put16(0x46, 1);                 // one section
  put16(0x54, 224);               // optional header size
  const std::size_t optional = 0x58;
  put16(optional, 0x10B);
  put32(optional + 92, 16);       // data directories
  put32(optional + 96 + 16, 0x1000);  // resources
  put32(optional + 96 + 20, 0x100);
  const std::size_t section = optional + 224;
  std::memcpy(&image[section], ".rsrc", 5);
  put32(section + 8, 0x200);
  put32(section + 12, 0x1000);
  put32(section + 16, 0x200);
  put32(section + 20, 0x200);
  const std::size_t res = 0x200;
  auto directory = [&](std::size_t at, std::uint32_t id, std::uint32_t target) {
    put16(at + 14, 1);
    put32(at + 16, id);
    put32(at + 20, target);
  };
  directory(res + 0x00, 16, 0x80000018);
  directory(res + 0x18, 1, 0x80000030);
  directory(res + 0x30, 0x409, 0x48);
  put32(res + 0x48, 0x1058);
  put32(res + 0x4C, 0x5C);
  put32(res + 0x58 + 40, 0xFEEF04BD);
  put32(res + 0x58 + 48, versionMS);
  put32(res + 0x58 + 52, versionLS);
  return image;
}

TEST_F(PlatformUtilsTest, FileVersionsComeFromTheVersionResource) {
  WriteFile("C:\\ngen.exe", ProgramImage(0x00040008, 0x0FA00001));
  EXPECT_EQ(GetFileVersion("C:\\ngen.exe"), 0x000400080FA00001u);
  EXPECT_EQ(GetFileMajorVersion("C:\\ngen.exe"), 4);
  WriteFile("C:\\script.exe", "#!/bin/sh\n");
  EXPECT_EQ(GetFileVersion("C:\\script.exe"), 0u);
  std::string noResource = ProgramImage(1, 2);
  noResource[0x200 + 16] = 3;  // the type is no longer RT_VERSION
  WriteFile("C:\\plain.exe", noResource);
  EXPECT_EQ(GetFileVersion("C:\\plain.exe"), 0u);
  EXPECT_THROW(GetFileVersion("C:\\missing.exe"), EOSError);
}

TEST_F(PlatformUtilsTest, ListFilesGoesDepthFirstAfterTheFolderOwnFiles) {
  WriteFile("C:\\L\\b.txt", "");
  WriteFile("C:\\L\\a\\x.txt", "");
  WriteFile("C:\\L\\a\\y\\z.txt", "");
  WriteFile("C:\\L\\c\\w.txt", "");
  std::vector<std::string> files;
  ListFiles("C:\\L", true, files);
  EXPECT_EQ(files, (std::vector<std::string>{"C:\\L\\b.txt", "C:\\L\\a\\x.txt", "C:\\L\\a\\y\\z.txt", "C:\\L\\c\\w.txt"}));
  files.clear();
  ListFiles("C:\\L\\", false, files);
  EXPECT_EQ(files, std::vector<std::string>{"C:\\L\\b.txt"});
  EXPECT_EQ(GetFileSizeByFind("C:\\L\\*.txt"), 0u);
  EXPECT_TRUE(ForceFoldersChecked("C:\\New\\Folder"));
  EXPECT_FALSE(ForceFoldersChecked("C:\\L\\b.txt\\sub"));
}

TEST_F(PlatformUtilsTest, FindImageFilePrefersSvgThenFallsBackToPng) {
  WriteFile("C:\\Setup\\System\\Buttons\\Open.png", "png");
  EXPECT_EQ(FindImageFile("Open.bmp", {TImageLocation::ilButtons}), "C:\\Setup\\System\\Buttons\\Open.png");
  WriteFile("C:\\Setup\\Help\\Images\\Open.svg", "svg");
  EXPECT_EQ(FindImageFile("Open.bmp", {TImageLocation::ilButtons, TImageLocation::ilHelp}),
            "C:\\Setup\\Help\\Images\\Open.svg");
  EXPECT_EQ(FindImageFile("Missing.bmp", {TImageLocation::ilButtons}), "Missing.bmp");
  WriteFile("C:\\Setup\\System\\Buttons\\Big_x2.png", "x2");
  WriteFile("C:\\Setup\\System\\Buttons\\Big.png", "x1");
  EXPECT_EQ(FindImageFile("Big.png", {TImageLocation::ilButtons}), "C:\\Setup\\System\\Buttons\\Big.png");
  ScreenPixelsPerInchProc = [] { return 144; };
  EXPECT_EQ(FindImageFile("Big.png", {TImageLocation::ilButtons}), "C:\\Setup\\System\\Buttons\\Big_x2.png");
  ScreenPixelsPerInchProc = [] { return 96; };
}

TEST_F(PlatformUtilsTest, FindHelpFileLooksInTheHelpFolders) {
  EXPECT_EQ(FindHelpFile("C:\\Docs\\a.pdf"), "C:\\Docs\\a.pdf");
  EXPECT_EQ(FindHelpFile("a.pdf"), "C:\\Setup\\Help\\a.pdf");
  WriteFile("C:\\Setup\\System\\Help\\a.pdf", "");
  EXPECT_EQ(FindHelpFile("a.pdf"), "C:\\Setup\\System\\Help\\a.pdf");
}

TEST_F(PlatformUtilsTest, RunAsDesktopUserWaitsWhenAsked) {
  quenor::test::FakeProgram app("App.exe", 4);
  EXPECT_EQ(RunAsDesktopUser("C:\\Windows\\System32\\App.exe", "-x \"y z\"", true, "C:\\"), 4u);
  EXPECT_EQ(app.Calls(), (std::vector<std::vector<std::string>>{{"-x", "y z"}}));
  EXPECT_THROW(RunAsDesktopUser("C:\\missing.exe", "", true, ""), EOSError);
  EXPECT_FALSE(ShellOpenFile("c:\\setup\\quenorinstaller.exe"));

  // A folder of the program's that leads out of the machine is named in the wall's words.
  std::filesystem::create_directories(Outside() / "tools");
  std::filesystem::copy_file("/bin/true", Outside() / "tools" / "App.exe");
  std::filesystem::create_directory_symlink(Outside() / "tools", Host("C:\\Tools"));
  try {
    RunAsDesktopUser("C:\\Tools\\App.exe", "", true, "");
    ADD_FAILURE() << "started";
  } catch (const Exception& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Cannot start a program from \"C:\\Tools\": it leads out of the machine"))
        << error.what();
  }
}

}  // namespace
}  // namespace rt
