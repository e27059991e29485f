#include "creation/facile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <cmath>
#include <functional>

#include "core/apparence.h"
#include "core/base.h"
#include "core/creationalbum.h"
#include "core/decodage.h"
#include "core/dire.h"
#include "core/etat.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/interaction/messages.h"
#include "platform/interaction/sablier.h"
#include "platform/legendes.h"
#include "platform/mesure.h"
#include "platform/placement.h"
#include "platform/rangees.h"
#include "platform/twips.h"
#include "stockage/dao.h"
#include "stockage/texte.h"

namespace {

struct Groupe {
    const char* libelle;
    const char* de;
    const char* a;
};

constexpr Groupe kGroupes[NombreGroupesFacile] = {
    {"0-9", "", "A"},  {"A-B", "A", "C"}, {"C-D", "C", "E"}, {"E-F", "E", "G"}, {"G-H", "G", "I"},
    {"I-J", "I", "K"}, {"K-L", "K", "M"}, {"M-N", "M", "O"}, {"O-P", "O", "Q"}, {"Q-R", "Q", "S"},
    {"S-T", "S", "U"}, {"U-V", "U", "W"}, {"W-X", "W", "Y"}, {"Y-Z", "Y", "["}};

QString clair(const dao::Recordset& rs, const char* colonne) {
    return DecoderTexte(rs.texte(QString::fromLatin1(colonne)));
}

// The detail of the catalogue row `rs` stands on.
DetailFacile detailDeLigne(const dao::Recordset& rs) {
    DetailFacile d;
    d.trouve = true;
    d.Data[1] = FormatTome(clair(rs, "Tome"));
    d.Data[0] = rs.texte("Titre");
    d.Data[3] = clair(rs, "Serie");
    d.Data[2] = clair(rs, "Dateparu");
    d.Data[4] = clair(rs, "Genre");
    d.Data[5] = clair(rs, "Dessin");
    d.Data[6] = clair(rs, "Scena");
    d.Data[7] = clair(rs, "Editeur");
    d.InfoSupp[0] = clair(rs, "Carton") == QString::fromUtf8("cartonné") ? 0 : -1;
    d.InfoSupp[1] = clair(rs, "Couleur") == MotCouleurCatalogue ? -1 : 0;
    d.InfoSupp[2] = rs.entier("Integrale") != 0 ? -1 : 0;
    return d;
}

}  // namespace

// ---- The catalogue list --------------------------------------------------

QString CleFacile(qint64 numero) {
    return "A" + texte::Str(numero);
}

