#pragma once
// A small reference catalogue of the test's own, built from a CSV text by
// the program's catalogue builder (tools/mkcatalogue) into the test's
// program folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "support/programme.h"

// Header line of the catalogue's CSV source.
inline const char* const kEnteteCatalogue =
    "Numero,Titre,Tome,Serie,Dateparu,Genre,Dessin,Scena,Editeur,Carton,Couleur,Integrale\n";

// Builds Kadrobase.kadro of the program folder from the CSV rows given
// (without the header line).
inline void ConstruireCatalogue(const DossierProgrammeTest& programme, const QString& lignes) {
    programme.ecrire("kadrobase.csv", (QString::fromLatin1(kEnteteCatalogue) + lignes).toUtf8());
    const QString outil =
        QDir(QStringLiteral(BULLARO_PROGRAM_DIR)).absoluteFilePath("../tools/mkcatalogue");
    ASSERT_TRUE(QFile::exists(outil)) << outil.toStdString();
    QProcess p;
    p.start(outil, {QStringLiteral(BULLARO_SOURCE_DIR "/data/catalogue/kadrobase.sql"),
                    programme.chemin("kadrobase.csv"), programme.chemin("Kadrobase.kadro")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Six albums of three series; the stored order of the query (series in
// descending stored order) is left to the catalogue.
inline const char* const kSixAlbums =
    "1,Tintin au Congo,2,Tintin,1931,Aventure,Hergé,Hergé,Casterman,cartonné,Couleur,0\n"
    "2,  Le Lotus bleu ,5,Tintin,1936,Aventure,Hergé,Hergé,Casterman,cartonné,Couleur,0\n"
    "3,Fort Navajo,1,Blueberry,1965,Western,Giraud,Charlier,Dargaud,Cartonné,Couleur,0\n"
    "4,Tonnerre à l'Ouest,2,Blueberry,1966,Western,Giraud,Charlier,Dargaud,cartonne,Noir et "
    "Blanc,0\n"
    "5,Astérix le Gaulois,,Astérix,1961,Humour,Uderzo,Goscinny,Dargaud,broché,Couleur,-1\n"
    "6,Zoo,HS,Zoo,2001,Humour,Frank,Bonifay,Dupuis,cartonné,Couleur,0\n";
