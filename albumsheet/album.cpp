// Loading an album onto the sheet: the fields of its Album row, the linked
// names, the price-quote and contributor lines, the cover and dedication
// pictures; and the picture fitters.

#include "albumsheet/album.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <optional>

#include "albumsheet/donnees.h"
#include "albumsheet/feuille.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/jauge.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/image.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/twips.h"
#include "stockage/texte.h"

using namespace album;

namespace {

// A name that came back blank shows as an empty field.
QString texteCouleur(const QVariant& code) {
    const auto n = code.isNull() ? std::nullopt : texte::EnNombre(code.toString());
    if (n && *n == 1) return Texte(17);
    if (n && *n == 2) return Texte(43);
    if (n && *n == 3) return Texte(44);
    return ChampVide();
}

QString texteFormat(const QVariant& code) {
    const auto n = code.isNull() ? std::nullopt : texte::EnNombre(code.toString());
    if (n && *n == 1) return Texte(48);
    if (n && *n == 2) return Texte(45);
    if (n && *n == 3) return Texte(46);
    return Texte(47);
}

void texteBoite(const QString& nom, const QString& t) {
    auto* b = controle<QPlainTextEdit>(nom);
    if (!b) return;
    if (!t.isEmpty() && texte::Trim(t).isEmpty()) {
        // A text of blanks alone (a new album's " ") shows as an empty box,
        // so that what the user types there is stored without them; the
        // stored text is left as it is.
        const QSignalBlocker bloque(b);
        b->setPlainText(QString());
        return;
    }
    b->setPlainText(t);
}

// The album row onto the sheet, in the order of its columns.
void afficherLigne(const LigneAlbum& a) {
    AfficherNote(controle("Qualite"), a.qualite);
    legende(controle("NumKadro"), TexteNumeroAlbum(a.numero));
    legende(controle("NbPage"), TexteValeur(a.nbPage));
    legende(controle("ISBN"), TexteValeur(a.isbn));
    texteBoite("Hist", a.histoire);
    texteBoite("Infos", a.commentaire);
    AfficherNote(controle("Etat"), a.etat);
    legende(controle("DepotLegale"), TexteValeur(a.depotLegal));
    legende(controle("Couleur"), texteCouleur(a.couleur));
    legende(controle("Format"), texteFormat(a.couverture));
    legende(controle("DPret"), TexteValeur(a.datePret));
    ui::setTag(controle("NPret"), a.emprunteur);
    legende(controle("DA"), TexteValeur(a.dateAchat));
    legende(controle("PrixA"), TexteValeur(a.prixAchat));
    static const char* const kCases[6] = {"LSerieLim",  "LCoffret",  "LEditionOri",
                                          "LHorsSerie", "LIntegral", "LBrochee"};
    for (int i = 0; i < 6; ++i)
        if (auto* c = controle<ctl::CaseACocher>(QString::fromLatin1(kCases[i])))
            c->setValeur(a.cases[static_cast<size_t>(i)] ? 1 : 0);
    legende(controle("ISSN"), TexteValeur(a.issn));
    legende(controle("Dateparu"), TexteValeur(a.dateParution));
}

void chargerLien(GenreLien genre, const QString& nom, qint32 num) {
    ui::Sablier sablier;
    auto* b = element<ctl::Bouton>(nom, 0);
    if (!b) return;
    legende(b, ChampVide());
    b->setValeur(false);
    Essayer([&] {
        dao::Database db = OuvrirBase();
        if (const auto lien = LireLien(db, genre, num)) {
            legende(b, lien->nom);
            ui::setTag(b, lien->cle);
        }
    });
}

// A lookup through the collection database; the name keeps what it held
// when nothing is found or the lookup fails.
template <class F>
void chercher(QString& nom, F lire) {
    ui::Sablier sablier;
    Essayer([&] {
        dao::Database db = OuvrirBase();
        if (const std::optional<QString> trouve = lire(db)) nom = *trouve;
    });
}

// A picture file counts only when it is an ordinary visible file.
bool fichierPresent(const QString& chemin) {
    if (texte::EstVide(chemin)) return false;
    const QFileInfo fi(chemin);
    return fi.exists() && fi.isFile() && !fi.isHidden();
}

// The picture of a file, or nothing when it is missing or unreadable.
std::optional<QPixmap> lireImage(const QString& chemin) {
    const QString c = texte::Trim(chemin);
    if (!fichierPresent(c)) return std::nullopt;
    QImageReader lecteur(c);
    lecteur.setAutoTransform(true);
    const QImage i = lecteur.read();
    if (i.isNull()) return std::nullopt;
    return QPixmap::fromImage(i);
}

QPixmap pasDePhoto() {
    auto* p = controle<ctl::Image>("PasPhoto");
    return p ? p->image() : QPixmap();
}

// Size in twips of the picture held by the work image.
QSize tailleTemp(const QPixmap& image) {
    if (image.isNull()) return {};
    return {ui::twips(image.width()), ui::twips(image.height())};
}

// Whole-number division of a difference, the difference first taken to the
// nearest whole number.
int moitie(double difference) {
    return static_cast<int>(texte::ArrondiPair(difference) / 2);
}

// Size of a stretched picture w x h in a frame: the limiting side gets the
// frame's side less 100; a relatively taller picture takes its width from
// the frame's full height.
QSizeF tailleEtiree(double w, double h, const QRect& cadre) {
    const double L = cadre.width(), H = cadre.height();
    if (w <= 0 || h <= 0 || L <= 0) return {0, 0};
    if (H / L < h / w) return {H * w / h, H - 100};
    const double largeur = L - 100;
    return {largeur, largeur * h / w};
}

int entier(double v) {
    return static_cast<int>(texte::ArrondiPair(v));
}

// Where the frame's top-left corner lies in the picture's container.
QPoint origineCadre(QWidget* cadre, ctl::Image* photo) {
    QWidget* pc = cadre->parentWidget();
    QWidget* pp = photo->parentWidget();
    if (pc == pp || !pc || !pp) return {ui::gauche(cadre), ui::haut(cadre)};
    const QPoint p = pc->mapTo(photo->window(), cadre->pos());
    const QPoint q = pp->mapTo(photo->window(), QPoint(0, 0));
    return {ui::twips(p.x() - q.x()), ui::twips(p.y() - q.y())};
}

}  // namespace

