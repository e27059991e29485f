// Every window of the program at the fonts the fonts dialog offers, from the
// smallest to the largest, in each language the language menu offers: each
// text it shows (labels, value buttons, fields, check boxes, list rows) has
// the room its font needs, on the real font, the ink of accents and
// descenders included; and Tab, once round each window (each page of it),
// gives the keyboard only to what shows there.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "app/fenetres.h"
#include "core/apparence.h"
#include "core/textes.h"
#include "creation/acquisition.h"
#include "creation/bdnet.h"
#include "creation/catalogue_facile.h"
#include "creation/facile.h"
#include "creation/manuelle.h"
#include "launcher/polices.h"
#include "launcher/splash.h"
#include "mainwindow/fenetre.h"
#include "mainwindow/frmmodif.h"
#include "mainwindow/frmmodif2.h"
#include "output/impression.h"
#include "output/recherche.h"
#include "output/stats.h"
#include "support/clavier.h"
#include "support/legendes.h"

namespace {

// The fonts tried, as the fonts dialog stores them: DejaVu Serif, the
// program's own first font (Verdana, which the system replaces), and a font
// without an italic of its own, which the system slants beyond its advance.
struct Police {
    const char* nom;
    int taille;
    bool gras;
    bool italique;
    const char* famille = "DejaVu Serif";
};
const Police kPolices[] = {{"08", 8, false, false},
                           {"10", 10, false, false},
                           {"14 gras", 14, true, false},
                           {"16", 16, false, false},
                           {"20 gras italique", 20, true, true},
                           {"Verdana 14 gras", 14, true, false, "Verdana"},
                           {"Verdana 20 gras italique", 20, true, true, "Verdana"},
                           {"Noto Mono 20 gras italique", 20, true, true, "Noto Mono"}};

void PrintTo(const Police& p, std::ostream* os) {
    *os << p.nom;
}

// The interface languages the language menu offers: the built-in French
// texts, and English from its language file, which a pick in the menu makes
// the active file (defaut.lng) read at the start.
struct Langue {
    const char* nom;
    const char* fichier;  // nullptr: the built-in texts
};
const Langue kLangues[] = {{"", nullptr}, {"anglais", "langues/English.lng"}};

void PrintTo(const Langue& l, std::ostream* os) {
    *os << (l.fichier ? l.nom : "français");
}

class Ecrans;
// A window, opened as the program opens it, and its texts measured in each
// of its states (pages, tabs) that show other controls.
struct Fenetre {
    const char* nom;
    std::function<QStringList(Ecrans&)> mesurer;
};

void PrintTo(const Fenetre& f, std::ostream* os) {
    *os << f.nom;
}

// The main window on a collection of values of every kind, among the
// longest of their kind: accented capitals and descenders, a two-digit
// rating, a price, a month; a dedication's place and date longer than their
// boxes, which show them shortened.
class Collection : public FenetreTest {
  protected:
    void remplirCollection() {
        sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Heroic Fantasy')");
        sql("INSERT INTO Pays (NPays, Nom) VALUES (1, 'Belgique')");
        sql("INSERT INTO Coll (NColl, Nom) VALUES (1, 'Les Grands Classiques')");
        sql("INSERT INTO Pret (NPret, Nom) VALUES (1, 'Jérôme Gaçon')");
        sql("INSERT INTO Librairie (NLibrairie, Nom) VALUES (1, 'Librairie Brüsel')");
        sql("INSERT INTO Editeur (NEdit, Nom, adresse1, adresse2, ville, CP, NPays, Tel, Site) "
            "VALUES (1, 'Éditions du Lombard', '7, avenue Paul-Henri Spaak', 'Bâtiment B', "
            "'Bruxelles', '1060', 1, '+32 2 526 68 11', 'www.lelombard.com')");
        sql("INSERT INTO Serie (NSerie, Nom, NGenre, NoteG, NoteD, NoteS, SiteWeb1, SiteWeb2, "
            "cote, NEditeur) VALUES (1, 'Thorgal', 1, 5, 4, 3, 'www.thorgal.com', "
            "'fr.wikipedia.org/wiki/Thorgal', 5, 1)");
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, SurNom, DateNaiss, LieuNaiss, NPays, "
            "web1, web2, Dessin, Scena, Color) VALUES "
            "(1, 'Rosinski', 'Grzegorz', 'Grzegorz', '03/08/1941', 'Stalowa Wola', 1, "
            "'www.rosinski.be', 'www.thorgal.com', -1, 0, 0), "
            "(2, 'Van Hamme', 'Jean', 'Jean Van Hamme', '16/01/1939', 'Bruxelles', 1, '', '', "
            "0, -1, 0), (3, 'Vernal', 'Graça', '', '', '', 0, '', '', 0, 0, -1)");
        sql("INSERT INTO Album (Num, NAlbum, NbPage, ISBN, EtatKadro, DepotL, NCouverture, DPret, "
            "NPret, DA, PrixA, ISSN, Dateparu, Couleur, Integrale, SerieLim, EDitOrig, HSerie, "
            "Broche, Coffret, NGenre, NEdit, NumSerie, NDessin, NScen, NColor, NPays) VALUES "
            "(1, '014', '48', '978-2-8036-0520-1', 4, '1989', 0, '12/03/2024', 1, '03/2024', "
            "'13,95', '0765-4391', '1989', 1, -1, -1, -1, -1, -1, -1, 1, 1, 1, 1, 2, 3, 1)");
        sql("INSERT INTO LAlbums (NAlbum, TAlbum, Photo1, Photo2, LieuD, DateD, EtatD) VALUES "
            "(1, 'Astérix et les Pictes', ' ', ' ', 'Angoulême, Festival international de la "
            "bande dessinée, stand des éditions Albert René', 'vendredi 26 janvier 2024 à 15 h "
            "30', 3)");
        sql("INSERT INTO SerieAlbums (NSerie, NAlbum) VALUES (1, 1)");
        sql("INSERT INTO AuteursAlbums (NAuteur, NAlbum, Dessin, Scena, Color) VALUES "
            "(1, 1, -1, 0, 0), (2, 1, 0, -1, 0), (3, 1, 0, 0, -1)");
        sql("INSERT INTO EditeurAlbums (NEdit, NAlbum) VALUES (1, 1)");
        sql("INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (1, 1)");
        sql("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (1, 1)");
        sql("INSERT INTO PaysAlbum (NPays, NAlbum) VALUES (1, 1)");
        sql("INSERT INTO CotesAlbum (NAlbum, Mois, Cotes) VALUES (1, '03/2024', '45,50')");
        sql("INSERT INTO Metier (NMetier, Nom) VALUES (1, 'Lettrage')");
        sql("INSERT INTO Inter (NInter, Nom, Prenom) VALUES (1, 'Gaçon', 'Jérôme')");
        sql("INSERT INTO InterMetier (NAlbum, NInter, NMetier) VALUES (1, 1, 1)");
        sql("INSERT INTO ExLibris (NExLibris, Nom, NSerie, NDessin, NLibrairie, DAchat, PrixA, "
            "Dedicace, Signe, TypeExlibris) VALUES (1, 'Tirage de tête numéroté', 1, 1, 1, "
            "'03/2024', '45,50', -1, -1, 2)");
        sql("INSERT INTO PresseKadro (NPressKadro, NPresseKadro, Nom, NEdit, DAchat, PrixA, "
            "DepotLegale, Parution, Reliure, HS) VALUES (1, 1234, 'Journal de Tintin', 1, "
            "'03/2024', '13,95', '4e trimestre 1989', 2, -1, -1)");
    }
};

