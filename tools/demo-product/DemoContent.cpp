/*
 * Makes the contents of a demonstration product: program files, settings, examples, optional bulk
 * files, and the installer's theme and licence texts. DemoPackages builds names and bytes in
 * memory and writes nothing, while WriteDemoPayloadExtras writes its files below the given folder
 * through WriteText. Program and design contents come from generators started with fixed seeds,
 * without clock or chance, so the same arguments give the same packages. Changing a seed, a size
 * or a generator step changes those bytes.
 */
#include "tools/demo-product/DemoContent.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "tools/demo-product/NetworkPictures.h"

namespace quenor::tools {

namespace {

namespace fs = std::filesystem;

// Text that reads like a program library's contents: the same seed gives the same bytes.
std::string LibraryBytes(std::uint64_t seed, std::size_t size) {
  // The text grows from the front and the size only decides where it is cut, so a shorter result
  // is the beginning of a longer one with the same seed. DemoPackages relies on this for its
  // second build.
  std::string bytes;
  bytes.reserve(size);
  // Adding 1 keeps seed 0 from starting at state 0, which the shifts and exclusive-ors below could
  // never leave.
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  while (bytes.size() < size) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Runs of repeated words compress as programs do, by about half.
    const char* words[] = {"net ", "pad ", "via ", "layer ", "track ", "board ", "route ", "drill "};
    // The lowest three bits choose the word. A capital letter follows when the state divides by 5,
    // about one time in five, and breaks up the repetition.
    bytes += words[state % 8];
    if (state % 5 == 0) bytes += static_cast<char>('A' + state % 26);
  }
  // The last word can run up to six characters over, so the text is cut to the exact size.
  bytes.resize(size);
  return bytes;
}

// Bytes that hardly compress, as a design's binary data does.
std::string BinaryBytes(std::uint64_t seed, std::size_t size) {
  // The string has its full size from the start, and the loop overwrites one byte for each step of
  // the generator.
  std::string bytes(size, '\0');
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The cast keeps eight bits, so the byte is bits 24 to 31 of the state.
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Writes the low byte first whatever the machine's own byte order, as bitmap headers need it. Bits
// above the sixteenth are dropped: 54 gives the bytes 36 00 in hexadecimal.
void Append16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// The low half goes first, so 0x12345678 becomes the bytes 78 56 34 12.
void Append32(std::string& out, unsigned v) {
  Append16(out, v & 0xFFFF);
  Append16(out, v >> 16);
}

// The product's theme list: light by default until the installer's theme choice writes another.
const char* kDemoThemes =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- Start themes of Quenor Studio -->\r\n<themes>\r\n"
    "  <theme name=\"Quenor Light\" file=\"Light.theme\" default=\"True\"/>\r\n"
    "  <theme name=\"Quenor Dark\" file=\"Dark.theme\" default=\"False\"/>\r\n</themes>\r\n";

// The %s is a mark that Rtf replaces, not a printf format. RTF counts font sizes in half points,
// so fs18 is 9 points.
const char* kRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Segoe UI;}}\\f0\\fs18 %s\\par}";

