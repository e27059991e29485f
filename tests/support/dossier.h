#pragma once
// A data folder of the test's own, for the data layer alone: a blank
// collection database and settings in a file of its own. livre() reaches the
// files the build lays out beside the program.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "stockage/dao.h"
#include "support/imprimer.h"

// The bytes of a file; "<absent>" when it cannot be read.
QByteArray LireFichier(const QString& chemin);

class DossierTest {
  public:
    DossierTest();
    ~DossierTest();
    // The data folder of the test, or a file in it.
    QString chemin(const QString& nom = QString()) const;
    // Writes a file into the folder (bytes as given).
    void ecrire(const QString& nom, const QByteArray& octets) const;
    // Where the shipped files of the build lie (langues, Fond Ecran, ...).
    static QString livre(const QString& nom);

  private:
    QTemporaryDir dir_;
};

// A test on a collection database, the one base() opens.
class TestSurUneBase : public ::testing::Test {
  protected:
    virtual dao::Database base() = 0;
    // Runs an SQL statement on the collection database.
    void sql(const QString& texte, const QVariantList& params = {});
    QVariant valeur(const QString& texte, const QVariantList& params = {});
};

// A test of the data layer on the collection database of its own folder.
class TestStockage : public TestSurUneBase {
  protected:
    DossierTest programme;
    dao::Database base() override;
};
