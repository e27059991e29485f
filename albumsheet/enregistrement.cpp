// The album savers and the editable lines of the sheet: price quotes on the
// characteristics tab, contributors on the contributors tab.

#include <optional>
#include <utility>

#include "albumsheet/album.h"
#include "albumsheet/donnees.h"
#include "albumsheet/feuille.h"
#include "core/base.h"
#include "core/etat.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/elements.h"
#include "platform/interaction/sablier.h"
#include "platform/proprietes.h"
#include "stockage/texte.h"

using namespace album;

namespace {

// A line button that shows a stored row carries this mark; the blank line
// for a new entry does not.
constexpr const char* kStockee = "ligneStockee";

// Every saver calls this once it has read ChampAlbum and ValeurAlbum, so a later call cannot store
// the same field again.
void viderPaire() {
    Etat().ChampAlbum.clear();
    Etat().ValeurAlbum.clear();
}

// Shorthand for album::controle, which remembers each name it has looked up.
QWidget* c(const QString& nom) {
    return controle(nom);
}

// The two buttons of line IndexEnCours of a pair of line arrays; nothing
// (and the save pair emptied) while the sheet loads or when the line is
// not there.
std::optional<std::pair<ctl::Bouton*, ctl::Bouton*>> ligneEnCours(const QString& a,
                                                                  const QString& b) {
    // While the sheet loads, no lookup is made and the pair is emptied. Otherwise both buttons
    // must exist at IndexEnCours for the line to be edited.
    const EtatProgramme& etat = Etat();
    auto* ba = etat.ChargementEnCours ? nullptr : element<ctl::Bouton>(a, etat.IndexEnCours);
    auto* bb = ba ? element<ctl::Bouton>(b, etat.IndexEnCours) : nullptr;
    if (!ba || !bb) {
        viderPaire();
        return std::nullopt;
    }
    return std::pair{ba, bb};
}

// A date is stored from its button's caption: the empty text clears it,
// while the empty-field caption (or a caption of blanks) stores nothing.
std::optional<QString> dateAStocker(const QString& bouton) {
    // The caption is read from the button named `bouton`. For example, "" returns "" and clears
    // the column; ChampVide or "   " returns nothing and the column is left alone; "12/03" is
    // stored as typed.
    const QString t = legende(c(bouton));
    if (t.isEmpty()) return t;
    if (EstChampVide(t)) return std::nullopt;
    return t;
}

// The text typed in the one-line editor, while it is open.
std::optional<QString> texteEditeur() {
    // Only the TSaisie control of FrmModif2 counts, and only while that window is visible;
    // otherwise the caller falls back to the pair's value.
    QWidget* editeur = ui::fenetre(QStringLiteral("FrmModif2"));
    if (!editeur || !editeur->isVisible()) return std::nullopt;
    QWidget* saisie = ui::controle(editeur, QStringLiteral("TSaisie"));
    if (!saisie) return std::nullopt;
    return saisie->property("text").toString();
}

// A multi-line box is read through its plainText property; a missing control reads as empty text.
QString texteBoite(const QString& nom) {
    QWidget* w = c(nom);
    return w ? w->property("plainText").toString() : QString();
}

// One column of the row NumEnCours; false when the album has no such row.
bool ecrire(const QString& table, const QString& cle, const QString& colonne,
            const QVariant& valeur) {
    // `trouve` starts false, so the result is true only when EcrireColonne ran and found the row
    // of NumEnCours.
    bool trouve = false;
    Essayer([&] {
        dao::Database db = OuvrirBase();
        trouve = EcrireColonne(db, table, cle, Etat().NumEnCours, colonne, valeur);
    });
    return trouve;
}

bool ecrireAlbum(const QString& colonne, const QVariant& valeur) {
    return ecrire(QStringLiteral("Album"), QStringLiteral("Num"), colonne, valeur);
}

// Does the album row exist? (Fields whose value is not written still
// refresh their caption only for an existing album.)
bool albumExiste() {
    bool existe = false;
    Essayer([&] {
        dao::Database db = OuvrirBase();
        // True as soon as at least one Album row has the key NumEnCours.
        existe = db.openRecordset("SELECT Num From Album where Num = ?", {Etat().NumEnCours})
                     .recordCount() > 0;
    });
    return existe;
}

// Pairs a sheet field name, as it arrives in ChampAlbum, with the column it is stored in.
struct Regle {
    const char* champ;
    const char* colonne;
};

}  // namespace