// The licence texts use what the agreement viewer reads: fonts, bold headings, bullets, a field, special
// characters and code-page bytes.
const char* kEulaEnglish =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Segoe UI;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue0;}{\\*\\generator Quenor demo maker;}\r\n"
    "\\pard\\qc\\sa200\\b\\f0\\fs28 QUENOR STUDIO END-USER LICENSE AGREEMENT\\b0\\par\r\n"
    "\\pard\\qj\\sa120\\fs18 IMPORTANT \\emdash  READ CAREFULLY. This End-User License Agreement (\\ldblquote "
    "Agreement\\rdblquote ) is a legal agreement between you and Quenor for the software product Quenor Studio"
    "\\~24, which includes computer software and associated media and documentation.\\par\r\n"
    "\\pard\\sa120\\b 1. GRANT OF LICENSE\\b0\\par\r\n"
    "\\pard\\qj\\sa120 You may install and use one copy of the software on each computer you own:\\par\r\n"
    "{\\pntext\\f1\\'b7\\tab}\\pard\\li720\\fi-360 for designing printed circuit boards;\\par\r\n"
    "{\\pntext\\f1\\'b7\\tab}for evaluating the software\\rquote s features;\\par\r\n"
    "{\\pntext\\f1\\'b7\\tab}for teaching and learning.\\par\r\n"
    "\\pard\\sa120\\b 2. RESTRICTIONS\\b0\\par\r\n"
    "\\pard\\qj\\sa120 You may not reverse engineer, decompile or disassemble the software, except and only to "
    "the extent that such activity is expressly permitted by applicable law.\\par\r\n"
    "\\pard\\sa120\\b 3. COPYRIGHT\\b0\\par\r\n"
    "\\pard\\qj\\sa120 All title and copyrights in and to the software are owned by Quenor\\'a9 and its "
    "suppliers. See {\\field{\\*\\fldinst HYPERLINK \"https://www.quenor.com/legal\"}{\\fldrslt "
    "{\\ul www.quenor.com/legal}}} for details.\\par\r\n"
    "\\pard\\sa120\\b 4. LIMITED WARRANTY\\b0\\par\r\n"
    "\\pard\\qj\\sa120 The software is provided \\ldblquote as is\\rdblquote  without warranty of any kind. "
    "In no event shall Quenor be liable for any damages whatsoever arising out of the use of or inability to use "
    "this product.\\par\r\n"
    "\\pard\\sa120\\b 5. TERMINATION\\b0\\par\r\n"
    "\\pard\\qj\\sa120 Without prejudice to any other rights, Quenor may terminate this Agreement if you fail to "
    "comply with its terms and conditions. In such event, you must destroy all copies of the software.\\par\r\n"
    "\\pard\\sa120\\b 6. GOVERNING LAW\\b0\\par\r\n"
    "\\pard\\qj This Agreement is governed by the laws of the country in which you acquired the software.\\par\r\n"
    "}\r\n";

const char* kEulaGerman =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Segoe UI;}}\r\n"
    "{\\info{\\title Lizenzvertrag}}\r\n"
    "\\pard\\qc\\sa200\\b\\f0\\fs28 QUENOR STUDIO ENDBENUTZER-LIZENZVERTRAG\\b0\\par\r\n"
    "\\pard\\qj\\sa120\\fs18 WICHTIG \\endash  BITTE SORGF\\'c4LTIG LESEN. Dieser Endbenutzer-Lizenzvertrag "
    "(\\'84Vertrag\\ldblquote ) ist ein rechtsg\\'fcltiger Vertrag zwischen Ihnen und Quenor \\'fcber das "
    "Softwareprodukt Quenor Studio\\~24.\\par\r\n"
    "\\pard\\sa120\\b 1. LIZENZGEW\\u196?HRUNG\\b0\\par\r\n"
    "\\pard\\qj\\sa120 Sie d\\u252?rfen eine Kopie der Software auf jedem Computer installieren und verwenden, "
    "der Ihnen geh\\u246?rt.\\par\r\n"
    "{\\listtext\\bullet\\tab}\\pard\\li720\\fi-360 zum Entwurf von Leiterplatten;\\par\r\n"
    "{\\listtext\\bullet\\tab}zur Bewertung der Funktionen;\\par\r\n"
    "{\\listtext\\bullet\\tab}f\\'fcr Lehre und Ausbildung.\\par\r\n"
    "\\pard\\sa120\\b 2. EINSCHR\\'c4NKUNGEN\\b0\\par\r\n"
    "\\pard\\qj\\sa120 Sie d\\'fcrfen die Software nicht zur\\'fcckentwickeln, dekompilieren oder "
    "disassemblieren, soweit dies nicht ausdr\\'fccklich gesetzlich erlaubt ist.\\par\r\n"
    "\\pard\\sa120\\b 3. URHEBERRECHT\\b0\\par\r\n"
    "\\pard\\qj\\sa120 Alle Rechte an der Software liegen bei Quenor und seinen Lieferanten.\\par\r\n"
    "\\pard\\sa120\\b 4. GEW\\'c4HRLEISTUNG\\b0\\par\r\n"
    "\\pard\\qj Die Software wird \\'84wie besehen\\ldblquote  ohne jegliche Gew\\'e4hrleistung "
    "bereitgestellt.\\par\r\n"
    "}\r\n";

// The text goes in as it is, so a backslash or brace in it would be read as RTF. The mark is
// searched for before the text is inserted, so a %s inside the text does no harm.
std::string Rtf(const std::string& text) {
  std::string rtf(kRtf);
  rtf.replace(rtf.find("%s"), 2, text);
  return rtf;
}

