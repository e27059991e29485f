// Build tool: turns the schema SQL text into a blank database file, whose
// table ClesNoms names the folding of this build's name keys.
// Usage: mkdb SCHEMA.sql OUT
// OUT is written anew.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "basevide.h"
#include "stockage/format/forme.h"
#include "stockage/noms.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdb SCHEMA.sql OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkdb: cannot read %s\n", argv[1]);
        return 1;
    }
    // The program reads the same schema, compiled into it, with its notes
    // of what the upgrade makes: one it could not read fails the build.
    try {
        dao::Forme();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdb: %s\n", e.what());
        return 1;
    }
    std::stringstream sql;
    sql << in.rdbuf();
    sql << "\nINSERT INTO ClesNoms (Revision, Unicode) VALUES (" << dao::RevisionPli << ", '"
        << dao::VersionUnicode().toStdString() << "');\n";
    const fs::path out = fs::u8path(argv[2]);
    const fs::path tmp = out.string() + ".tmp";
    fs::remove(tmp);
    const std::string erreur = CreerBaseVide(tmp.string(), sql.str());
    if (!erreur.empty()) {
        std::fprintf(stderr, "mkdb: %s\n", erreur.c_str());
        return 1;
    }
    fs::rename(tmp, out);
    return 0;
}
