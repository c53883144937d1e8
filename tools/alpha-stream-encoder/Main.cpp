// AlphaStreamEncoder <32-bit bitmap> <stream>: the compressed image stream of a drawn alpha image.
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/AlphaStream.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: AlphaStreamEncoder <32-bit bitmap> <stream>\n";
    // Exit code 2 means wrong usage, 1 a failure with one of the files.
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    const std::vector<std::uint8_t> bitmap{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::uint8_t> stream = quenor::tools::EncodeAlphaStream(bitmap);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    // Flushing brings out errors still hidden by buffering. A file that could not be opened ends
    // up here too, since the stream stays failed.
    if (!out.flush()) {
      std::cerr << "AlphaStreamEncoder: " << argv[2] << ": cannot be written\n";
      return 1;
    }
  } catch (const std::exception& e) {
    // Names the input file, because the exceptions raised above concern reading or encoding it.
    std::cerr << "AlphaStreamEncoder: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
