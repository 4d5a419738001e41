// make_icon: draws the program icon, its 256-colour image and its 32-bit images, and writes
// them as one .ico file.
//   make_icon OUTPUT.ico
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/make_icon/FacePainter.h"
#include "tools/make_icon/IcoWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon OUTPUT.ico\n";
        return 2;
    }
    std::vector<honokaze::TrueColourImage> trueColour;
    for (const int size : honokaze::FacePainter::kTrueColourSizes) {
        trueColour.push_back(honokaze::FacePainter::paintTrueColour(size));
    }
    const std::string bytes =
        honokaze::IcoWriter::write(honokaze::FacePainter::paint(), trueColour);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "make_icon: " << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
