/*
 * Builds each test's data folder: a copy of the blank database and a settings file of its own. The
 * destructor closes the kept connection and puts the settings back to their default place. The
 * base classes run SQL against whatever database base() opens.
 */
#include "support/dossier.h"

#include <QDir>
#include <QFile>

#include "stockage/reglages.h"

DossierTest::DossierTest() {
    // A connection kept from an earlier test would still point at that test's folder.
    dao::fermerConnexionEnReserve();
    dao::NouvelleAction();
    EXPECT_TRUE(dir_.isValid());
    EXPECT_TRUE(QFile::copy(livre("base vierge.kadro"), chemin("kadro.mdb")));
    // These permissions make the copy writable, whatever permissions it came with.
    QFile::setPermissions(chemin("kadro.mdb"), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadUser | QFile::WriteUser);
    reglages::utiliserFichier(chemin("reglages.ini"));
}

DossierTest::~DossierTest() {
    // The connection the last operation kept goes with the test's folder.
    dao::fermerConnexionEnReserve();
    reglages::utiliserEmplacementParDefaut();
}

QString DossierTest::chemin(const QString& nom) const {
    return nom.isEmpty() ? dir_.path() : QDir(dir_.path()).filePath(nom);
}

void DossierTest::ecrire(const QString& nom, const QByteArray& octets) const {
    // A name such as "a/b.txt" first creates the subfolder "a".
    QDir(dir_.path()).mkpath(QFileInfo(chemin(nom)).path());
    QFile f(chemin(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

QByteArray LireFichier(const QString& chemin) {
    QFile f(chemin);
    // "<absent>" tells an unreadable file apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

QString DossierTest::livre(const QString& nom) {
    return QDir(QStringLiteral(BULLARO_PROGRAM_DIR)).filePath(nom);
}

dao::Database TestStockage::base() {
    // Each call opens the database anew, so sql() and valeur() hold no connection between
    // statements.
    return dao::Database::open(programme.chemin("kadro.mdb"));
}

void TestSurUneBase::sql(const QString& texte, const QVariantList& params) {
    dao::Database db = base();
    db.execute(texte, params);
}

QVariant TestSurUneBase::valeur(const QString& texte, const QVariantList& params) {
    dao::Database db = base();
    return db.scalar(texte, params);
}