class Ecrans : public Collection,
               public ::testing::WithParamInterface<std::tuple<Fenetre, Police, Langue>> {
  protected:
    // The controls Tab gave the keyboard to that do not show.
    QStringList horsDeVue;

    void SetUp() override {
        const Police& p = std::get<1>(GetParam());
        ChoisirPolice(QString::fromLatin1(p.famille), p.taille, p.gras, p.italique);
        if (const char* fichier = std::get<2>(GetParam()).fichier)
            ASSERT_TRUE(QFile::copy(DossierProgrammeTest::livre(QString::fromLatin1(fichier)),
                                    programme.chemin("defaut.lng")));
        ChargerTextesAuDemarrage();
        AppliquerLangueQt();
        remplirCollection();
        EnregistrerFenetres();
        programme.ecrire("facile/facile.htm", "<html><body>Bienvenue</body></html>");
        demarrer();
    }

  public:
    // The texts of `w` (a window or a state of it) cut, and where Tab takes
    // the keyboard there, noted in horsDeVue.
    QStringList examiner(QWidget* w, const QString& etat = {}) {
        const QString avant = etat.isEmpty() ? QString() : etat + ": ";
        for (const QString& d : ClavierHorsDeVue(w->window())) horsDeVue << avant + d;
        QStringList r;
        for (const QString& d : TextesCoupes(w)) r << avant + d;
        return r;
    }

    QStringList fenetrePrincipale(int vue, qint64 cle, std::initializer_list<int> pages) {
        montrer(vue, cle, *pages.begin());
        QStringList r;
        for (int page : pages) {
            f->Btn_Detail_Film[static_cast<size_t>(page)]->click();
            QApplication::processEvents();
            r << examiner(f, QStringLiteral("page %1").arg(page));
        }
        return r;
    }

    // Opens the dialog `nom` modally as the program does, runs `mesure` in
    // it (which fills its fields and measures it), then closes it.
    QStringList dialogue(const QString& nom,
                         const std::function<QStringList(QWidget*)>& mesure = nullptr) {
        QStringList r;
        ui::Scenario s;
        s.surModal(nom, [&](QWidget* w) {
            QApplication::processEvents();
            r = mesure ? mesure(w) : examiner(w);
            w->close();
        });
        s.surModal(QStringLiteral("Splash"), [](QWidget* w) { w->close(); });
        fenetres::afficher(nom);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }

    QStringList choix(const QString& champ, const QString& valeur) {
        QStringList r;
        Etat().ChampEnCours = champ;
        Etat().ValeurEnCours = valeur;
        ui::Scenario s;
        s.surModal(QStringLiteral("FrmModif"), [&](QWidget* w) {
            QApplication::processEvents();
            r = examiner(w);
            w->close();
        });
        AfficherChoix();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }

    // A message box of the program, as it shows.
    QStringList boite(ui::Style style, const QString& texte) {
        QStringList r;
        QTimer::singleShot(0, [&] {
            QWidget* b = QApplication::activeModalWidget();
            if (!b) return;
            r = examiner(b);
            b->close();
        });
        ui::message(style, texte);
        return r;
    }

    // The catalogue that comes with the program, in the test's folder.
    bool catalogueLivre() {
        const QString cible = programme.chemin("Kadrobase.kadro");
        QFile::remove(cible);
        return QFile::copy(DossierProgrammeTest::livre("Kadrobase.kadro"), cible);
    }

    void construireCatalogue() {
        ConstruireCatalogue(programme,
                            "7,La Magicienne trahie,1,Thorgal,1980,Heroic Fantasy,Rosinski,Van "
                            "Hamme,Éditions du Lombard,cartonné,Couleur,-1\n" +
                                QString::fromUtf8(kSixAlbums));
    }
};