// ---- Album columns ----------------------------------------------------------

void EnregistrerAlbum() {
    // The pair is copied before viderPaire empties it; later steps use only these copies.
    EtatProgramme& etat = Etat();
    const QString champ = etat.ChampAlbum;
    const QString valeur = etat.ValeurAlbum;
    viderPaire();
    // A load in progress fills the fields; nothing it sets off is stored.
    if (etat.ChargementEnCours) return;

    // Text fields: the value, and the caption refreshed.
    if (champ == "ISBN" || champ == "ISSN" || champ == "DepotLegale") {
        // DepotLegale is stored in the DepotL column; ISBN and ISSN use their own names as
        // columns.
        const QString colonne = champ == "DepotLegale" ? QStringLiteral("DepotL") : champ;
        // The caption is refreshed only when the row was found and written.
        if (ecrireAlbum(colonne, valeur)) legende(c(champ), TexteValeur(valeur));
        return;
    }
    if (champ == "NumKadro") {
        // Only the first three characters are kept, so "1234" is stored and shown as "123".
        const QString v = valeur.left(3);
        if (ecrireAlbum(QStringLiteral("NAlbum"), v)) legende(c(champ), TexteValeur(v));
        return;
    }
    if (champ == "NbPage") {
        // An empty value passes and clears the column; "12a" is neither empty nor numeric, so
        // nothing is written and the caption is not refreshed.
        if (!texte::EstVide(valeur) && !texte::EstNumerique(valeur)) return;
        if (ecrireAlbum(QStringLiteral("NbPage"), valeur)) legende(c(champ), TexteValeur(valeur));
        return;
    }
    if (champ == "PrixA") {
        // While the one-line editor is open, its text wins over the pair's value.
        const QString prix = texteEditeur().value_or(valeur);
        // With no album row, nothing changes, not even the caption.
        if (!albumExiste()) return;
        if (texte::EstNumerique(prix)) {
            legende(c(champ), prix);
            // The column gets the caption that was just set, which is the same text as `prix`.
            ecrireAlbum(QStringLiteral("PrixA"), legende(c(champ)));
        } else {
            // A non-numeric price shows the empty-field caption but leaves the stored price as it
            // was.
            legende(c(champ), ChampVide());
        }
        return;
    }

    // Values held by the controls themselves.
    static const Regle kTags[] = {{"Qualite", "QualKadro"},
                                  {"EtatKadro", "EtatKadro"},
                                  {"Couleur", "Couleur"},
                                  {"Format", "NCouverture"}};
    for (const Regle& r : kTags) {
        if (champ != QLatin1String(r.champ)) continue;
        // The field EtatKadro is shown by the control named Etat. Each of these fields stores its
        // control's tag, not its caption.
        const QString bouton = champ == "EtatKadro" ? QStringLiteral("Etat") : champ;
        ecrireAlbum(QString::fromLatin1(r.colonne), ui::tag(c(bouton)));
        return;
    }
    if (champ == "Hist" || champ == "Infos") {
        // Hist goes to Histoire and Infos to Commentaire, taken from the box's plain text rather
        // than from the pair.
        ecrireAlbum(champ == "Hist" ? QStringLiteral("Histoire") : QStringLiteral("Commentaire"),
                    texteBoite(champ));
        return;
    }
    static const Regle kCases[] = {{"LEditionOri", "EDitOrig"}, {"LSerieLim", "SerieLim"},
                                   {"LCoffret", "Coffret"},     {"LIntegral", "Integrale"},
                                   {"LBrochee", "Broche"},      {"LHorsSerie", "HSerie"}};
    for (const Regle& r : kCases) {
        if (champ != QLatin1String(r.champ)) continue;
        auto* cc = controle<ctl::CaseACocher>(champ);
        // A missing checkbox writes nothing, but the loop still returns because the field was
        // matched.
        if (cc) ecrireAlbum(QString::fromLatin1(r.colonne), cc->valeur());
        return;
    }

    // Keys chosen in the value picker.
    static const Regle kCles[] = {{"Edit", "NEdit"},   {"Scena", "NScen"},    {"Dessin", "NDessin"},
                                  {"Color", "NColor"}, {"Serie", "NumSerie"}, {"Genre", "NGenre"},
                                  {"Pays", "NPays"}};
    for (const Regle& r : kCles) {
        if (champ != QLatin1String(r.champ)) continue;
        // The key chosen in the picker is stored exactly as it was passed in the pair.
        ecrireAlbum(QString::fromLatin1(r.colonne), valeur);
        return;
    }
    if (champ == "NPret") {
        // A non-numeric borrower key is dropped without any write.
        if (texte::EstNumerique(valeur)) ecrireAlbum(QStringLiteral("NPret"), valeur);
        return;
    }

    // Dates, from their button's caption.
    static const Regle kDates[] = {{"DateParu", "Dateparu"}, {"DPret", "DPret"}, {"DA", "DA"}};
    for (const Regle& r : kDates) {
        if (champ != QLatin1String(r.champ)) continue;
        const QString colonne = QString::fromLatin1(r.colonne);
        // The date button has the column's name, so the field DateParu is read from the button
        // "Dateparu".
        if (const auto date = dateAStocker(colonne)) ecrireAlbum(colonne, *date);
        return;
    }
}

