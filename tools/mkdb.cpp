// Build tool: turns the schema SQL text into a blank database file.
// Usage: mkdb SCHEMA.sql OUT [COPY]
// OUT is written anew; COPY, when given, receives a copy of OUT only if it
// does not exist yet (a collection database is never overwritten).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "basevide.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdb SCHEMA.sql OUT [COPY]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkdb: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream sql;
    sql << in.rdbuf();
    const fs::path out = fs::u8path(argv[2]);
    const fs::path tmp = out.string() + ".tmp";
    fs::remove(tmp);
    const std::string erreur = CreerBaseVide(tmp.string(), sql.str());
    if (!erreur.empty()) {
        std::fprintf(stderr, "mkdb: %s\n", erreur.c_str());
        return 1;
    }
    fs::rename(tmp, out);
    if (argc > 3) {
        const fs::path copy = fs::u8path(argv[3]);
        if (!fs::exists(copy)) fs::copy_file(out, copy);
    }
    return 0;
}
