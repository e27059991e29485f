// Backing up the collection database, and quitting.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/etat.h"
#include "core/parametres.h"
#include "core/raisons.h"
#include "core/sauvegarde.h"
#include "core/textes.h"
#include "platform/essais.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/messages.h"
#include "platform/produit.h"
#include "support/base_ancienne.h"
#include "support/disque.h"
#include "support/programme.h"

namespace {

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Sauvegarde : public TestProgramme {
  protected:
    QTemporaryDir ailleurs;
    QByteArray base;
    QString contenu;  // what the collection holds, as SQLite reads it
    void SetUp() override {
        sql("INSERT INTO Genre (NGenre, Nom) VALUES (1, 'Aventure')");
        base = lire(programme.chemin("kadro.mdb"));
        ASSERT_FALSE(base.isEmpty());
        contenu = ContenuBase(programme.chemin("kadro.mdb"));
    }
    struct Resultat {
        QStringList messages;
        std::vector<ui::Trace> trace;
    };
    // Runs the backup with the file chosen in the dialog.
    Resultat sauver(const QString& choisi) {
        ui::Scenario s;
        s.choisirFichier(choisi);
        SauvegarderBase();
        return {s.messages(), s.trace};
    }
    QString autre(const QString& nom) const { return QDir(ailleurs.path()).filePath(nom); }
    // Runs the backup through the file dialog itself: `nom` typed at its
    // first showing and its Save button pressed, each message box met
    // described and answered by `boite`, the dialog shown again closed.
    // What the user met, in order (two things).
    static QStringList sauverParLeDialogue(const QString& nom,
                                           const std::function<QString(QMessageBox*)>& boite) {
        QStringList vus;
        QObject contexte;
        std::function<void()> regarder = [&] {
            if (vus.size() < 2) QTimer::singleShot(20, &contexte, regarder);
            QWidget* w = QApplication::activeModalWidget();
            if (auto* m = qobject_cast<QMessageBox*>(w)) {
                vus << boite(m);
            } else if (auto* d = qobject_cast<QFileDialog*>(w); d && vus.isEmpty()) {
                auto* champ = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(champ, nullptr);
                champ->setText(nom);
                QMetaObject::invokeMethod(d, "accept");
            } else if (d) {
                vus << "dialogue";
                d->reject();
            }
        };
        QTimer::singleShot(20, &contexte, regarder);
        SauvegarderBase();
        return vus;
    }
    // The warning for a backup over the program's own file `nom`.
    static QString refus(const QString& nom) {
        return Texte(299) + " (" + nom +
               ") !!!\nC'est un fichier du programme lui-même : une sauvegarde ne peut pas le "
               "remplacer. Choisissez un autre nom.";
    }
    void verifierBaseIntacte() {
        EXPECT_EQ(lire(programme.chemin("kadro.mdb")), base);
        EXPECT_EQ(valeur("SELECT Nom FROM Genre").toString(), "Aventure");
    }
};

TEST_F(Sauvegarde, CopiesTheDatabaseAndConfirms) {
    const Resultat s = sauver(autre("kadro.mdb"));  // the same name elsewhere is fine
    ASSERT_EQ(s.trace.size(), 2u);
    EXPECT_EQ(s.trace[0].genre, "enregistrer");
    EXPECT_EQ(s.trace[0].titre, Texte(297));
    EXPECT_EQ(s.trace[0].texte, programme.chemin());  // starts in the data folder
    EXPECT_EQ(s.messages, QStringList{Texte(300)});
    EXPECT_EQ(s.trace[1].style, ui::Style::Information);
    EXPECT_EQ(ContenuBase(autre("kadro.mdb")), contenu);

    // An existing file is replaced, and no work file is left beside it.
    QFile f(autre("copie.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ancienne sauvegarde");
    f.close();
    EXPECT_EQ(sauver(autre("copie.mdb")).messages, QStringList{Texte(300)});
    EXPECT_EQ(ContenuBase(autre("copie.mdb")), contenu);
    EXPECT_EQ(QDir(ailleurs.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(Sauvegarde, CancelDoesNothing) {
    const Resultat s = sauver("");
    EXPECT_TRUE(s.messages.isEmpty());
    verifierBaseIntacte();
}

TEST_F(Sauvegarde, TheProgramsOwnFilesAreRefusedHoweverSpelled) {
    const QString p = programme.chemin();
    QDir(p).mkdir("sous");
    ASSERT_TRUE(QFile::link(p, autre("lien-dossier")));
    ASSERT_TRUE(QFile::link(programme.chemin("kadro.mdb"), autre("lien.mdb")));
    ASSERT_EQ(::link(QFile::encodeName(programme.chemin("kadro.mdb")).constData(),
                     QFile::encodeName(autre("second-nom.mdb")).constData()),
              0);
    struct Cas {
        QString cible;
        const char* nom;
    };
    const Cas cas[] = {
        {p + "/kadro.mdb", "kadro.mdb"},
        {p + "/KADRO.MDB", "kadro.mdb"},
        {p + "/Kadro.Mdb", "kadro.mdb"},
        {p + "/sous/../kadro.mdb", "kadro.mdb"},
        {p + "/./kadro.mdb", "kadro.mdb"},
        {p + "//kadro.mdb", "kadro.mdb"},
        {autre("lien-dossier") + "/kadro.mdb", "kadro.mdb"},
        {autre("lien.mdb"), "kadro.mdb"},
        {autre("second-nom.mdb"), "kadro.mdb"},
        {p + "/Kadrobase.kadro", "Kadrobase.kadro"},
        {p + "/sous/../KADROBASE.KADRO", "Kadrobase.kadro"},
        // What SQLite would take for the collection's journal or log, then
        // delete at the next opening.
        {p + "/kadro.mdb-journal", "kadro.mdb-journal"},
        {p + "/KADRO.MDB-WAL", "kadro.mdb-wal"},
        {autre("lien-dossier") + "/kadro.mdb-shm", "kadro.mdb-shm"},
        {p + "/Kadrobase.kadro-journal", "Kadrobase.kadro-journal"},
        // A name typed without its extension.
        {p + "/kadro", "kadro.mdb"},
    };
    for (const Cas& c : cas) {
        const Resultat s = sauver(c.cible);
        EXPECT_EQ(s.messages, QStringList{refus(c.nom)}) << c.cible.toStdString();
        EXPECT_EQ(s.trace.back().style, ui::Style::Avertissement);
        verifierBaseIntacte();
    }
    EXPECT_FALSE(QFile::exists(p + "/Kadrobase.kadro"));
    EXPECT_FALSE(QFile::exists(p + "/KADRO.MDB"));
    for (const char* nom : {"kadro.mdb-journal", "KADRO.MDB-WAL", "kadro.mdb-shm", "kadro"})
        EXPECT_FALSE(QFile::exists(p + "/" + nom)) << nom;
}

// In the file dialog itself: the collection's name is refused with a
// warning before the dialog asks whether to replace that file, and the
// dialog stays for another name.
TEST_F(Sauvegarde, LeNomDeLaCollectionEstRefuseAvantLaQuestionDuDialogue) {
    const QStringList vus = sauverParLeDialogue(programme.chemin("kadro.mdb"), [](QMessageBox* m) {
        const QString vu =
            (m->icon() == QMessageBox::Warning ? "avertissement : " : "autre : ") + m->text();
        m->done(QMessageBox::Yes);
        return vu;
    });
    EXPECT_EQ(vus, (QStringList{"avertissement : " + refus("kadro.mdb"), "dialogue"}));
    verifierBaseIntacte();
}

// A name typed without its extension over an existing backup: the dialog
// asks about the name the backup takes, in its own words; No leaves that
// backup as it was, the dialog offered again, and Yes replaces it.
TEST_F(Sauvegarde, UnNomSansExtensionNeRemplacePasUneSauvegardeSansLaQuestion) {
    AppliquerLangueQt();  // as the start does: the file dialog speaks French
    struct LangueParDefaut {
        ~LangueParDefaut() { ui::setLangue(QLocale()); }
    } langueParDefaut;
    const QString question =
        QString::fromUtf8("Le fichier ex644.mdb existe déjà\nVoulez-vous l'écraser ?");
    const auto ancienne = [&] {
        QFile f(autre("ex644.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancienne sauvegarde");
    };
    const auto intacte = [&] {
        EXPECT_EQ(lire(autre("ex644.mdb")), "ancienne sauvegarde");
        EXPECT_EQ(QDir(ailleurs.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"ex644.mdb"});
    };

    // Through the seam: No, and nothing else chosen.
    ancienne();
    {
        const Resultat s = sauver(autre("ex644"));
        EXPECT_EQ(s.messages, QStringList{question});
        ASSERT_EQ(s.trace.size(), 2u);
        EXPECT_EQ(s.trace[1].titre, Texte(297));
        EXPECT_EQ(s.trace[1].style, ui::Style::Question);
        EXPECT_EQ(s.trace[1].parDefaut, ui::Reponse::Non);
        intacte();
    }
    {
        ui::Scenario s;
        s.choisirFichier(autre("ex644"));
        s.repondre(ui::Reponse::Oui);
        SauvegarderBase();
        EXPECT_EQ(s.messages(), (QStringList{question, Texte(300)}));
        EXPECT_EQ(ContenuBase(autre("ex644.mdb")), contenu);
    }

    // The dialog itself, the name typed and its Save button pressed.
    for (const QMessageBox::StandardButton reponse : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(reponse == QMessageBox::No ? "No" : "Yes");
        ancienne();
        const QStringList vus = sauverParLeDialogue(autre("ex644"), [&](QMessageBox* m) {
            const bool q = m->icon() == QMessageBox::Question;
            const QString vu =
                (q ? "question : " : "autre : ") + m->text() + " | " + m->windowTitle();
            m->button(q ? reponse : QMessageBox::Ok)->click();
            return vu;
        });
        const QString vue = "question : " + question + " | " + Texte(297);
        if (reponse == QMessageBox::No) {
            EXPECT_EQ(vus, (QStringList{vue, "dialogue"}));
            intacte();
        } else {
            EXPECT_EQ(vus, (QStringList{vue, "autre : " + Texte(300) + " | " + TitreProduit}));
            EXPECT_EQ(ContenuBase(autre("ex644.mdb")), contenu);
        }
    }
}

// A name typed without an extension gets ".mdb", so that the restore,
// which opens in the folder of the last backup, lists every backup made.
TEST_F(Sauvegarde, UnNomSansExtensionPrendMdbEtLaRestaurationLeTrouve) {
    const struct {
        const char* tape;
        const char* ecrit;
    } cas[] = {
        {"copie", "copie.mdb"},
        {"collection 12.05.2024", "collection 12.05.2024.mdb"},
        {"sauvegarde v1.2", "sauvegarde v1.2.mdb"},
        {"autre.", "autre.mdb"},
        {"ancienne.MDB", "ancienne.MDB"},
        {"copie.bak", "copie.bak"},
        // Named as a backup's work file: kept as typed, as any name.
        {"copie.sauvegarde-AbCdEf", "copie.sauvegarde-AbCdEf"},
    };
    QStringList restaurables;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        EXPECT_EQ(sauver(autre(c.tape)).messages, QStringList{Texte(300)});
        EXPECT_EQ(ContenuBase(autre(c.ecrit)), contenu);
        if (QString(c.ecrit) != c.tape) EXPECT_FALSE(QFile::exists(autre(c.tape)));
        if (QString(c.ecrit).endsWith(".mdb", Qt::CaseInsensitive)) restaurables << c.ecrit;
    }
    EXPECT_EQ(param::DossierSauvegarde(), ailleurs.path());
    // The restore dialog's filter (text 248) lists them; both dialogs now
    // open in that folder.
    const QString motif = Texte(248).section('|', 1, 1);
    QStringList listes = QDir(ailleurs.path()).entryList({motif}, QDir::Files);
    listes.sort(Qt::CaseInsensitive);
    restaurables.removeDuplicates();
    restaurables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listes, restaurables);
    EXPECT_EQ(DossierSauvegardes(), ailleurs.path());
    EXPECT_EQ(sauver("").trace.front().texte, ailleurs.path());
    // A folder that went away: the data folder again.
    param::setDossierSauvegarde(ailleurs.path() + "/parti");
    EXPECT_EQ(DossierSauvegardes(), programme.chemin());
}

TEST_F(Sauvegarde, UnDisquePleinEstNommeEnClair) {
    PetitDisque disque(64);
    EXIGER_PETIT_DISQUE(disque);
    const Resultat s = sauver(disque.chemin("copie.mdb"));
    ASSERT_EQ(s.messages.size(), 1);
    // With what the user can do.
    EXPECT_TRUE(s.messages[0].startsWith(
        Texte(0) + "\n" + disque.chemin("copie.mdb") +
        "\nLe disque est plein : la sauvegarde n'a pas été faite. Libérez de la place sur ce "
        "disque ou choisissez un dossier sur un autre disque, puis recommencez.\n"))
        << s.messages[0].toStdString();
    EXPECT_TRUE(QDir(disque.chemin()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(param::DossierSauvegarde().isEmpty());
    verifierBaseIntacte();
}

TEST_F(Sauvegarde, FailedCopyIsReportedAndChangesNothing) {
    // The system's reason, in words of the interface language, and what the
    // user can do; the system's own words in the message's detail.
    struct Cas {
        QString cible;
        const char* mots;
        int numero;
    };
    const char* const ailleursOuAutreNom =
        " Choisissez un autre dossier ou un autre nom, puis recommencez.";
    const char* const ecriture =
        " Rendez ce dossier accessible en écriture ou choisissez-en un autre, puis recommencez.";
    std::vector<Cas> cas = {
        {autre("absent/dossier/copie.mdb"), "Le système répond : fichier ou dossier introuvable.",
         ENOENT},
        {ailleurs.path(), "Le système répond : c'est un dossier.", EISDIR},
        {"/proc/bullaro-copie.mdb", "Le système répond : fichier ou dossier introuvable.", ENOENT},
    };
    if (::geteuid() != 0) {  // permissions do not hold back the superuser
        QDir(ailleurs.path()).mkdir("lecture");
        QFile::setPermissions(autre("lecture"), QFile::ReadOwner | QFile::ExeOwner);
        cas.push_back(
            {autre("lecture/copie.mdb"), "Le système répond : permission refusée.", EACCES});
    }
    PetitDisque disque;
    if (disque.pret() && disque.lectureSeule(true))
        cas.push_back({disque.chemin("copie.mdb"),
                       "Le système répond : le disque est en lecture seule.", EROFS});
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.cible.toStdString());
        const Resultat s = sauver(k.cible);
        ASSERT_EQ(s.messages.size(), 1);
        EXPECT_EQ(
            s.messages[0],
            Texte(0) + "\n" + QDir::toNativeSeparators(k.cible) +
                "\nLa sauvegarde n'a pas pu être écrite.\n" + QString::fromUtf8(k.mots) +
                QString::fromUtf8(k.numero == ENOENT || k.numero == EISDIR ? ailleursOuAutreNom
                                                                           : ecriture));
        EXPECT_EQ(s.trace.back().detail, QString::fromLocal8Bit(std::strerror(k.numero)));
        EXPECT_EQ(s.trace.back().style, ui::Style::Critique);
        verifierBaseIntacte();
    }
    EXPECT_FALSE(QFile::exists(autre("lecture/copie.mdb")));

    // A database that cannot be read leaves an existing backup as it was.
    QFile f(autre("ancienne.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ancienne sauvegarde");
    f.close();
    QFile::remove(programme.chemin("kadro.mdb"));
    const Resultat s = sauver(autre("ancienne.mdb"));
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].startsWith(Texte(0)));
    EXPECT_EQ(lire(autre("ancienne.mdb")), "ancienne sauvegarde");
}

// Every reason the system can give a file step of the lock, the record,
// the backup or the restore is said in the interface language; any other
// says its number, with the system's own words.
TEST_F(Sauvegarde, LaRaisonDuSystemeEstDiteDansLaLangueDeLInterface) {
    const int connus[] = {
        EROFS,       EACCES,       EPERM,        EISDIR,       ENOENT,     ENOTDIR,      ENOSPC,
        EDQUOT,      EFBIG,        ENAMETOOLONG, EEXIST,       EBUSY,      ETXTBSY,      EIO,
        EMFILE,      ENFILE,       ELOOP,        ENOLCK,       EOPNOTSUPP, ENOSYS,       EINVAL,
        EINTR,       EBADF,        ESTALE,       EAGAIN,       EXDEV,      ENOMEM,       ENXIO,
        ENODEV,      ENOMEDIUM,    ENOTEMPTY,    EMLINK,       EOVERFLOW,  ENOTTY,       EDEADLK,
        EUCLEAN,     ENOKEY,       ETIMEDOUT,    ENOTCONN,     EHOSTDOWN,  EHOSTUNREACH, ENETDOWN,
        ENETUNREACH, ECONNREFUSED, ECONNRESET,   ECONNABORTED, EREMOTEIO,  ECANCELED,
    };
    const auto dire = [](const char* langue, int numero) {
        EXPECT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre(langue)));
        return RaisonSysteme(numero);
    };
    for (const int numero : connus) {
        SCOPED_TRACE(std::strerror(numero));
        const QString fr = dire("langues/Francais.lng", numero);
        const QString en = dire("langues/English.lng", numero);
        EXPECT_TRUE(fr.startsWith("Le système répond : ")) << fr;
        EXPECT_TRUE(en.startsWith("The system says: ")) << en;
        // Words of its own, not the fallback's number.
        EXPECT_FALSE(fr.contains(QString::number(numero))) << fr;
        EXPECT_FALSE(en.contains(QString::number(numero))) << en;
        EXPECT_NE(fr.mid(20), en.mid(17));
    }
    EXPECT_EQ(dire("langues/Francais.lng", ECHRNG),
              "Le système répond : erreur système n° " + QString::number(ECHRNG) + " (" +
                  QString::fromLocal8Bit(std::strerror(ECHRNG)) + ").");
    EXPECT_EQ(dire("langues/English.lng", ECHRNG),
              "The system says: system error " + QString::number(ECHRNG) + " (" +
                  QString::fromLocal8Bit(std::strerror(ECHRNG)) + ").");
}

TEST_F(Sauvegarde, AFullDiskIsNamedAsTheCause) {
    // The system refuses to write past 8 KB, as a full disk would.
    struct rlimit avant {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = avant;
    limite.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    QFile base(programme.chemin("kadro.mdb"));
    ASSERT_GT(base.size(), 8192);
    const Resultat s = sauver(autre("copie.mdb"));
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancienSignal);
    ASSERT_EQ(s.messages.size(), 1);
    // The system's own words in the message's detail.
    EXPECT_TRUE(s.trace.back().detail.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << s.trace.back().detail.toStdString();
    EXPECT_FALSE(s.messages[0].contains("canceled")) << s.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(autre("copie.mdb")));
    verifierBaseIntacte();
}

// Another program's write under way, or one it left half-done: the backup
// holds what SQLite reads of the collection, checked, or is not made at all
// (an older backup then stays as it was); never a copy torn half-way
// through the write.
TEST_F(Sauvegarde, UneEcritureEnCoursOuInterrompueNeDonneJamaisDeCopieDechiree) {
    {
        dao::Database db = TestProgramme::base();
        dao::Transaction unite(db);
        for (int i = 0; i < 300; ++i)
            db.execute("INSERT INTO CotesAlbum (NAlbum, Mois, Cotes) VALUES (?, ?, ?)",
                       {i, QString(100, QChar('a' + i % 26)), QString::number(i)});
        unite.commit();
    }
    dao::fermerConnexionEnReserve();
    const QString collection = programme.chemin("kadro.mdb");
    const QString engage = ContenuBase(collection);
    // Many rows changed through a page cache too small to hold them: pages
    // go to the file before the commit, under the writer's exclusive lock.
    const char* pagesEcrites =
        "PRAGMA cache_size=2; BEGIN; UPDATE CotesAlbum SET Mois = Mois || Mois || Mois;"
        "INSERT INTO CotesAlbum SELECT NAlbum + 1000, Mois, Cotes FROM CotesAlbum";
    struct Cas {
        const char* nom;
        const char* sql;  // what the other program has under way
        bool tue;         // it is killed there, its journal left beside the file
        bool faite;       // whether a backup is made
    };
    const Cas cas[] = {
        {"a write under way, its changes still in the other program's memory",
         "BEGIN IMMEDIATE; UPDATE CotesAlbum SET Cotes = 'en cours'", false, true},
        {"a write under way, part of its pages in the file already", pagesEcrites, false, false},
        {"a write killed half-way, its journal left beside the file", pagesEcrites, true, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        QFile ancienne(autre("copie.mdb"));
        ASSERT_TRUE(ancienne.open(QIODevice::WriteOnly));
        ancienne.write("ancienne sauvegarde");
        ancienne.close();

        sqlite3* ecrivain = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(collection).constData(), &ecrivain), SQLITE_OK);
        ASSERT_EQ(AutreProgramme(ecrivain, k.sql), "");
        // What a copy of the file's bytes would hold now.
        const QString dechire = QDir(ailleurs.path()).filePath("octets.mdb");
        QFile::remove(dechire);
        ASSERT_TRUE(QFile::copy(collection, dechire));
        const QByteArray journal = lire(collection + "-journal");
        if (k.tue) {
            AutreProgramme(ecrivain, "ROLLBACK");
            sqlite3_close(ecrivain);
            ecrivain = nullptr;
            programme.ecrire("kadro.mdb", lire(dechire));
            programme.ecrire("kadro.mdb-journal", journal);
        }
        if (k.sql == pagesEcrites) {
            const bool sain = ControleIntegrite(dechire) == QStringList{"ok"};
            EXPECT_TRUE(!sain || ContenuBase(dechire) != engage) << "the bytes were not torn";
        }
        QFile::remove(dechire);

        const Resultat s = sauver(autre("copie.mdb"));
        if (k.faite) {
            EXPECT_EQ(s.messages, QStringList{Texte(300)});
            EXPECT_EQ(ControleIntegrite(autre("copie.mdb")), QStringList{"ok"});
            EXPECT_EQ(ContenuBase(autre("copie.mdb")), engage);
        } else {
            ASSERT_EQ(s.messages.size(), 1);
            EXPECT_TRUE(s.messages[0].startsWith(Texte(0) + "\n" + autre("copie.mdb") +
                                                 "\nUn autre programme est en train de modifier "
                                                 "la collection"))
                << s.messages[0].toStdString();
            EXPECT_EQ(lire(autre("copie.mdb")), "ancienne sauvegarde");
        }
        EXPECT_EQ(QDir(ailleurs.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"copie.mdb"});
        if (ecrivain) {
            AutreProgramme(ecrivain, "ROLLBACK");
            sqlite3_close(ecrivain);
        }
        dao::fermerConnexionEnReserve();
        EXPECT_EQ(ContenuBase(collection), engage);
    }
}