// Same pattern as EnregistrerAlbum, but for the LAlbums row whose NAlbum is NumEnCours.
void EnregistrerLAlbum() {
    EtatProgramme& etat = Etat();
    const QString champ = etat.ChampAlbum;
    const QString valeur = etat.ValeurAlbum;
    viderPaire();
    if (etat.ChargementEnCours) return;
    auto ecrireL = [](const QString& colonne, const QVariant& v) {
        return ecrire(QStringLiteral("LAlbums"), QStringLiteral("NAlbum"), colonne, v);
    };
    if (champ == "TAlbum") {
        ecrireL(champ, valeur);
    } else if (champ == "EtatD") {
        // EtatD stores its control's tag.
        ecrireL(champ, ui::tag(c(champ)));
    } else if (champ == "LieuD") {
        if (ecrireL(champ, valeur)) legende(c(champ), TexteValeur(valeur));
    } else if (champ == "DateD") {
        if (const auto date = dateAStocker(champ)) ecrireL(champ, *date);
    }
}

// ---- Price-quote lines --------------------------------------------------------

void ChargerCotesAlbum(qint32 num) {
    // The guard keeps ChargementEnCours raised, so savers set off by the captions set here return
    // at once. The guard puts the old value back when the function ends.
    GardeChargement chargement;
    ui::Sablier sablier;
    const QString mois = QStringLiteral("Mois"), cotes = QStringLiteral("Cotes");
    auto* mois0 = element<ctl::Bouton>(mois, 0);
    auto* cotes0 = element<ctl::Bouton>(cotes, 0);
    // Element 0 is never unloaded, so it is reset to an empty, unstored line; elements 1 and up
    // are unloaded below.
    for (ctl::Bouton* b : {mois0, cotes0}) {
        if (!b) continue;
        legende(b, ChampVide());
        b->setValeur(false);
        ui::setTag(b, QString());
        b->setProperty(kStockee, false);
    }
    dechargerLignes(mois);
    dechargerLignes(cotes);

    std::vector<Cote> lignes;
    Essayer([&] {
        dao::Database db = OuvrirBase();
        lignes = LireCotes(db, num);
    });
    auto montrer = [&](int i, const QVariant& m, const QVariant& v, bool stockee) {
        ctl::Bouton* bm = i == 0 ? mois0 : chargerLigne(mois, i);
        ctl::Bouton* bv = i == 0 ? cotes0 : chargerLigne(cotes, i);
        const QVariant textes[2] = {m, v};
        ctl::Bouton* boutons[2] = {bm, bv};
        for (int k = 0; k < 2; ++k) {
            if (!boutons[k]) continue;
            legende(boutons[k], TexteValeur(textes[k]));
            ui::setTag(boutons[k], textes[k].toString());
            boutons[k]->setProperty(kStockee, stockee);
            boutons[k]->setValeur(false);
            if (i > 0) boutons[k]->show();
        }
    };
    const int n = static_cast<int>(lignes.size());
    for (int i = 0; i < n; ++i) montrer(i, lignes[i].mois, lignes[i].cotes, true);
    if (n > 0) montrer(n, QVariant(), QVariant(), false);
    PlacerCaracteristiques();
}

