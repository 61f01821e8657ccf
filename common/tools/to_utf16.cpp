// Build step: writes a UTF-8 text file as UTF-16LE with a byte-order mark and CR LF line ends.
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/utf.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: to_utf16 INPUT OUTPUT\n";
        return 64;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string crlf;
    for (char c : text.str()) {
        if (c == '\r') continue;
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "\xFF\xFE" << suite::utf8ToUtf16le(crlf);
    return out ? 0 : 1;
}