// The theme's check box strip (normal, hot, pressed, disabled frames of unchecked, checked, grayed) or
// radio button strip (of unchecked and checked): our own plain drawings of 13-pixel frames, drawn at
// `scale` times that size.
std::string CheckStrip(bool radio, int scale) {
  // Normal, hot, pressed, disabled: even the disabled box and mark keep 3:1 on the dark page.
  const char* borders[] = {"#909090", "#d0d0d0", "#ffffff", "#808080"};
  const int values = radio ? 2 : 3;
  // In drawing units a check box strip is 13 * 4 * 3 = 156 high and a radio strip 13 * 4 * 2 =
  // 104. Only the outer width and height are multiplied by the scale; the viewBox stays the same,
  // so one set of coordinates serves both sizes. At scale 2 the check box strip is 26 by 312.
  const int height = 13 * 4 * values;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(13 * scale) +
                    "\" height=\"" + std::to_string(height * scale) + "\" viewBox=\"0 0 13 " +
                    std::to_string(height) + "\">";
  for (int value = 0; value < values; ++value)
    for (int look = 0; look < 4; ++look) {
      // Frames are ordered by value first and look second: the pressed, checked frame is number 1
      // * 4 + 2 = 6 and starts at 78. The order is part of the strip's meaning and has to stay.
      const std::string top = std::to_string((value * 4 + look) * 13);
      const std::string border = borders[look], mark = look == 3 ? "#808080" : "#e0e0e0";
      svg += "<g transform=\"translate(0 " + top + ")\">";
      if (radio) {
        svg += "<circle cx=\"6.5\" cy=\"6.5\" r=\"5.5\" fill=\"#262a30\" stroke=\"" + border + "\"/>";
        if (value == 1) svg += "<circle cx=\"6.5\" cy=\"6.5\" r=\"2.5\" fill=\"" + mark + "\"/>";
      } else {
        // The half-unit offset puts the one-unit outline exactly on the outermost pixels of the
        // 13-pixel frame, which keeps it sharp. Value 0 gets the box alone.
        svg += "<rect x=\"0.5\" y=\"0.5\" width=\"12\" height=\"12\" fill=\"#262a30\" stroke=\"" + border + "\"/>";
        if (value == 1)
          svg += "<path d=\"M3 6.5 L5.5 9 L10 4\" fill=\"none\" stroke=\"" + mark + "\" stroke-width=\"2\"/>";
        if (value == 2) svg += "<rect x=\"3.5\" y=\"5.5\" width=\"6\" height=\"2\" fill=\"" + mark + "\"/>";
      }
      svg += "</g>";
    }
  return svg + "</svg>";
}

}  // namespace

// Creates the missing folders and replaces an existing file. Binary mode keeps the bytes as given,
// which bitmaps need and which leaves the \r\n in the texts alone.
void WriteText(const fs::path& File, const std::string& Text) {
  fs::create_directories(File.parent_path());
  std::ofstream out(File, std::ios::binary | std::ios::trunc);
  out << Text;
  // One check covers opening, writing and flushing: a stream that failed earlier is still in its
  // failed state here. Text still in the buffer may meet a write error only at the flush.
  if (!out.flush()) throw std::runtime_error("Cannot write " + File.string());
}