void remplirChamps(QWidget* w, const std::vector<std::pair<const char*, const char*>>& valeurs) {
    for (const auto& [nom, valeur] : valeurs) {
        QWidget* c = ui::controle(w, QString::fromUtf8(nom));
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(QString::fromUtf8(valeur));
        if (auto* e = qobject_cast<QComboBox*>(c)) e->setEditText(QString::fromUtf8(valeur));
        if (auto* e = qobject_cast<QPlainTextEdit*>(c)) e->setPlainText(QString::fromUtf8(valeur));
    }
}

const Fenetre kFenetres[] = {
    {"albums",
     [](Ecrans& e) {
         return e.fenetrePrincipale(0, 1, {1, 2, 3, 4, 0});
     }},
    {"series", [](Ecrans& e) { return e.fenetrePrincipale(1, 1, {5}); }},
    {"auteurs", [](Ecrans& e) { return e.fenetrePrincipale(2, 1, {6}); }},
    {"exlibris", [](Ecrans& e) { return e.fenetrePrincipale(5, 1, {8}); }},
    {"presse", [](Ecrans& e) { return e.fenetrePrincipale(6, 1, {9}); }},
    {"editeurs", [](Ecrans& e) { return e.fenetrePrincipale(7, 1, {7}); }},
    {"lanceur",
     [](Ecrans& e) {
         return e.dialogue("Splash", [&e](QWidget* w) {
             auto* s = static_cast<Splash*>(w);
             QStringList r;
             for (int page = 0; page < 5; ++page) {
                 s->Menu[static_cast<size_t>(page)]->setValeur(true);
                 QApplication::processEvents();
                 r << e.examiner(w, QStringLiteral("page %1").arg(page));
             }
             return r;
         });
     }},
    {"creation_manuelle",
     [](Ecrans& e) {
         return e.dialogue("Manuelle", [&e](QWidget* w) {
             remplirChamps(w, {{"Saisie(0)", "La Magicienne trahie"},
                               {"Liste(0)", "014"},
                               {"Saisie(1)", "Thorgal"},
                               {"Liste(5)", "Éditions du Lombard"},
                               {"Liste(1)", "Heroic Fantasy"},
                               {"Liste(2)", "Rosinski"},
                               {"Liste(3)", "Graça Vernal"},
                               {"Liste(4)", "Van Hamme"}});
             return e.examiner(w);
         });
     }},
    {"creation_facile",
     [](Ecrans& e) {
         e.construireCatalogue();
         return e.dialogue("Facile", [&e](QWidget* w) {
             // The detail shows the album of the longest values.
             auto* f = static_cast<Facile*>(w);
             for (int i = 1; i <= f->LAlbum->nombre(); ++i)
                 if (f->LAlbum->texte(i).startsWith(QStringLiteral("La Magicienne trahie"))) {
                     f->LAlbum->selectionner(i);
                     f->LAlbum_Click();
                 }
             if (f->Data[4]->toPlainText() != QStringLiteral("Heroic Fantasy"))
                 return QStringList{QStringLiteral("the detail does not show the album")};
             return e.examiner(w);
         });
     }},
    {"catalogue_facile",
     [](Ecrans& e) {
         // Every album of the catalogue that comes with the program, shown
         // in quick creation's detail: each value whole, on the lines its
         // box has without scrolling.
         if (!e.catalogueLivre())
             return QStringList{QStringLiteral("the catalogue cannot be copied")};
         return e.dialogue("Facile", [](QWidget* w) {
             auto* f = static_cast<Facile*>(w);
             QStringList r = TextesCoupes(w);
             if (f->LAlbum->nombre() == 0) r << QStringLiteral("no album listed");
             for (int i = 1; i <= f->LAlbum->nombre(); ++i) {
                 f->LAlbum->selectionner(i);
                 f->LAlbum_Click();
                 QApplication::processEvents();
                 const QString album = f->LAlbum->texte(i);
                 for (const QString& d : TextesCoupes(f->Detail)) r << album + ": " + d;
                 for (const QPlainTextEdit* b : f->Data)
                     if (b->verticalScrollBar()->maximum() > 0)
                         r << QStringLiteral("%1: %2 \"%3\" scrolls")
                                  .arg(album, b->objectName(), b->toPlainText());
             }
             return r;
         });
     }},
    {"import_web",
     [](Ecrans& e) {
         return e.dialogue("BDNet", [&e](QWidget* w) {
             auto* b = static_cast<BDNet*>(w);
             b->Detail->show();
             remplirChamps(b->Detail, {{"Dataa(0)", "La Magicienne trahie"},
                                       {"Dataa(1)", "014"},
                                       {"Dataa(2)", "03/2024"},
                                       {"Dataa(3)", "Thorgal"},
                                       {"Dataa(4)", "Heroic Fantasy"},
                                       {"Dataa(5)", "Rosinski"},
                                       {"Dataa(6)", "Van Hamme"},
                                       {"Dataa(7)", "éditions alpha"},
                                       {"Dataa(8)", "13,95"}});
             return e.examiner(w);
         });
     }},
    {"acquisition", [](Ecrans& e) { return e.dialogue("Acquisition"); }},
    {"liste", [](Ecrans& e) { return e.dialogue("Impression"); }},
    {"recherche",
     [](Ecrans& e) {
         return e.dialogue("Recherche", [&e](QWidget* w) {
             remplirChamps(w, {{"Saisie", "Astérix"}});
             return e.examiner(w);
         });
     }},
    {"statistiques", [](Ecrans& e) { return e.dialogue("Stats"); }},
    {"prets", [](Ecrans& e) { return e.dialogue("Pret"); }},
    {"polices", [](Ecrans& e) { return e.dialogue("Polices"); }},
    {"textures", [](Ecrans& e) { return e.dialogue("Textures"); }},
    {"choix_liste", [](Ecrans& e) { return e.choix("Serie", "Thorgal"); }},
    {"choix_date", [](Ecrans& e) { return e.choix("DateParu", "12/03/2024"); }},
    {"editeur_ligne",
     [](Ecrans& e) {
         auto* d = fenetres::instance("FrmModif2");
         ui::controle<QLineEdit>(d, "TSaisie")->setText(QStringLiteral("Astérix et les Pictes"));
         return e.dialogue("FrmModif2");
     }},
    {"messages",
     [](Ecrans& e) {
         return e.boite(ui::Style::Information, Texte(11)) +
                e.boite(ui::Style::Question, Texte(296) + " Bullaro ?");
     }},
};

}  // namespace