class Quitter : public TestProgramme {
  protected:
    int fins = 0;
    std::function<void()> avant;
    void SetUp() override {
        avant = FinProgramme();
        FinProgramme() = [this] { ++fins; };
    }
    void TearDown() override { FinProgramme() = avant; }
};

TEST_F(Quitter, NoKeepsEverything) {
    programme.ecrire("temp.bmp", "BM");
    ui::Scenario s;
    s.repondre(ui::Reponse::Non);
    QuitterApplication();
    ASSERT_EQ(s.trace.size(), 1u);
    EXPECT_EQ(s.trace[0].texte, "Voulez vous quitter Bullaro V1.2 ?");
    EXPECT_EQ(s.trace[0].titre, "Bullaro V1.2");
    EXPECT_EQ(s.trace[0].style, ui::Style::Question);
    EXPECT_EQ(fins, 0);
    EXPECT_TRUE(QFile::exists(programme.chemin("temp.bmp")));
}

TEST_F(Quitter, YesRemovesTheWorkPictureAndEnds) {
    programme.ecrire("temp.bmp", "BM");
    programme.ecrire("temp.txt", "page");
    {
        ui::Scenario s;
        s.repondre(ui::Reponse::Oui);
        QuitterApplication();
    }
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(QFile::exists(programme.chemin("temp.bmp")));
    EXPECT_TRUE(QFile::exists(programme.chemin("temp.txt")));
    // Without the work picture it ends just the same.
    ui::Scenario s;
    s.repondre(ui::Reponse::Oui);
    QuitterApplication();
    EXPECT_EQ(fins, 2);
}

// The real end, each time in a process of its own: once it has run, no
// event loop of the process would run again.
TEST(QuitterParDefaut, EndsTheRunningEventLoopsElseTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With a loop running, the loops end (the program then leaves main).
    EXPECT_EXIT(
        {
            QEventLoop boucle;
            bool fini = false;
            QTimer::singleShot(0, [&] {
                FinProgramme()();
                fini = true;
            });
            const int r = boucle.exec();
            std::_Exit(r == 0 && fini ? 3 : 1);
        },
        ::testing::ExitedWithCode(3), "");
    // Without one, the process ends.
    EXPECT_EXIT(FinProgramme()(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