// Returns the packages with their files' whole contents in memory. The fixed packages come first,
// and later steps reach them by position, so reordering the list or the Studio files means
// changing those indexes too.
std::vector<TDemoPackage> DemoPackages(int Build, const TDemoBulk& Bulk, bool Online) {
  const std::string version = "24.1.0." + std::to_string(Build);
  std::vector<TDemoPackage> packages = {
      {"Program",
       "Studio",
       {{"Application\\QuenorStudio.exe", "Quenor Studio " + version + "\n" + LibraryBytes(1, 20000)},
        {"Application\\Bin\\Core.dll", LibraryBytes(Build == 1 ? 2 : 3, 60000)},
        {"Application\\Bin\\Schematic.dll", LibraryBytes(4, 40000)}}},
      {"Settings",
       "Settings",
       {{"VornSettings\\Defaults.ini", "[Defaults]\r\nTheme=Dark\r\n"},
        // Where the product reads its start theme; the installer's theme choice writes the default.
        {"Application\\System\\QuenorStudio.Merrow", "[Merrow]\r\nThemesFileName=Themes.xml\r\n"},
        {"Application\\System\\Themes\\Themes.xml", kDemoThemes}}},
      {"Examples", "Examples", {{"VornDocs\\Examples\\Readme.txt", "Examples of Quenor Studio\r\n"}}},
      // Large enough that leaving it out shows in the feature page's size text.
      {"Scripts", "Scripting", {{"Application\\Scripts\\Automation.dll", LibraryBytes(5, 30000)}}},
  };
  // Index 2 is the Examples package. The design file has 600 * 1024 = 614,400 bytes.
  if (Online) packages[2].Files.emplace_back("VornDocs\\Examples\\Router Board.PcbDoc", BinaryBytes(7, 600u << 10));
  if (Build == 2) {
    // Build 2 shares the first part of its core library with build 1, as a real update does.
    auto& core = packages[0].Files[1].second;
    // Build 1 has 60,000 bytes from seed 2, and a shorter run of that seed is its beginning, so
    // the first 50,000 bytes are equal in both builds. The last 10,000 come from seed 3, and the
    // size stays at 60,000.
    core = LibraryBytes(2, 50000) + LibraryBytes(3, 10000);
  }
  // A ZIP archive holds at most 65,535 entries: the small files go in packages of 50,000.
  constexpr int kFilesPerPackage = 50000;
  // Used as a divisor below, so zero or a negative number is raised to 1.
  const int perFolder = std::max(Bulk.PerFolder, 1);
  // With 120,000 files this makes Library and Library1 with 50,000 each and Library2 with 20,000.
  // With none the loop does not run and no such package is added.
  for (int first = 0; first < Bulk.Files; first += kFilesPerPackage) {
    TDemoPackage library{first == 0 ? "Library" : "Library" + std::to_string(first / kFilesPerPackage), "Studio", {}};
    // The number i runs on across packages, so names do not repeat and a folder can be split
    // between two packages. With 100 to a folder, file 250 is Part2\Symbol250.SchLib. Sizes go
    // from 2,000 to 4,999 bytes, and each file has its own seed.
    for (int i = first; i < std::min(Bulk.Files, first + kFilesPerPackage); ++i)
      library.Files.emplace_back("VornDocs\\Library\\Part" + std::to_string(i / perFolder) + "\\Symbol" +
                                     std::to_string(i) + ".SchLib",
                                 LibraryBytes(100 + static_cast<std::uint64_t>(i), 2000 + i % 3000));
    packages.push_back(std::move(library));
  }
  if (Bulk.Large > 0) {
    TDemoPackage large{"Models", "Studio", {}};
    // The shift turns megabytes into bytes, 3 into 3,145,728. The number is widened before it, so
    // on a 64-bit build 2,048 and more do not overflow an int. The models are all held in memory
    // together.
    for (int i = 0; i < Bulk.Large; ++i)
      large.Files.emplace_back("Application\\Models\\Model" + std::to_string(i) + ".bin",
                               LibraryBytes(9000 + static_cast<std::uint64_t>(i),
                                            static_cast<std::size_t>(Bulk.LargeMB) << 20));
    packages.push_back(std::move(large));
  }
  return packages;
}

