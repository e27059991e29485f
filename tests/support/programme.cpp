#include "support/programme.h"

#include <QDir>
#include <QFile>

#include "core/base.h"
#include "core/etat.h"
#include "core/sauvegarde.h"
#include "core/textes.h"
#include "platform/reglages.h"

DossierProgrammeTest::DossierProgrammeTest() : fin_(FinProgramme()) {
    dao::fermerConnexionEnReserve();
    dao::NouvelleAction();
    EXPECT_TRUE(dir_.isValid());
    EXPECT_TRUE(QFile::copy(livre("base vierge.kadro"), chemin("kadro.mdb")));
    QFile::setPermissions(chemin("kadro.mdb"), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadUser | QFile::WriteUser);
    // The test's folder is both the data folder and the folder of the files
    // that come with the program: a test puts there what it reads.
    Etat().DossierDonnees = dir_.path();
    Etat().DossierInstallation = dir_.path();
    Etat().reinitialiser();
    reglages::utiliserFichier(chemin("reglages.ini"));
    ChargerTextesParDefaut();
}

DossierProgrammeTest::~DossierProgrammeTest() {
    // The connection the last operation kept and the program's lock go
    // with the test's folder.
    dao::fermerConnexionEnReserve();
    Etat().VerrouProgramme.reset();
    reglages::utiliserEmplacementParDefaut();
    FinProgramme() = fin_;
}

QString DossierProgrammeTest::chemin(const QString& nom) const {
    return nom.isEmpty() ? dir_.path() : QDir(dir_.path()).filePath(nom);
}

void DossierProgrammeTest::ecrire(const QString& nom, const QByteArray& octets) const {
    QDir(dir_.path()).mkpath(QFileInfo(chemin(nom)).path());
    QFile f(chemin(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

QByteArray LireFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

QString DossierProgrammeTest::livre(const QString& nom) {
    return QDir(QStringLiteral(BULLARO_PROGRAM_DIR)).filePath(nom);
}

dao::Database TestProgramme::base() {
    return OuvrirBase();
}

void TestProgramme::sql(const QString& texte, const QVariantList& params) {
    dao::Database db = base();
    db.execute(texte, params);
}

QVariant TestProgramme::valeur(const QString& texte, const QVariantList& params) {
    dao::Database db = base();
    return db.scalar(texte, params);
}

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QVariant& v, std::ostream* os) {
    if (v.isNull())
        *os << "null";
    else
        *os << v.typeName() << "(" << v.toString().toStdString() << ")";
}
