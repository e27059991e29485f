#include "launcher/pret.h"

#include "core/base.h"
#include "platform/dao.h"

namespace pret {

std::vector<EntreeListe> LireEmprunteurs() {
    std::vector<EntreeListe> r;
    dao::Database db = OuvrirBase();
    dao::Recordset rs = db.openRecordset("SELECT * From pret order by nom ;");
    for (; !rs.eof(); rs.moveNext())
        r.push_back({static_cast<qint32>(rs.entier("NPret")), rs.texte("Nom").toUpper()});
    rs.close();
    db.close();
    return r;
}

std::vector<EntreeListe> LirePrets(qint64 nPret) {
    std::vector<EntreeListe> r;
    dao::Database db = OuvrirBase();
    dao::Recordset albums =
        db.openRecordset("SELECT * From Album  where NPret = ? order by NAlbum ;", {nPret});
    for (; !albums.eof(); albums.moveNext()) {
        dao::Recordset titre = db.openRecordset(
            "SELECT * From LAlbums where NAlbum = ? order by NAlbum ;", {albums.field("Num")});
        if (titre.recordCount() > 0)
            r.push_back({static_cast<qint32>(titre.entier("NAlbum")), titre.texte(1).toUpper()});
        titre.close();
    }
    albums.close();
    db.close();
    return r;
}

bool SupprimerEmprunteur(qint64 nPret) {
    dao::Database db = OuvrirBase();
    // Only a borrower with nothing on loan goes.
    if (!LirePrets(nPret).empty()) return false;
    dao::Recordset rs = db.openRecordset("SELECT * From Pret where NPret = ? ;", {nPret});
    const bool trouve = rs.recordCount() > 0;
    if (trouve) rs.remove();
    rs.close();
    db.close();
    return trouve;
}

bool FinirPret(qint64 num) {
    dao::Database db = OuvrirBase();
    dao::Recordset rs =
        db.openRecordset("SELECT * From Album where Num = ? order by NAlbum asc; ", {num});
    const bool trouve = rs.recordCount() > 0;
    if (trouve) {
        rs.edit();
        rs.setField("DPret", QString());
        rs.setField("NPret", 0);
        rs.update();
        rs.moveToLastModified();
    }
    rs.close();
    db.close();
    return trouve;
}

}  // namespace pret
