#pragma once
// The sign-in dialog's pictures as the demo product's theme ships them: our own plain drawings (a letter in
// a circle for each way of signing in, a back arrow, a sign for single sign-on that is not set up) and a
// small spinner, eight dots of which one is lit, as an animated GIF.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/demo-product/GifWriter.h"

namespace quenor::tools {

inline std::string LetterInCircle(const char* letter, const char* fill) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
                     "<circle cx=\"16\" cy=\"16\" r=\"15\" fill=\"") +
         fill +
         "\"/><text x=\"16\" y=\"22\" font-family=\"DejaVu Sans\" font-size=\"17\" font-weight=\"bold\" "
         "text-anchor=\"middle\" fill=\"#ffffff\">" +
         letter + "</text></svg>";
}

inline std::string WaitingGif() {
  constexpr int Size = 32;
  constexpr int Dots = 8;
  std::vector<TGifFrame> frames;
  for (int lit = 0; lit < Dots; ++lit) {
    TGifFrame frame{0, 0, Size, Size, std::vector<std::uint8_t>(Size * Size, 0), 10, 1, 0};
    for (int dot = 0; dot < Dots; ++dot) {
      const double angle = dot * 2 * M_PI / Dots;
      const double cx = 15.5 + 11 * std::sin(angle);
      const double cy = 15.5 - 11 * std::cos(angle);
      for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
          if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 9.0) frame.Pixels[y * Size + x] = dot == lit ? 2 : 1;
    }
    frames.push_back(std::move(frame));
  }
  return WriteGif(Size, Size, {0x000000, 0x707070, 0xF0F0F0}, frames);
}

// File name and content of every picture.
inline std::vector<std::pair<std::string, std::string>> NetworkPictures() {
  std::vector<std::pair<std::string, std::string>> files;
  for (auto [name, letter, fill, hover] : {std::tuple{"Google", "G", "#3a6ea5", "#5a8ec5"},
                                           std::tuple{"Facebook", "f", "#4a5a9a", "#6a7aba"},
                                           std::tuple{"SSO", "S", "#4a8a5a", "#6aaa7a"}}) {
    files.emplace_back(std::string(name) + "-logo.svg", LetterInCircle(letter, fill));
    files.emplace_back(std::string(name) + "-logo-hover.svg", LetterInCircle(letter, hover));
  }
  files.emplace_back("ArrowBack.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
                     "<path d=\"M10 3 L5 8 L10 13\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"2\"/></svg>");
  files.emplace_back("SSONotSupported.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
                     "<circle cx=\"24\" cy=\"24\" r=\"21\" fill=\"none\" stroke=\"#e0a040\" stroke-width=\"4\"/>"
                     "<path d=\"M24 12 V28\" stroke=\"#e0a040\" stroke-width=\"4\"/>"
                     "<circle cx=\"24\" cy=\"35\" r=\"2.5\" fill=\"#e0a040\"/></svg>");
  files.emplace_back("Waiting.gif", WaitingGif());
  return files;
}

}  // namespace quenor::tools