TEST_P(Ecrans, ChaqueTexteALaPlaceDeSaPoliceEtTabNeVaQuAuVisible) {
    const QStringList coupes = std::get<0>(GetParam()).mesurer(*this);
    EXPECT_TRUE(coupes.isEmpty()) << coupes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(horsDeVue.isEmpty()) << horsDeVue.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fenetres, Ecrans,
                         ::testing::Combine(::testing::ValuesIn(kFenetres),
                                            ::testing::ValuesIn(kPolices),
                                            ::testing::ValuesIn(kLangues)),
                         [](const ::testing::TestParamInfo<Ecrans::ParamType>& i) {
                             std::string nom = std::string(std::get<0>(i.param).nom) + "_" +
                                               std::get<1>(i.param).nom;
                             if (std::get<2>(i.param).fichier)
                                 nom += std::string("_") + std::get<2>(i.param).nom;
                             for (char& c : nom)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return nom;
                         });

// The fonts dialog's "Appliquer" lays the album sheet and the series and
// author pages out for the new font at once; back to the first font, every
// control stands where it stood.
TEST_F(Collection, UnePoliceAppliqueeSeRetireSansLaisserDeTrace) {
    ChoisirPolice(QStringLiteral("DejaVu Serif"), 10, false);
    remplirCollection();
    EnregistrerFenetresApparence();
    demarrer();
    montrer(0, 1, 1);
    const auto geometries = [this] {
        std::map<QString, QRect> r;
        for (int page = 1; page <= 6; ++page)
            for (const QWidget* w :
                 f->Detail_Film[static_cast<size_t>(page)]->findChildren<QWidget*>())
                if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
                    r[w->objectName()] = ui::geometrieTwips(w);
        return r;
    };
    const auto appliquer = [](int taille, bool gras, bool italique) {
        auto* p = qobject_cast<Polices*>(fenetres::instance("Polices"));
        p->charger();
        QFont police(QStringLiteral("DejaVu Serif"));
        police.setPointSize(taille);
        police.setBold(gras);
        police.setItalic(italique);
        p->TExemple->setFont(police);
        p->Valider->setValeur(true);
    };
    // The series and author pages as they stand at the first font.
    montrer(1, 1, 5);
    montrer(2, 1, 6);
    montrer(0, 1, 1);
    const auto avant = geometries();

    appliquer(20, true, true);
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        f->Btn_Detail_Film_Click(page, true);
        QApplication::processEvents();
        const QStringList coupes = TextesCoupes(f);
        EXPECT_TRUE(coupes.isEmpty()) << coupes.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_NE(geometries(), avant);

    appliquer(10, false, false);
    const auto apres = geometries();
    for (const auto& [nom, r] : avant) EXPECT_EQ(apres.at(nom), r) << nom.toStdString();
}
