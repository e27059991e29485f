#pragma once
// Program-wide state: the interface texts, the record shown, the field-edit
// context, the save pairs and the flags every window shares. It lives as
// long as the program; tests reset it with reinitialiser().

#include <QColor>
#include <QString>
#include <QTranslator>
#include <array>
#include <memory>
#include <vector>

#include "platform/produit.h"

namespace instance {
class Garde;
}

constexpr int NombreTextes = 311;

// The no-value placeholder: the caption of an empty field.
const QString& ChampVide();
// True for a caption that counts as empty: ChampVide, "" or blanks.
bool EstChampVide(const QString& caption);

struct EtatProgramme {
    // The user's data folder: the collection database, its pictures, the
    // language files and textures offered, the active language, the lists,
    // the statistics page and every work file. Everything the program writes
    // goes here.
    QString DossierDonnees;
    // The folder of the files that come with the program (the blank
    // database, the reference catalogue, the language files and textures
    // given to a new data folder, the import start page, the help page and
    // the no-cover picture). Only read.
    QString DossierInstallation;

    std::array<QString, NombreTextes> TableTraduction;
    QString FichierLangueChoisi;
    // The language the interface texts name: "fr" for the built-in texts,
    // the one a language file names; "" when the file names none.
    QString LangueTextes;
    // Where Qt's translation catalogues are read; "" for Qt's own folder.
    QString DossierTraductionsQt;

    // The record shown on the detail pages.
    qint32 NumEnCours = 0;
    bool FicheListeHaute = true;

    // Field-edit context.
    QString ChampEnCours;
    QString ValeurEnCours;
    int IndexEnCours = 0;

    // Save pairs: control name of the edited field and its new value.
    QString ChampAlbum, ValeurAlbum;
    QString ChampSerie, ValeurSerie;
    QString ChampAuteur, ValeurAuteur;
    QString ChampEditeur, ValeurEditeur;
    QString ChampExLibris, ValeurExLibris;
    QString ChampPresse, ValeurPresse;
    QString ChampColl, ValeurColl;

    bool ListesModifiees = false;
    int EcranReduit = 99;
    bool RedimEnCours = false;
    bool ChargementEnCours = false;
    // A failure of the collection file was reported, and the user has not
    // acted since.
    bool ErreurBaseSignalee = false;
    // How many statements on the collection file have failed under Essayer
    // since the start: an edit compares it before and after its writes.
    int EchecsBase = 0;
    // The damages of the collection file (damaged, not a collection, cannot
    // be opened) told by a message since the start or the last restore, in
    // their plain words: the same damage is told again only in the main
    // window's count line.
    QStringList DommagesSignales;
    // Triggers of another program taken away from the collection, to be
    // said once the event under way is over.
    QStringList DeclencheursOtes;

    // The lock that tells other starts of the program on the same data
    // folder that this one runs (held from the first step of the start).
    std::shared_ptr<instance::Garde> VerrouProgramme;

    // Colour of the highlighted item of every list.
    QColor CouleurSelection = Qt::red;

    // Qt's own translations installed for the interface language (standard
    // dialogs and buttons); they leave the application with these objects.
    std::vector<std::shared_ptr<QTranslator>> TraductionsQt;

    void reinitialiser();
};

EtatProgramme& Etat();

// Text n of the interface-text table; "" outside 0..310.
QString Texte(int n);
// Path of a file in the user's data folder.
QString CheminDonnees(const QString& nom);
// Path of a file that comes with the program.
QString CheminInstallation(const QString& nom);