std::optional<qint64> NumeroFacile(const QString& cle) {
    bool ok = false;
    const qint64 n = texte::Trim(cle.mid(1)).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

QString TexteFacile(const QString& titre, const QString& tome) {
    const QString t = texte::Trim(titre);
    const QString n = texte::Trim(tome);
    if (n.isEmpty()) return t;
    return t + Dire("  (N° ", "  (No. ") + n + ")";
}

QString LibelleNombreFacile(int albums, const QString& suffixe) {
    return texte::Str(albums) + " " + suffixe;
}

CatalogueFacile LireCatalogueFacile(const std::function<void(int, int)>& avancement) {
    CatalogueFacile r;
    try {
        dao::Database cat = OuvrirCatalogue();
        dao::Recordset rs = cat.openRecordset("SELECT * From Kadro order by Serie desc");
        const int total = rs.recordCount();
        r.elements.reserve(total);
        std::array<QSet<QString>, 8> vus;
        for (; !rs.eof(); rs.moveNext()) {
            if (avancement) avancement(static_cast<int>(r.elements.size()), total);
            const DetailFacile d = detailDeLigne(rs);
            ElementFacile e;
            e.cle = CleFacile(rs.entier("Numero"));
            e.titre = d.Data[0];
            e.tome = clair(rs, "Tome");
            e.texte = TexteFacile(e.titre, e.tome);
            r.elements.push_back(std::move(e));
            for (size_t i = 0; i < vus.size(); ++i)
                if (!vus[i].contains(d.Data[i])) {
                    vus[i].insert(d.Data[i]);
                    r.valeurs[i] << d.Data[i];
                }
        }
    } catch (const dao::Erreur& e) {
        r.elements.clear();
        r.valeurs = {};
        r.erreur = RaisonErreurBase(e);
    }
    return r;
}

// ---- Letter groups -------------------------------------------------------

QString LibelleGroupeFacile(int groupe) {
    if (groupe < 0 || groupe >= NombreGroupesFacile) return QString();
    return QString::fromLatin1(kGroupes[groupe].libelle);
}

std::optional<PlageFacile> PlageGroupeFacile(int groupe) {
    if (groupe < 0 || groupe >= NombreGroupesFacile) return std::nullopt;
    return PlageFacile{QString::fromLatin1(kGroupes[groupe].de),
                       QString::fromLatin1(kGroupes[groupe].a)};
}

bool DansPlageFacile(const QString& texte, const QString& de, const QString& a) {
    // Plain code-unit comparison: upper and lower case differ, and an empty
    // first character lies below every bound but the empty one.
    const QString premier = texte::Trim(texte).left(1);
    return premier >= de && premier < a;
}

void Boucler(std::vector<ElementFacile>& elements, const QString& de, const QString& a, bool etat) {
    for (ElementFacile& e : elements)
        if (DansPlageFacile(e.texte, de, a)) e.coche = etat;
}

void SelectionnerAlbum(std::vector<ElementFacile>& elements, int groupe, bool etat) {
    if (const auto p = PlageGroupeFacile(groupe)) Boucler(elements, p->de, p->a, etat);
}

// ---- The detail of one catalogue entry ------------------------------------

QString FormatTome(const QString& tome) {
    const auto n = texte::EnNombre(tome);
    if (!n || !std::isfinite(*n) || std::fabs(*n) >= 1e15) return tome;
    // Halves go away from zero, as number formats round.
    const qint64 entier = static_cast<qint64>(std::round(*n));
    const QString chiffres = QString::number(entier < 0 ? -entier : entier);
    return (entier < 0 ? "-" : "") + chiffres.rightJustified(3, '0');
}

DetailFacile LireDetailFacile(dao::Database& catalogue, qint64 numero) {
    dao::Recordset rs = catalogue.openRecordset(
        "SELECT * From Kadro  where Numero = ? order by Serie desc", {numero});
    return rs.eof() ? DetailFacile() : detailDeLigne(rs);
}

DetailFacile LireDetailFacile(qint64 numero) {
    dao::Database cat = OuvrirCatalogue();
    return LireDetailFacile(cat, numero);
}

// ---- Creation of the ticked entries --------------------------------------

BilanFacile CreerAlbumsFacile(const std::vector<qint64>& numeros,
                              const std::function<void(int, const DetailFacile&)>& avant,
                              const std::function<void(int, bool)>& apres) {
    BilanFacile bilan;
    if (numeros.empty()) return bilan;  // nothing to create, nothing to open
    try {
        dao::Database cat = OuvrirCatalogue();
        dao::Database base = OuvrirBase();
        // One unit around the run: CreerAlbum opens the same connection and
        // nests a unit of its own per album, so a failing album is taken
        // back whole while the others wait for the end of the run.
        dao::Transaction lot(base);
        for (int i = 0; i < static_cast<int>(numeros.size()); ++i) {
            DetailFacile d;
            bool cree = false;
            try {
                d = LireDetailFacile(cat, numeros[i]);
                if (avant) avant(i, d);
                CreerAlbum(d.Data[0], d.Data[1], d.Data[3], d.Data[2], d.Data[7], d.InfoSupp[0],
                           d.InfoSupp[1], d.InfoSupp[2], d.Data[4], d.Data[5], QString(), d.Data[6],
                           " ", " ", " ", " ");
                cree = true;
                bilan.creees.push_back(i);
            } catch (const dao::Erreur& e) {
                bilan.echecs.push_back({i, d.Data[0], RaisonErreurBase(e)});
            }
            if (apres) apres(i, cree);
        }
        lot.commit();
    } catch (const dao::Erreur& e) {
        bilan.creees.clear();
        bilan.erreur = RaisonErreurBase(e);
    }
    return bilan;
}

// ---- The window ----------------------------------------------------------

namespace {

constexpr int kLargeur = 11400;
constexpr int kHauteur = 7800;
// The list's height, the top of the count under it, the detail panel's
// height, at the window's own height.
constexpr int kHauteurListe = 5160, kHautBas = 5700, kHauteurDetail = 6000;

FenetreDialogue::Description descriptionFacile() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Facile");
    d.code = 1;
    d.image = images::Cadre::GrandEcran;
    d.largeur = kLargeur;
    d.hauteur = kHauteur;
    d.texteTitre = 37;
    d.fermeture = FenetreDialogue::Fermeture::Cacher;
    d.retour = FenetreDialogue::Retour::RegleCreation;
    return d;
}

// How often the window is repainted during a creation run.
constexpr int kIntervalleAffichageMs = 40;

}  // namespace

