// Build tool: turns the reference catalogue's CSV source into the catalogue
// database read by quick creation.
// Usage: mkcatalogue SCHEMA.sql CATALOGUE.csv OUT
//
// The CSV is UTF-8 with a header line (RFC 4180 quoting). The scrambled
// columns are stored through EncoderTexte; OUT is written through a temporary
// file in its folder and renamed into place, so a failed run leaves the old
// file as it was.

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "basevide.h"
#include "core/decodage.h"
#include "stockage/dao.h"

namespace fs = std::filesystem;

namespace {

// The header must equal these names in this order, case included; the INSERT columns and the
// gathered values follow the same order.
const QStringList kColonnes = {"Numero", "Titre", "Tome",    "Serie",  "Dateparu", "Genre",
                               "Dessin", "Scena", "Editeur", "Carton", "Couleur",  "Integrale"};
// Columns stored through EncoderTexte; Numero and Integrale get their own conversion below, and
// Titre is stored as read.
const QSet<QString> kBrouillees = {"Tome",  "Serie",   "Dateparu", "Genre",  "Dessin",
                                   "Scena", "Editeur", "Carton",   "Couleur"};

[[noreturn]] void echouer(const QString& message) {
    std::fprintf(stderr, "mkcatalogue: %s\n", message.toUtf8().constData());
    std::exit(1);
}

// RFC 4180 records: fields separated by commas, quoted fields may hold
// commas, doubled quotes and line ends; records end at CR LF or LF.
std::vector<QStringList> lireCsv(const QString& texte) {
    std::vector<QStringList> lignes;
    QStringList ligne;
    QString champ;
    bool entreGuillemets = false;
    // Set once a field opens with a quote; after the closing quote only a comma or a line end may
    // follow.
    bool champCite = false;
    const int n = texte.size();
    // Pushes the field even when empty: `a,,b` gives three fields, and `a,` followed by a line end
    // gives two.
    auto finirChamp = [&] {
        ligne << champ;
        champ.clear();
        champCite = false;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (entreGuillemets) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one, so `"x""y"` reads as x"y; a lone
                // quote closes the field.
                if (i + 1 < n && texte[i + 1] == '"') {
                    champ += '"';
                    ++i;
                } else {
                    entreGuillemets = false;
                }
            } else {
                champ += c;
            }
        } else if (c == '"') {
            // A quote opens a field only at its very start: `ab"` fails, and so does a second
            // quoted part after a closing quote.
            if (!champ.isEmpty() || champCite)
                echouer(QStringLiteral("stray quote in record %1").arg(lignes.size() + 1));
            entreGuillemets = champCite = true;
        } else if (c == ',') {
            finirChamp();
        } else if (c == '\r' || c == '\n') {
            // CR LF is one record end, as is a lone CR or LF; a blank line yields a record of one
            // empty field.
            if (c == '\r' && i + 1 < n && texte[i + 1] == '\n') ++i;
            finirChamp();
            lignes.push_back(ligne);
            ligne.clear();
        } else {
            if (champCite)
                echouer(QStringLiteral("text after a closing quote in record %1")
                            .arg(lignes.size() + 1));
            champ += c;
        }
    }
    // A record with no line end after it is still kept; text that ends in a line end adds nothing
    // here.
    if (entreGuillemets) echouer("unterminated quoted field");
    if (!champ.isEmpty() || !ligne.isEmpty()) {
        finirChamp();
        lignes.push_back(ligne);
    }
    return lignes;
}

void creerVide(const fs::path& chemin, const QByteArray& schema) {
    const std::string erreur = CreerBaseVide(chemin.string(), schema.toStdString());
    if (!erreur.empty()) echouer(QString::fromStdString(erreur));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkcatalogue SCHEMA.sql CATALOGUE.csv OUT\n");
        return 2;
    }
    QFile fs1(QString::fromLocal8Bit(argv[1]));
    if (!fs1.open(QIODevice::ReadOnly)) echouer("cannot read " + fs1.fileName());
    const QByteArray schema = fs1.readAll();
    QFile fc(QString::fromLocal8Bit(argv[2]));
    if (!fc.open(QIODevice::ReadOnly)) echouer("cannot read " + fc.fileName());
    QString texte = QString::fromUtf8(fc.readAll());
    // The byte-order mark is dropped so that the first header name compares equal to Numero.
    if (texte.startsWith(QChar(0xFEFF))) texte.remove(0, 1);

    const std::vector<QStringList> lignes = lireCsv(texte);
    if (lignes.empty() || lignes.front() != kColonnes)
        echouer("the header must be " + kColonnes.join(','));

    const fs::path sortie = fs::u8path(argv[3]);
    const fs::path temp = sortie.string() + ".tmp";
    // A leftover temporary file is removed so that the schema runs in a new file.
    fs::remove(temp);
    creerVide(temp, schema);
    try {
        dao::Database db = dao::Database::open(QString::fromStdString(temp.string()));
        // All inserts share this one transaction, which is committed only once every record has
        // passed its checks.
        dao::Transaction unite(db);
        QSet<qint64> numeros;
        QStringList marques;
        for (int i = 0; i < kColonnes.size(); ++i) marques << "?";
        const QString insertion =
            "INSERT INTO Kadro (" + kColonnes.join(", ") + ") VALUES (" + marques.join(", ") + ")";
        // Row 0 is the header; messages count it as record 1, so lignes[r] is record r+1.
        for (size_t r = 1; r < lignes.size(); ++r) {
            const QStringList& l = lignes[r];
            // A line of spaces is one nonempty field, so it fails the count check instead of being
            // skipped.
            if (l.size() == 1 && l.front().isEmpty()) continue;  // blank line
            if (l.size() != kColonnes.size())
                echouer(QStringLiteral("record %1 has %2 fields instead of %3")
                            .arg(r + 1)
                            .arg(l.size())
                            .arg(kColonnes.size()));
            QVariantList valeurs;
            for (int c = 0; c < kColonnes.size(); ++c) {
                const QString& nom = kColonnes[c];
                const QString& v = l[c];
                if (nom == "Numero") {
                    bool ok = false;
                    const qint64 numero = v.toLongLong(&ok);
                    // Empty or non-numeric text fails toLongLong; numeros keeps every value seen,
                    // so a repeat ends the run.
                    if (!ok || numeros.contains(numero))
                        echouer(QStringLiteral("record %1: bad or repeated Numero \"%2\"")
                                    .arg(r + 1)
                                    .arg(v));
                    numeros.insert(numero);
                    valeurs << numero;
                } else if (nom == "Integrale") {
                    const QString s = v.trimmed();
                    // Surrounding spaces are ignored; 1 and -1 are both stored as yes, and only 0
                    // as no.
                    if (s != "0" && s != "1" && s != "-1")
                        echouer(
                            QStringLiteral("record %1: Integrale must be 0, 1 or -1").arg(r + 1));
                    valeurs << dao::OuiNon(s != "0");
                } else if (kBrouillees.contains(nom)) {
                    valeurs << EncoderTexte(v);
                } else {
                    valeurs << v;
                }
            }
            db.execute(insertion, valeurs);
        }
        unite.commit();
    } catch (const dao::Erreur& e) {
        // On a database error the temporary file is removed and OUT keeps its previous contents.
        fs::remove(temp);
        echouer(e.message());
    }
    std::error_code ec;
    // The error_code form reports a failed rename here instead of throwing; the temporary file is
    // then removed.
    fs::rename(temp, sortie, ec);
    if (ec) {
        fs::remove(temp);
        echouer(QString::fromStdString("cannot write " + sortie.string() + ": " + ec.message()));
    }
    return 0;
}
