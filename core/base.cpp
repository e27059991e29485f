#include "core/base.h"

#include <QHash>

#include "core/etat.h"
#include "platform/texte.h"

namespace {
QString& baseRemplacee() {
    static QString chemin;
    return chemin;
}
}  // namespace

QString CheminBase() {
    if (!baseRemplacee().isEmpty()) return baseRemplacee();
    return CheminDonnees("kadro.mdb");
}

BaseRemplacee::BaseRemplacee(const QString& chemin) : avant_(baseRemplacee()) {
    baseRemplacee() = chemin;
}

BaseRemplacee::~BaseRemplacee() {
    baseRemplacee() = avant_;
}
QString CheminCatalogue() {
    return CheminInstallation("Kadrobase.kadro");
}

dao::Database OuvrirBase() {
    return dao::Database::open(CheminBase());
}

dao::Database OuvrirCatalogue() {
    return dao::Database::open(CheminCatalogue(), dao::Database::Mode::Lecture);
}

bool Essayer(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (const dao::Erreur&) {
        return false;
    }
}

std::optional<QChar> CleTriAlbum(const QString& numeroAlbum) {
    const auto n = texte::EnNombre(numeroAlbum);
    if (!n) return std::nullopt;
    const qint64 code = texte::ArrondiPair(*n + 65);
    if (code < 0 || code > 255) return std::nullopt;
    return QChar(static_cast<char16_t>(code));
}

void MettreAJourStructureBase() {
    dao::Database db;
    if (!Essayer([&] { db = OuvrirBase(); })) return;
    Essayer([&] { db.addColumn("Album", "Coffret", dao::TypeColonne::OuiNon); });
    Essayer([&] { db.addColumn("SerieAlbums", "NumeroAlbum2", dao::TypeColonne::Code); });
    Essayer([&] {
        dao::Transaction unite(db);
        // Every album's number, read once; the first row of a key counts.
        QHash<qint64, QVariant> numeros;
        dao::Recordset albums = db.openRecordset("SELECT Num, NAlbum From Album");
        for (; !albums.eof(); albums.moveNext()) {
            const QVariant num = albums.field(0);
            if (!num.isNull() && !numeros.contains(num.toLongLong()))
                numeros.insert(num.toLongLong(), albums.field(1));
        }
        dao::Recordset liens = db.openRecordset("SELECT * From SerieAlbums order by NAlbum asc ");
        for (; !liens.eof(); liens.moveNext()) {
            Essayer([&] {
                const QVariant album = liens.field(1);
                if (album.isNull()) return;
                const QVariant numero = numeros.value(album.toLongLong());
                if (numero.isNull()) return;
                const auto cle = CleTriAlbum(numero.toString());
                if (!cle) return;
                const QString nouvelle(*cle);
                if (liens.field("NumeroAlbum2").toString() == nouvelle) return;
                liens.edit();
                liens.setField("NumeroAlbum2", nouvelle);
                liens.update();
            });
        }
        unite.commit();
    });
}
