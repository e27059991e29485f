#pragma once
// A data folder of the test's own: a blank collection database, the
// built-in texts, settings in a file of its own and fresh program-wide state.
// The same folder stands for the files that come with the program, so a
// test that needs one writes it there; livre() reaches those of the build.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "platform/dao.h"

// Readable QString and QVariant values in test failure messages.
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QVariant& v, std::ostream* os);

// The bytes of a file; "<absent>" when it cannot be read.
QByteArray LireFichier(const QString& chemin);

class DossierProgrammeTest {
  public:
    DossierProgrammeTest();
    ~DossierProgrammeTest();
    // The data folder of the test, or a file in it.
    QString chemin(const QString& nom = QString()) const;
    // Writes a file into the folder (bytes as given).
    void ecrire(const QString& nom, const QByteArray& octets) const;
    // Where the shipped files of the build lie (langues, Fond Ecran, ...).
    static QString livre(const QString& nom);

  private:
    QTemporaryDir dir_;
    // How the program ends, as the test found it: a test that replaces it
    // leaves no stale one behind.
    std::function<void()> fin_;
};

class TestProgramme : public ::testing::Test {
  protected:
    DossierProgrammeTest programme;
    dao::Database base();
    // Runs an SQL statement on the collection database.
    void sql(const QString& texte, const QVariantList& params = {});
    QVariant valeur(const QString& texte, const QVariantList& params = {});
};
