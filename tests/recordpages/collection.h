/*
 * Builds a main-window fixture on a collection whose rows fill the record pages, mixing full
 * values with blank, spaced and NULL ones. SetUp writes a small picture into the program folder
 * first, because its path is bound into several inserts. Then the rows are inserted, and only then
 * is the window started, so it opens on the filled collection. The lookup helpers find controls of
 * the window f by name; a missing control fails the test without stopping it and yields a fallback
 * value. montrer picks a record as the user would, and relierSauvegardes ties edits to the save
 * routines through fields of the shared Etat().
 */
#pragma once
// The main window on a small collection whose records fill every field of
// the record pages: three series, four persons, three publishers, two
// ex-libris prints and three press titles, with genres, countries, a
// bookshop and one picture file.

#include <QImage>
#include <QPlainTextEdit>

#include "core/jauge.h"
#include "mainwindow/fenetre.h"
#include "platform/controles/cases.h"
#include "platform/elements.h"
#include "recordpages/pages.h"

class PagesTest : public FenetreTest {
  protected:
    QString image;  // a picture file of the program folder

    void SetUp() override {
        image = programme.chemin("couverture.png");
        QImage i(40, 60, QImage::Format_RGB32);
        i.fill(Qt::darkBlue);
        ASSERT_TRUE(i.save(image));
        remplirPages();
        demarrer();
    }

    void remplirPages() {
        // The second genre's name is only blanks and the third country's name is NULL, so the
        // pages meet empty values beside filled ones.
        sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Western'), (2, '   ')");
        sql("INSERT INTO Pays (NPays, Nom) VALUES (1, 'Belgique'), (2, 'France'), (3, NULL)");
        sql("INSERT INTO Librairie (NLibrairie, Nom) VALUES (1, 'Bulles & Co')");
        // The first publisher's picture path and several of its fields are padded with spaces. The
        // second publisher is all blanks, empty strings or NULL.
        sql("INSERT INTO Editeur (NEdit, Nom, adresse1, adresse2, ville, CP, NPays, Tel, Site, "
            "Photo1, Photo2) VALUES "
            "(1, 'Dargaud', ' 15 rue Moreau ', NULL, 'Paris', '75012', 2, ' 01 02 03 ', "
            "'http://dargaud.fr', ?, NULL), "
            "(2, '   ', '', '  ', NULL, NULL, NULL, NULL, NULL, ' ', ' '), "
            "(3, 'Dupuis', NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL)",
            {" " + image + " "});
        // Serie 1's second picture points to a path that is not created here. Serie 2's publisher
        // number 99 matches none of the publishers inserted above.
        sql("INSERT INTO Serie (NSerie, Nom, NGenre, NoteG, NoteD, NoteS, SiteWeb1, SiteWeb2, "
            "Commentaire, cote, NEditeur, Histoire, Photo1, Photo2) VALUES "
            "(1, 'Blueberry', 1, 5, 3, NULL, ' http://blueberry.fr', '  ', NULL, 7, 1, "
            "'Un lieutenant de cavalerie', ?, '/nulle/part.jpg'), "
            "(2, 'Tintin', 2, 0, 6, 2, NULL, NULL, 'Reporter', NULL, 99, NULL, NULL, NULL), "
            "(3, 'Astérix', NULL, 4, 1, 5, NULL, NULL, NULL, 123, NULL, NULL, NULL, NULL)",
            {image});
        // Person 3's names are blank and person 4 has a NULL Nom. Only person 1 has a picture.
        sql("INSERT INTO Auteurs (NAuteur, Nom, Prenom, SurNom, DateNaiss, LieuNaiss, NPays, "
            "web1, web2, Commentaire, Photo1, Photo2, Dessin, Scena, Color) VALUES "
            "(1, 'Giraud', ' Jean ', 'Moebius', '08/05/1938', 'Nogent', 2, 'http://moebius.fr', "
            "NULL, ' ', ?, NULL, -1, 0, -1), "
            "(2, 'Charlier', NULL, '  ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, -1, "
            "0), "
            "(3, '  ', '   ', NULL, NULL, NULL, 3, NULL, NULL, 'Un blanc', NULL, NULL, -1, -1, "
            "-1), "
            "(4, NULL, 'Albert', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, -1)",
            {image});
        // Print 2 has shop number 0, which matches no inserted shop, and a purchase date made only
        // of blanks.
        sql("INSERT INTO ExLibris (NExLibris, Nom, NSerie, NDessin, NLibrairie, DAchat, PrixA, "
            "Dedicace, Signe, TypeExlibris, Comm, Photo1, Photo2) VALUES "
            "(1, 'Tirage de tête', 1, 1, 1, '12/03/2001', ' 25 ', -1, 0, 3, 'Numéroté', NULL, ?), "
            "(2, NULL, 3, 2, 0, '   ', NULL, 0, -1, NULL, NULL, NULL, NULL)",
            {image});
        // Two press titles are named Pilote, one padded with spaces. Title 2's price is only
        // blanks.
        sql("INSERT INTO PresseKadro (NPressKadro, NPresseKadro, Nom, NEdit, DAchat, PrixA, "
            "DepotLegale, Parution, Reliure, HS, Comm, Photo1, Photo2) VALUES "
            "(1, 12, ' Pilote ', 1, '01/01/1970', '2.5', 'Janvier 1970', 1, -1, 0, 'Spécial', "
            "?, NULL), "
            "(2, 3, 'Spirou', 3, NULL, '  ', NULL, NULL, 0, -1, NULL, NULL, NULL), "
            "(3, 7, 'Pilote', 1, NULL, NULL, NULL, 7, 0, 0, NULL, NULL, NULL)",
            {image});
    }