// ---- Loader ----------------------------------------------------------------

void ChargerAlbum(qint32 num) {
    GardeChargement chargement;
    ui::Sablier sablier;
    if (auto* s = element<QWidget>("SSScroll", 0)) s->hide();
    for (const char* nom : {"NumKadro", "Serie", "ISBN", "ISSN"})
        legende(controle(QString::fromLatin1(nom)), ChampVide());

    // One connection serves the whole load: every step below that opens the
    // database shares it.
    std::optional<dao::Database> base;
    Essayer([&] { base = OuvrirBase(); });

    // A row that cannot be read shows an empty sheet: the fields of the
    // album shown before would pass for this one's.
    std::optional<LigneAlbum> ligne;
    if (!base || !Essayer([&] { ligne = LireLigneAlbum(*base, num); })) ligne = LigneAlbum{};
    if (ligne) afficherLigne(*ligne);

    ChargerGenreAlbum(num);
    ChargerPaysAlbum(num);
    ChargerCollAlbum(num);
    ChargerCotesAlbum(num);

    QString serie;
    NomSerie(ligne ? ligne->serie : 0, serie);
    legende(controle("Serie"), TexteValeur(serie));

    QString emprunteur;
    const auto cleEmprunteur = texte::EnNombre(ui::tag(controle("NPret")));
    NomEmprunteur(cleEmprunteur ? static_cast<qint32>(*cleEmprunteur) : 0, emprunteur);
    legende(controle("NPret"), TexteValeur(emprunteur));

    const struct {
        const char* bouton;
        qint32 cle;
    } auteurs[] = {{"Dessin", ligne ? ligne->dessinateur : 0},
                   {"Scena", ligne ? ligne->scenariste : 0},
                   {"Color", ligne ? ligne->coloriste : 0}};
    for (const auto& a : auteurs) {
        QString nom;
        const QString role = QString::fromLatin1(a.bouton);
        NomAuteur(a.cle, role, nom);
        legende(controle(role), TexteValeur(nom));
    }

    QString editeur;
    NomEditeur(ligne ? ligne->editeur : QVariant(), QStringLiteral("NEdit"), editeur);
    legende(controle("Edit"), TexteValeur(editeur));

    ChargerIntervenants(num);
    PlacerInfosAlbum();
    ChargerPhotosDedicace(num);
}

void ChargerGenreAlbum(qint32 num) {
    chargerLien(GenreLien::Genre, QStringLiteral("Genre"), num);
}

void ChargerPaysAlbum(qint32 num) {
    chargerLien(GenreLien::Pays, QStringLiteral("Pays"), num);
}

void ChargerCollAlbum(qint32 num) {
    chargerLien(GenreLien::Coll, QStringLiteral("Coll"), num);
}

void NomSerie(qint32 cle, QString& nom) {
    chercher(nom, [&](dao::Database& db) { return LireNomSerie(db, cle); });
}

void NomEmprunteur(qint32 cle, QString& nom) {
    chercher(nom, [&](dao::Database& db) { return LireNomEmprunteur(db, cle); });
}

void NomAuteur(qint32 cle, const QString& role, QString& nom) {
    chercher(nom, [&](dao::Database& db) { return LireNomAuteur(db, cle, role); });
}

