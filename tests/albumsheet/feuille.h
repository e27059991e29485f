#pragma once
// The main window's album sheet on a program folder of the test's own, and a
// small collection: album 1 has every field set, album 2 is nearly blank.

#include <QCoreApplication>
#include <QImage>
#include <QPlainTextEdit>

#include "albumsheet/album.h"
#include "core/etat.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/defilement.h"
#include "platform/elements.h"
#include "platform/placement.h"
#include "support/programme.h"

class FeuilleTest : public TestProgramme {
  public:
    Frmmain* f = nullptr;

    // Each test has a main window of its own: the sheet keeps what a test
    // did to it (loaded elements, captions, places).
    FeuilleTest() { oublierFenetre(); }
    ~FeuilleTest() override { oublierFenetre(); }
    static void oublierFenetre() {
        if (Frmmain::existe()) delete Frmmain::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void SetUp() override {
        f = Frmmain::instance();
        f->Traduire();
        // Every detail page is 10000 twips wide, its scroll area 9950 and the
        // scrolled page in it 9650, as the main window lays them out.
        for (int k = 0; k < 10; ++k) ui::setLargeur(f->Detail_Film[k], 10000);
        for (ctl::Defilement* s : f->SSScroll) {
            ui::setLargeur(s, 9950);
            s->setEtendue(9650, s->etendueHauteur());
        }
    }

    // Album 1 with every field, its links, quotes, contributors and
    // dedication; album 2 with a title only.
    void remplir() {
        sql("INSERT INTO Serie (NSerie, Nom) VALUES (1, 'Blueberry'), (2, 'Tintin')");
        sql("INSERT INTO Genre (NGenre, Nom) VALUES (2, 'Western'), (4, 'Aventure')");
        sql("INSERT INTO Pays (NPays, Nom) VALUES (1, 'Belgique'), (3, 'France')");
        sql("INSERT INTO Coll (NColl, Nom) VALUES (5, 'Les Classiques')");
        sql("INSERT INTO Pret (NPret, Nom) VALUES (1, 'Paul'), (2, 'Marie')");
        sql("INSERT INTO Editeur (NEdit, Nom) VALUES (1, 'Dargaud'), (7, 'Dupuis')");
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, Dessin, Scena, Color) VALUES "
            "(1, 'Giraud', ' Jean', -1, 0, 0), (2, 'Charlier', '  ', 0, -1, 0), "
            "(3, 'Uderzo', 'Albert', 0, 0, 0)");
        sql("INSERT INTO Album (Num, NAlbum, QualKadro, NbPage, ISBN, Histoire, Commentaire, "
            "EtatKadro, DepotL, Couleur, NCouverture, DPret, NPret, DA, PrixA, SerieLim, Coffret, "
            "EDitOrig, HSerie, Integrale, Broche, NScen, NDessin, NColor, NEdit, ISSN, Dateparu, "
            "NumSerie) VALUES (1, '012', 5, '48', ' 978-2-205', 'Il était une fois', 'Rare', 3, "
            "'3e trimestre 1965', 2, 0, '01/02/2005', 2, '12/03/2004', '12.5', -1, 0, -1, 0, -1, "
            "0, 2, 1, 3, 7, '1234-5678', '1965', 1)");
        sql("INSERT INTO LAlbums (NAlbum, TAlbum, Photo1, Photo2, dedi1, dedi2, LieuD, DateD, "
            "EtatD) VALUES (1, 'Fort Navajo', ' ', ' ', NULL, ' ', 'Angoulême', '30/01/2005', 3)");
        sql("INSERT INTO GenreAlbums (NGenre, NAlbum) VALUES (4, 1), (2, 1)");
        sql("INSERT INTO PaysAlbum (NPays, NAlbum) VALUES (3, 1)");
        sql("INSERT INTO CollAlbums (NColl, NAlbum) VALUES (5, 1)");
        sql("INSERT INTO CotesAlbum (NAlbum, Mois, Cotes) VALUES (1, '12 mars 2004', '40'), "
            "(1, '03 mai 2004', '35'), (1, '12 mars 2004', '45')");
        sql("INSERT INTO Inter (NInter, Nom, Prenom) VALUES (1, 'Dupont', 'Jean'), "
            "(2, 'Durand', NULL)");
        sql("INSERT INTO Metier (NMetier, Nom) VALUES (1, 'Lettrage'), (2, 'Traduction')");
        sql("INSERT INTO InterMetier (NAlbum, NInter, NMetier) VALUES (1, 1, 1), (1, 2, 0)");

        sql("INSERT INTO Album (Num, NAlbum, QualKadro, EtatKadro, NPret, Couleur, NCouverture) "
            "VALUES (2, ' ', 1, 1, 0, 0, 1)");
        sql("INSERT INTO LAlbums (NAlbum, TAlbum, Photo1, Photo2) VALUES (2, 'Zoo', ' ', ' ')");
    }

    // Shows an album the way the main window's list handlers do.
    void afficher(qint32 num) {
        Etat().NumEnCours = num;
        ChargerAlbum(num);
        PlacerIntervenants();
        PlacerDedicace();
    }

    QWidget* w(const QString& nom) const { return ui::controle(f, nom); }
    ctl::Bouton* b(const QString& nom) const { return ui::controle<ctl::Bouton>(f, nom); }
    ctl::Bouton* b(const QString& nom, int i) const { return ui::element<ctl::Bouton>(f, nom, i); }
    QString caption(const QString& nom) const { return w(nom)->property("caption").toString(); }
    QString caption(const QString& nom, int i) const {
        return ui::element(f, nom, i)->property("caption").toString();
    }
    int nombre(const QString& nom) const { return ui::nombreElements(f, nom); }

    // Writes a picture file of w x h pixels into the program folder.
    QString image(const QString& nom, int largeur, int hauteur, const QColor& c = Qt::red) {
        QImage i(largeur, hauteur, QImage::Format_RGB32);
        i.fill(c);
        const QString chemin = programme.chemin(nom);
        EXPECT_TRUE(i.save(chemin));
        return chemin;
    }

    static bool memeImage(const QPixmap& a, const QPixmap& b) {
        return !a.isNull() && a.toImage() == b.toImage();
    }
};