// Builds an uncompressed 24-bit BMP: a 14-byte file header, a 40-byte information header, then the
// rows.
std::string DemoBitmap(int Width, int Height, unsigned Rgb) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16, while 800
  // needs 2,400 and takes no padding.
  const int stride = (Width * 3 + 3) & ~3;
  std::string bmp = "BM";
  Append32(bmp, static_cast<unsigned>(54 + stride * Height));
  Append32(bmp, 0);
  // The pixels start right after the two headers, 14 + 40 = 54.
  Append32(bmp, 54);
  Append32(bmp, 40);
  Append32(bmp, static_cast<unsigned>(Width));
  // A positive height tells readers that the bottom row comes first, which the loop below must
  // keep to.
  Append32(bmp, static_cast<unsigned>(Height));
  Append16(bmp, 1);
  Append16(bmp, 24);
  // Compression, image size, two resolutions and two colour counts. Zero means uncompressed, and
  // the image size may be left at zero in that case.
  for (int i = 0; i < 6; ++i) Append32(bmp, 0);
  for (int y = 0; y < Height; ++y) {
    // Rows go from the bottom up. A lighter band across the upper part: the installer window's page
    // navigator, lower down, paints the form's plain colour under itself and would cut a band in two.
    const int fromTop = Height - 1 - y;
    // For a height of 570 the band covers rows 58 to 227 from the top.
    const bool band = fromTop > Height / 10 && fromTop < 4 * Height / 10;
    for (int x = 0; x < Width; ++x) {
      // The lift grows from left to right: at a width of 800 it is 0 at the left edge, 12 in the
      // middle and 23 at the last pixel.
      const unsigned lift = band ? 24u * static_cast<unsigned>(x) / static_cast<unsigned>(Width) : 0;
      // BMP stores blue, green, red, so the lowest byte of Rgb goes first. The limit of 255 keeps
      // a bright colour from wrapping round to a dark one.
      bmp += static_cast<char>(std::min(255u, (Rgb & 0xFF) + lift));
      bmp += static_cast<char>(std::min(255u, ((Rgb >> 8) & 0xFF) + lift));
      bmp += static_cast<char>(std::min(255u, ((Rgb >> 16) & 0xFF) + lift));
    }
    bmp.append(static_cast<std::size_t>(stride - Width * 3), '\0');
  }
  return bmp;
}

// Writes the theme, the licence texts and the improvement text below the payload folder. Several
// files name each other, so a file name changed here must also change in the text that refers to
// it.
void WriteDemoPayloadExtras(const fs::path& Payload) {
  const fs::path theme = Payload / "Theme";
  // Colours written with $ have blue in the highest of their three bytes: $00201A16 is the same
  // colour as 0x161A20 in the background picture, so the form and the picture's plain parts match.
  WriteText(theme / "Theme.ini",
            "[Options]\r\nShowPageNavigator=True\r\n\r\n[Form]\r\nColor=$00201A16\r\nImage=Background.bmp\r\n\r\n"
            "[PageNavigator]\r\nItemHeight=24\r\nActiveFontColor=clWhite\r\nInactiveFontColor=$00808080\r\n"
            "ActiveBackColor=$00403020\r\nUpperCase=True\r\n\r\n"
            "[Combo]\r\nColor=$00302A26\r\nFontColor=clWhite\r\nFrameColor=$00707070\r\nSelectedColor=$00604830\r\n"
            "SelectedTextColor=clWhite\r\n\r\n[Edit]\r\nColor=$00302A26\r\nFontColor=clWhite\r\n\r\n"
            "[Check]\r\nImage=Check.svg\r\n\r\n[Radio]\r\nImage=Radio.svg\r\n\r\n"
            "[RichEdit]\r\nColor=$00242424\r\nFontName=Segoe UI\r\nFontSize=9\r\nFontColor=clWhite\r\n");
  // The same 800 by 570 as the client size in the layout file below.
  WriteText(theme / "Background.bmp", DemoBitmap(800, 570, 0x161A20));
  for (const auto& [name, content] : NetworkPictures()) WriteText(theme / name, content);
  for (bool radio : {false, true}) {
    WriteText(theme / (radio ? "Radio.svg" : "Check.svg"), CheckStrip(radio, 1));
    // The double-size strip has the same name with _x2 added; Theme.ini names only the plain one.
    WriteText(theme / (radio ? "Radio_x2.svg" : "Check_x2.svg"), CheckStrip(radio, 2));
  }
  WriteText(theme / "Form_InstallManager.layout",
            "object InstallerForm: TInstallerForm\r\n  ClientHeight = 570\r\n  ClientWidth = 800\r\nend\r\n");
  // Maps each language to the name of one of the two licence files written next, in the same
  // folder.
  WriteText(Payload / "EULA" / "RTF" / "EULA.ini",
            "[EULA]\r\nEnglish=EULA_ENGLISH.rtf\r\nGerman=EULA_GERMAN.rtf\r\n");
  WriteText(Payload / "EULA" / "RTF" / "EULA_ENGLISH.rtf", kEulaEnglish);
  WriteText(Payload / "EULA" / "RTF" / "EULA_GERMAN.rtf", kEulaGerman);
  WriteText(Payload / "ProductImprovement.rtf",
            Rtf("Help improve Quenor Studio by sending anonymous usage data."));
}

}  // namespace quenor::tools