    QString legende(const QString& nom) const {
        QWidget* w = ui::controle(f, nom);
        EXPECT_NE(w, nullptr) << nom.toStdString();
        // An empty string is returned when the control is missing, after a non-fatal failure.
        return w ? w->property("caption").toString() : QString();
    }
    QPlainTextEdit* boite(const QString& nom) const { return ui::controle<QPlainTextEdit>(f, nom); }
    int coche(const QString& nom) const {
        auto* c = ui::controle<ctl::CaseACocher>(f, nom);
        EXPECT_NE(c, nullptr) << nom.toStdString();
        // Returns -1 when the box is missing, so a caller still gets a value.
        return c ? c->valeur() : -1;
    }
    QWidget* controle(const QString& nom) const {
        QWidget* w = ui::controle(f, nom);
        EXPECT_NE(w, nullptr) << nom.toStdString();
        return w;
    }

    // Shows entry `cle` of view `vue` the way the user does: the function
    // key of the view, then a click on the entry.
    void montrer(int vue, qint64 cle) {
        // The function key is F1 plus the view number, so view 0 uses F1 and view 2 uses F3.
        f->Liste_KeyDown(Qt::Key_F1 + vue);
        cliquerCle("Liste", cle);
        // An ASSERT in a void helper returns only from montrer, so the calling test goes on.
        ASSERT_EQ(Etat().NumEnCours, cle);
    }

    // The text boxes and check boxes save as the main window's handlers
    // do: every change of the text, every click.
    void relierSauvegardes() {
        // Each change writes the box's name into the given Etat() field before calling the saver,
        // matching what the window's handlers do on every keystroke.
        auto texte = [this](const char* nom, QString EtatProgramme::*champ, void (*saveur)()) {
            QObject::connect(boite(nom), &QPlainTextEdit::textChanged, [nom, champ, saveur] {
                Etat().*champ = QString::fromUtf8(nom);
                saveur();
            });
        };
        texte("Commentaire", &EtatProgramme::ChampSerie, EnregistrerChampSerie);
        texte("Histoire", &EtatProgramme::ChampSerie, EnregistrerChampSerie);
        texte("CommA", &EtatProgramme::ChampAuteur, EnregistrerChampAuteur);
        texte("CommX", &EtatProgramme::ChampExLibris, EnregistrerChampExLibris);
        texte("CommP", &EtatProgramme::ChampPresse, EnregistrerChampPresse);
        // Each of the two job boxes saves under "Métiers|" plus its caption, with its click value
        // as the value.
        for (int i = 0; i < 2; ++i) {
            auto* c = ui::element<ctl::CaseACocher>(f, "Métiers", i);
            QObject::connect(c, &ctl::CaseACocher::clic, [c](int v) {
                Etat().ChampAuteur = "Métiers|" + c->caption();
                Etat().ValeurAuteur = QString::number(v);
                EnregistrerChampAuteur();
            });
        }
        // These two boxes set only the field name, with no value, unlike ReliureP and HSP.
        for (const char* nom : {"DedicaceX", "SigneX"})
            QObject::connect(ui::controle<ctl::CaseACocher>(f, nom), &ctl::CaseACocher::clic,
                             [nom](int) {
                                 Etat().ChampExLibris = QString::fromUtf8(nom);
                                 EnregistrerChampExLibris();
                             });
        for (const char* nom : {"ReliureP", "HSP"})
            QObject::connect(ui::controle<ctl::CaseACocher>(f, nom), &ctl::CaseACocher::clic,
                             [nom](int v) {
                                 Etat().ChampPresse = QString::fromUtf8(nom);
                                 Etat().ValeurPresse = QString::number(v);
                                 EnregistrerChampPresse();
                             });
        for (int i = 0; i < 8; ++i)
            QObject::connect(ui::element<ctl::Option>(f, "TypeExlibris", i), &ctl::Option::clic,
                             [i](bool v) {
                                 // Choosing an option also reports the option being unchecked with
                                 // false. Only the newly checked one saves, with its index as the
                                 // value.
                                 if (!v) return;
                                 Etat().ChampExLibris = "TypeExlibris";
                                 Etat().ValeurExLibris = QString::number(i);
                                 EnregistrerChampExLibris();
                             });
    }
};