void NomEditeur(const QVariant& cle, const QString& filtre, QString& nom) {
    chercher(nom, [&](dao::Database& db) { return LireNomEditeur(db, cle, filtre); });
}

// ---- Pictures and dedication ------------------------------------------------

void ChargerPhotosDedicace(qint32 num) {
    GardeChargement chargement;
    ui::Sablier sablier;
    std::optional<LigneLAlbum> l;
    // Unreadable, the album shows no picture rather than those of the
    // record shown before.
    if (!Essayer([&] {
            dao::Database db = OuvrirBase();
            l = LireLigneLAlbum(db, num);
        }))
        l = LigneLAlbum{};
    if (!l) return;

    auto* recto = element<ctl::Bouton>("RectoVerso", 0);
    auto* verso = element<ctl::Bouton>("RectoVerso", 1);
    ui::setTag(recto, texte::Trim(l->photo1));
    ui::setTag(verso, texte::Trim(l->photo2));

    auto* temp = controle<ctl::Image>("ImageTemp");
    auto* photo = controle<ctl::Image>("Photo");
    QWidget* cadre = controle("Cadre");
    const QString face = ui::tag(cadre);
    if (photo && (face == "0" || face == "1")) {
        const QString chemin = face == "0" ? l->photo1 : l->photo2;
        if (const auto image = chemin.isEmpty() ? std::nullopt : lireImage(chemin)) {
            photo->setImage(*image);
            photo->setToolTip(chemin);
            ui::setTag(photo, chemin);
        } else {
            photo->setImage(pasDePhoto());
            photo->setToolTip(QString());
            ui::setTag(photo, QString());
        }
    }
    if (photo && temp) {
        temp->setImage(photo->image());
        AjusterPhoto(cadre, photo);
    }

    const QString dedi[2] = {l->dedi1, l->dedi2};
    for (int i = 0; i < 2; ++i) {
        auto* p = element<ctl::Image>("PhotoDedi", i);
        if (!p) continue;
        ui::setTag(p, texte::Trim(dedi[i]));
        p->setToolTip(dedi[i]);
    }
    for (int i = 0; i < 2; ++i) {
        auto* p = element<ctl::Image>("PhotoDedi", i);
        if (!p || !temp) continue;
        const auto image = lireImage(ui::tag(p));
        temp->setImage(image ? *image : pasDePhoto());
        p->hide();
        p->setImage(temp->image());
        AjusterPhotoDedicace(element<QWidget>("FDedicace", i), p);
    }

    legende(controle("LieuD"), TexteValeur(l->lieu));
    legende(controle("DateD"), TexteValeur(l->date));
    AfficherNote(controle("EtatD"), l->etat);
}

// ---- Picture fitting --------------------------------------------------------

void AjusterPhoto(QWidget* cadre, ctl::Image* photo) {
    if (!cadre || !photo) return;
    photo->hide();
    auto* temp = controle<ctl::Image>("ImageTemp");
    const QPixmap image = temp ? temp->image() : QPixmap();
    const QSize t = tailleTemp(image);
    const QRect c = ui::geometrieTwips(cadre);
    auto* loupe = controle<ctl::Bouton>("Loops");
    const bool loupeLevee = !(loupe && loupe->valeur());
    QSizeF taille;
    if (loupeLevee && t.width() < c.width() && t.height() < c.height()) {
        photo->setEtirer(false);
        photo->setImage(image);
        taille = QSizeF(t);
    } else {
        photo->setEtirer(true);
        photo->setImage(image);
        taille = tailleEtiree(t.width(), t.height(), c);
    }
    const QPoint o = origineCadre(cadre, photo);
    ui::placer(photo, o.x() + moitie(c.width() - taille.width()),
               o.y() + moitie(c.height() - taille.height()), entier(taille.width()),
               entier(taille.height()));
    photo->raise();
    if (!Etat().RedimEnCours) photo->show();
}

void AjusterPhotoDedicace(QWidget* cadre, ctl::Image* photo) {
    if (!cadre || !photo) return;
    auto* temp = controle<ctl::Image>("ImageTemp");
    const QPixmap image = temp ? temp->image() : QPixmap();
    const QSize t = tailleTemp(image);
    const QRect c = ui::geometrieTwips(cadre);
    photo->setEtirer(true);
    photo->setImage(image);
    const QSizeF taille = tailleEtiree(t.width(), t.height(), c);
    // The picture lies inside its frame; a picture placed elsewhere is put
    // over the frame in its own container.
    const QPoint o = photo->parentWidget() == cadre ? QPoint(0, 0) : origineCadre(cadre, photo);
    ui::placer(photo, o.x() + moitie(c.width() - taille.width()),
               o.y() + moitie(c.height() - taille.height()), entier(taille.width()),
               entier(taille.height()));
    photo->show();
}