Facile::Facile() : FenetreDialogue(descriptionFacile()) {
    QWidget* z = zone();
    const int fw = ui::largeur(z);

    // The list and its heading, count and letter groups.
    TGauche = ui::creer<ctl::Image>(z, "TGauche", 120, 120, 5400, 330);
    TGauche->setEtirer(true);
    Label1 = ui::creer<ctl::Etiquette>(z, "Label1", 240, 150, 5160, 270);
    LAlbum = ui::creer<ctl::ListeRapport>(z, "LAlbum", 120, 480, 5400, kHauteurListe);
    LAlbum->setCasesACocher(true);
    NbAlbum = ui::creer<ctl::Etiquette>(z, "NbAlbum", 120, kHautBas, 5400, 270);
    TBas = ui::creer<ctl::Image>(z, "TBas", 120, kHautBas + 360, fw - 240, 420);
    TBas->setEtirer(true);
    for (int i = 0; i < NombreGroupesFacile; ++i) {
        Sel[i] = ui::creer<ctl::CaseACocher>(z, ui::nomElement("Sel", i), 240 + i * 760,
                                             kHautBas + 420, 720, 300);
        Sel[i]->setCaption(LibelleGroupeFacile(i));
        connect(Sel[i], &ctl::CaseACocher::clic, this, [this, i] { Sel_Click(i); });
    }

    // The detail panel: label and box pairs, the three boxes and the button,
    // in an area that scrolls when a large font makes them taller than it.
    constexpr int x = 5700;
    // Its rows, 75 inside it, end 120 before the right edge, as the list
    // starts 120 after the left one.
    Detail = ui::creer<ctl::Defilement>(z, "Detail", x - 120, 0, fw - 45 - x + 120, kHauteurDetail);
    QWidget* d = Detail->contenu();
    // Each label with its box: label 1 with box 0, 2 with 1, 3 with 2, ...
    static const int kChamps[8][2] = {{1, 0}, {2, 1}, {3, 2}, {0, 3},
                                      {4, 4}, {8, 7}, {5, 5}, {6, 6}};
    for (const auto& [i, j] : kChamps) {
        Label[i] = ui::creer<ctl::Etiquette>(d, ui::nomElement("Label", i), 0, 0, 0, 240);
        Data[j] = ui::creer<QPlainTextEdit>(d, ui::nomElement("Data", j), 0, 0, 0, 330);
        // Sized for every value of the catalogue (placerDetail), on as
        // many lines as the value that wraps to most takes.
        Data[j]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Data[j]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    for (int i = 0; i < 3; ++i)
        InfoSupp[i] =
            ui::creer<ctl::CaseACocher>(d, ui::nomElement("InfoSupp", i), 0, 0, 1680, 300);
    BtnCreer[0] = ui::creer<ctl::Bouton>(d, ui::nomElement("BtnCreer", 0), 0, 0, 2550, 480);
    brancherBouton(BtnCreer[0]);
    connect(BtnCreer[0], &ctl::Bouton::clic, this, [this](bool v) { BtnCreer_Click(0, v); });
    disposerDetail();

    // The comment box and its label stand just past the right edge: nothing
    // of them shows (the box's left edge would show as an empty strip).
    Label[7] = ui::creer<ctl::Etiquette>(z, ui::nomElement("Label", 7), fw + 60, 120, 2400, 240);
    Histoire = ui::creer<QPlainTextEdit>(z, "Histoire", fw, 360, 3000, 1800);

    // The progress panel, shown only during a creation run.
    S = ui::creer<ctl::Panneau>(this, "S", 0, 0, 5400, 1260);
    Label2 = ui::creer<ctl::Etiquette>(S, "Label2", 240, 180, 4920, 300);
    Pb = ui::creer<ctl::Panneau>(S, "Pb", 240, 600, 4920, 420);
    Pb->setBiseau(ctl::Panneau::Enfonce);
    // The album's name stays readable over the gauge and beside it.
    Pb->setCouleurFond(QColor(96, 96, 96));
    Pb->setCouleurTexte(Qt::white);
    S->hide();

    // The detail follows the current album, reached by a click or by a key.
    connect(LAlbum, &ctl::ListeRapport::clic, this, [this] { LAlbum_Click(); });
    connect(LAlbum, &ctl::ListeRapport::deplacementClavier, this, [this] { LAlbum_Click(); });
}

void Facile::Traduire() {
    FenetreDialogue::Traduire();
    T_Libelle[0] = Texte(11);
    T_Libelle[1] = Texte(38);
    BtnCreer[0]->setCaption(Texte(14));
    for (int i = 0; i < 3; ++i) InfoSupp[i]->setCaption(Texte(16 + i));
    for (int i = 0; i < 9; ++i) Label[i]->setCaption(Texte(19 + i));
    Label1->setCaption(Texte(39));
    Label2->setCaption(Texte(40));
    TraduireListe();
}

void Facile::TraduireListe() {
    if (LAlbum->nombreColonnes() == 0) return;  // not filled yet
    LAlbum->setTitreColonne(0, Dire("Titre", "Title"));
    NbAlbum->setCaption(LibelleNombreFacile(LAlbum->nombre(), T_Libelle[1]));
    if (textesEnFrancais_ == InterfaceEnFrancais()) return;
    textesEnFrancais_ = InterfaceEnFrancais();
    const int n = std::min(LAlbum->nombre(), static_cast<int>(titresTomes_.size()));
    for (int i = 1; i <= n; ++i) {
        const auto& [titre, tome] = titresTomes_[static_cast<size_t>(i - 1)];
        LAlbum->setTexte(i, TexteFacile(titre, tome));
    }
    if (const int i = LAlbum->selection()) LAlbum->setToolTip(LAlbum->texte(i));
}

void Facile::ParametreCouleur() {
    const Apparence a = LireApparence();
    AppliquerCouleurControle(LAlbum, a);
    AppliquerCouleurControle(Histoire, a);
    for (ctl::Etiquette* l : Label) AppliquerCouleurControle(l, a);
    for (QPlainTextEdit* d : Data) AppliquerCouleurControle(d, a);
    for (ctl::CaseACocher* c : InfoSupp) AppliquerCouleurControle(c, a);
    disposerDetail();
}

void Facile::disposerDetail() {
    // The window grows for the rows of a large font, as far as the screen
    // lets it; beyond, the panel scrolls, its bar taking room.
    int bas = placerDetail(ui::largeur(Detail) - 75);
    const int plus = std::clamp(bas - kHauteurDetail, 0,
                                std::max(0, FenetreDialogue::hauteurEcran() - kHauteur));
    if (plus != ui::hauteur(this) - kHauteur) {
        changerHauteur(kHauteur + plus);
        ui::setHauteur(LAlbum, kHauteurListe + plus);
        ui::setHaut(NbAlbum, kHautBas + plus);
        ui::setHaut(TBas, kHautBas + 360 + plus);
        for (ctl::CaseACocher* c : Sel) ui::setHaut(c, kHautBas + 420 + plus);
        ui::setHauteur(Detail, kHauteurDetail + plus);
    }
    const bool defile = bas > ui::hauteur(Detail);
    const int barre = ui::twips(Detail->verticalScrollBar()->sizeHint().width());
    if (defile) bas = placerDetail(ui::largeur(Detail) - 75 - barre);
    Detail->setEtendue(ui::largeur(Detail) - (defile ? barre : 0), bas);
}

int Facile::besoinValeurs(int data) const {
    Mesures& m = mesures(data);
    if (m.besoin < 0) {
        m.besoin = 0;
        for (const QString& v : valeurs_[static_cast<size_t>(data)])
            m.besoin = std::max(m.besoin, ui::largeurLisible(Data[data], v));
    }
    return m.besoin;
}

int Facile::lignesValeurs(int data, int largeur) const {
    if (besoinValeurs(data) <= largeur) return 1;
    Mesures& m = mesures(data);
    const auto deja = m.lignes.find(largeur);
    if (deja != m.lignes.end()) return deja->second;
    // Only a value wider than the box wraps.
    int lignes = 1;
    for (const QString& v : valeurs_[static_cast<size_t>(data)])
        if (ui::largeurLisible(Data[data], v) > largeur)
            lignes = std::max(lignes, ui::lignesBoite(Data[data], v, largeur));
    m.lignes.emplace(largeur, lignes);
    return lignes;
}

Facile::Mesures& Facile::mesures(int data) const {
    Mesures& m = mesures_[static_cast<size_t>(data)];
    const QString police = Data[data]->font().key();
    if (m.police != police) m = {police, -1, {}};
    return m;
}

int Facile::placerDetail(int droite) {
    // Each label over its box, the rows one under the other; two fields
    // share a row while their captions and the widest of the catalogue's
    // values for their boxes fit their halves (ui::placerRangee). Each box
    // is as tall as the lines that the value it will show wraps to most
    // takes at its width: the title two at least.
    const int large = droite - 120, demi = std::min(2550, (large - 120) / 2);
    const auto paire = [this](int label, int data, int largeur = 0, int lignes = 1) {
        ui::Paire p{Label[label], Data[data], largeur, besoinValeurs(data)};
        p.hauteur = [this, data, lignes](int l) {
            QPlainTextEdit* b = Data[data];
            return std::max(lignes == 2 ? 540 : 330,
                            ui::hauteurBoite(b, std::max(lignes, lignesValeurs(data, l))));
        };
        return p;
    };
    const auto colonnes = [droite](int colonne, int ecart) {
        return ui::Colonnes{120, colonne, droite, ecart, 90, 0};
    };
    int y = ui::placerRangee(colonnes(0, 0), 120, paire(1, 0, 0, 2)) + 60;
    y = ui::placerRangee(colonnes(1440, 120), y, paire(2, 1, 1200), paire(3, 2)) + 90;
    y = ui::placerRangee(colonnes(0, 0), y, paire(0, 3)) + 90;
    const ui::Colonnes moities = colonnes(droite - demi, large - 2 * demi);
    y = ui::placerRangee(moities, y, paire(4, 4, demi), paire(8, 7)) + 90;
    y = ui::placerRangee(moities, y, paire(5, 5, demi), paire(6, 6)) + 270;
    // The three boxes side by side, on the next line when the row is full.
    int gauche = 120, haut = y, fin = y;
    for (ctl::CaseACocher* c : InfoSupp) {
        const int largeur = std::min(large, std::max(1680, ui::besoinLargeur(c)));
        if (gauche > 120 && gauche + largeur > droite) {
            gauche = 120;
            haut = fin + 90;
        }
        ui::placer(c, gauche, haut, 1680, 300);
        ui::ajusterLegende(c, QSize(1680, 300), largeur, 300);
        fin = std::max(fin, haut + ui::hauteur(c));
        gauche += std::max(1740, largeur + 60);
    }
    ui::placer(BtnCreer[0], droite - 2550, fin + 480, 2550, 480);
    return fin + 480 + 480 + 120;
}

void Facile::Form_Load() {
    TGauche->setImage(imageBarrePrincipale());
    TBas->setImage(imageBarrePrincipale());
    LAlbum->setImageFond(imageFondPrincipale());
    if (LAlbum->nombre() == 0) RemplirListe();
    ui::placer(S, (ui::largeur(this) - ui::largeur(S)) / 2,
               (ui::hauteur(this) - ui::hauteur(S)) / 2, ui::largeur(S), ui::hauteur(S));
}

bool Facile::event(QEvent* e) {
    // The window stays loaded between openings: its texts and colours are
    // applied again each time it becomes the active window.
    if (e->type() == QEvent::WindowActivate && charge()) {
        Traduire();
        ParametreCouleur();
    }
    return FenetreDialogue::event(e);
}

void Facile::RemplirListe() {
    ui::sablier(true);
    if (LAlbum->nombreColonnes() == 0)
        LAlbum->ajouterColonne(Dire("Titre", "Title"), ui::largeur(LAlbum));
    LAlbum->effacer();
    ctl::Panneau* chargement = nullptr;
    ctl::Panneau* barre = nullptr;
    if (Frmmain::existe()) {
        chargement = Frmmain::instance()->Chargement;
        barre = Frmmain::instance()->Pb;
    }
    if (chargement) {
        chargement->raise();
        barre->setPourcentage(0);
        chargement->show();
        chargement->repaint();
    }
    const CatalogueFacile c = LireCatalogueFacile([barre](int fait, int total) {
        if (barre)
            barre->setPourcentage(static_cast<int>(texte::ArrondiPair(100.0 * fait / total)));
    });
    std::vector<ctl::ListeRapport::Element> elements;
    elements.reserve(c.elements.size());
    titresTomes_.clear();
    titresTomes_.reserve(c.elements.size());
    for (const ElementFacile& e : c.elements) {
        elements.push_back(ctl::ListeRapport::element(e.cle, e.texte));
        titresTomes_.emplace_back(e.titre, e.tome);
    }
    textesEnFrancais_ = InterfaceEnFrancais();
    LAlbum->ajouterTout(std::move(elements));
    // The detail's boxes take the size of the values they will show.
    valeurs_ = c.valeurs;
    mesures_ = {};
    disposerDetail();
    if (LAlbum->nombre() > 0) {
        LAlbum->selectionner(1);
        LAlbum_Click();
    }
    if (chargement) chargement->hide();
    ui::sablier(false);
    NbAlbum->setCaption(LibelleNombreFacile(LAlbum->nombre(), T_Libelle[1]));
    if (!c.erreur.isEmpty())
        ui::message(ui::Style::Critique, Texte(0) + "\n" + CheminCatalogue() + "\n" + c.erreur);
}

void Facile::AfficherDetail(const DetailFacile& d) {
    for (int i = 0; i < 8; ++i) Data[i]->setPlainText(d.Data[i]);
    for (int i = 0; i < 3; ++i) InfoSupp[i]->setValeur(d.InfoSupp[i] != 0);
    if (!d.trouve) Histoire->clear();
}

void Facile::LAlbum_Click() {
    const int i = LAlbum->selection();
    if (i == 0) return;  // an empty list: nothing to show
    LAlbum->setToolTip(LAlbum->texte(i));
    const auto numero = NumeroFacile(LAlbum->cle(i));
    try {
        AfficherDetail(numero ? LireDetailFacile(*numero) : DetailFacile());
    } catch (const dao::Erreur& e) {
        AfficherDetail(DetailFacile());
        MessageErreurBase(CheminCatalogue(), e, QString());
    }
}

void Facile::Boucler(const QString& de, const QString& a, bool etat) {
    std::vector<ElementFacile> elements;
    elements.reserve(LAlbum->nombre());
    for (int i = 1; i <= LAlbum->nombre(); ++i)
        elements.push_back({LAlbum->cle(i), LAlbum->texte(i), LAlbum->coche(i), {}, {}});
    ::Boucler(elements, de, a, etat);
    for (int i = 1; i <= LAlbum->nombre(); ++i)
        if (elements[i - 1].coche != LAlbum->coche(i)) LAlbum->setCoche(i, elements[i - 1].coche);
}

void Facile::SelectionnerAlbum(int groupe, bool etat) {
    if (const auto p = PlageGroupeFacile(groupe)) Boucler(p->de, p->a, etat);
}

void Facile::Sel_Click(int index) {
    SelectionnerAlbum(index, Sel[index]->valeur() != 0);
}

void Facile::BtnCreer_Click(int index, bool valeur) {
    if (!valeur) return;
    ctl::Bouton* bouton = BtnCreer[index];
    setEnabled(false);
    Pb->setCaption(QString());
    Pb->setPourcentage(0);
    S->raise();
    S->show();
    S->repaint();
    ui::sablier(true);

    // The ticked items, top first; the item count is taken once.
    std::vector<int> positions;
    std::vector<qint64> numeros;
    const int n = LAlbum->nombre();
    for (int i = 1; i <= n; ++i) {
        if (!LAlbum->coche(i)) continue;
        positions.push_back(i);
        numeros.push_back(NumeroFacile(LAlbum->cle(i)).value_or(0));
    }

    QElapsedTimer horloge;
    horloge.start();
    const BilanFacile bilan = CreerAlbumsFacile(
        numeros,
        [&](int k, const DetailFacile& d) {
            const int i = positions[k];
            LAlbum->selectionner(i);
            LAlbum->setToolTip(LAlbum->texte(i));
            Pb->setCaption(LAlbum->texte(i));
            AfficherDetail(d);
        },
        [&](int k, bool cree) {
            if (cree) LAlbum->setCoche(positions[k], false);
            Pb->setPourcentage(static_cast<int>((k + 1) * 100LL / numeros.size()));
            if (horloge.elapsed() >= kIntervalleAffichageMs) {
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                horloge.restart();
            }
        });
    if (!bilan.erreur.isEmpty())  // nothing was kept: the ticks come back
        for (const int i : positions) LAlbum->setCoche(i, true);

    setEnabled(true);
    S->hide();
    ui::sablier(false);
    if (!bilan.erreur.isEmpty()) {
        ui::message(ui::Style::Critique, Texte(0) + "\n" + bilan.erreur, TitreProduit);
    } else if (!bilan.echecs.empty()) {
        QString t = Texte(0);
        for (const EchecFacile& e : bilan.echecs)
            t += "\n" + LAlbum->texte(positions[e.position]) + " : " + e.erreur;
        ui::message(ui::Style::Critique, t, TitreProduit);
    } else {
        ui::message(ui::Style::Information, T_Libelle[0], TitreProduit);
    }
    Etat().ListesModifiees = true;
    bouton->setCouleurTexte(Qt::black);
    bouton->setValeur(false);
}

void EnregistrerFacile() {
    fenetres::enregistrer(QStringLiteral("Facile"), [] { return new Facile; });
}