void EnregistrerCote() {
    EtatProgramme& etat = Etat();
    const QString champ = etat.ChampAlbum;
    const QString valeur = etat.ValeurAlbum;
    const auto ligne = ligneEnCours(QStringLiteral("Mois"), QStringLiteral("Cotes"));
    if (!ligne) return;
    const auto [bm, bv] = *ligne;
    QString mois, cote;
    // A field whose name starts with "Mois" edits the date side; any other field edits the quote
    // side. The other side is read from its caption.
    if (champ.left(4) == "Mois") {
        legende(bm, valeur);
        mois = valeur;
        cote = legende(bv);
    } else {
        legende(bv, valeur);
        mois = legende(bm);
        cote = valeur;
    }
    // An empty side (the empty-field caption or blanks) is stored empty.
    const auto stocke = [](const QString& t) { return EstChampVide(t) ? QString() : t; };
    const bool ancienneStockee = bm->property(kStockee).toBool();
    // The old row is matched by the tags, which hold the stored texts, not by the captions just
    // edited.
    const Cote ancienne{ui::tag(bm), ui::tag(bv)};
    const qint32 num = etat.NumEnCours;
    Essayer([&] {
        dao::Database db = OuvrirBase();
        RemplacerCote(db, num, ancienneStockee, ancienne, stocke(mois), stocke(cote));
    });
    // The pair is emptied before the reload, which rebuilds every line in display order and adds a
    // new blank line.
    viderPaire();
    ChargerCotesAlbum(num);
}

// ---- Contributor lines ----------------------------------------------------------

void ChargerIntervenants(qint32 num) {
    // Tag "0" on element 0 means the line holds no link row.
    GardeChargement chargement;
    ui::Sablier sablier;
    const QString noms = QStringLiteral("NomI"), metiers = QStringLiteral("ActI");
    auto* nom0 = element<ctl::Bouton>(noms, 0);
    auto* act0 = element<ctl::Bouton>(metiers, 0);
    for (ctl::Bouton* b : {nom0, act0}) {
        if (!b) continue;
        legende(b, ChampVide());
        ui::setTag(b, QStringLiteral("0"));
    }
    dechargerLignes(noms);
    dechargerLignes(metiers);

    std::vector<Intervenant> lignes;
    Essayer([&] {
        dao::Database db = OuvrirBase();
        lignes = LireIntervenants(db, num);
    });
    auto montrer = [&](int i, const Intervenant& l) {
        ctl::Bouton* bn = i == 0 ? nom0 : chargerLigne(noms, i);
        ctl::Bouton* ba = i == 0 ? act0 : chargerLigne(metiers, i);
        // The tags keep the link row's keys, so that changing or clearing
        // the line replaces that row even when its person or trade is gone.
        if (bn) {
            // A person who is gone shows the empty-field caption, while the tag still keeps the
            // key of the link row.
            legende(bn, l.cleInter ? TexteValeur(l.nom) : ChampVide());
            ui::setTag(bn, QString::number(l.lienInter));
        }
        if (ba) {
            legende(ba, l.cleMetier ? TexteValeur(l.metier) : ChampVide());
            ui::setTag(ba, QString::number(l.lienMetier));
        }
    };
    const int n = static_cast<int>(lignes.size());
    for (int i = 0; i < n; ++i) montrer(i, lignes[i]);
    // The trailing blank line has both tags at 0, so saving it replaces nothing and only adds.
    if (n > 0) montrer(n, Intervenant{});
}

void EnregistrerIntervenant() {
    EtatProgramme& etat = Etat();
    const QString champ = etat.ChampAlbum;
    const QString valeur = etat.ValeurAlbum;
    const auto ligne = ligneEnCours(QStringLiteral("NomI"), QStringLiteral("ActI"));
    if (!ligne) return;
    const auto [bn, ba] = *ligne;
    // Only the edited side's caption takes the new value; both captions are then read back.
    legende(champ.left(4) == "NomI" ? bn : ba, valeur);
    const QString personne = legende(bn);
    const QString metier = legende(ba);
    // The old keys come from the tags; a blank line gives 0.
    const qint32 ancienInter = static_cast<qint32>(texte::Val(ui::tag(bn)));
    const qint32 ancienMetier = static_cast<qint32>(texte::Val(ui::tag(ba)));
    const qint32 num = etat.NumEnCours;
    Essayer([&] {
        dao::Database db = OuvrirBase();
        // Finding or adding the person and the job, and replacing the link, share one transaction.
        // Commit is reached only when every step before it has returned.
        dao::Transaction unite(db);
        const qint32 inter = CleIntervenant(db, personne);
        const qint32 job = CleMetier(db, metier);
        RemplacerIntervenant(db, num, ancienInter, ancienMetier, inter, job);
        unite.commit();
    });
    // The whole album is reloaded so the new link shows; the pair is emptied only after the layout
    // is redone.
    ChargerAlbum(num);
    PlacerIntervenants();
    viderPaire();
}
