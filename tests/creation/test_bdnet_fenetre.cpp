// The web import window: an album page opened in the embedded browser,
// analysed, corrected and created, against a shop served on 127.0.0.1.

#include <signal.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUrlQuery>

#include "core/dire.h"
#include "core/textes.h"
#include "creation/bdnet.h"
#include "creation/navigateur.h"
#include "mainwindow/fenetre.h"
#include "platform/essais.h"
#include "platform/interaction/sablier.h"
#include "platform/placement.h"
#include "serveur_local.h"

namespace {

QByteArray page(const QString& nom) {
    QFile f(QStringLiteral(BULLARO_SOURCE_DIR "/tests/creation/pages/") + nom);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
    return f.readAll();
}

QByteArray jpeg(const QColor& couleur, int l, int h) {
    QImage image(l, h, QImage::Format_RGB32);
    image.fill(couleur);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&tampon, "JPG"));
    return octets;
}

class BDNetTest : public FenetreTest {
  protected:
    void SetUp() override {
        programme.ecrire("facile/facile.htm", "<html><body>Bienvenue</body></html>");
        param::setSiteBDNet(serveur.adresse());
        EnregistrerBDNet();
        serveur.servir("/catalogue_detail.asp?ref=9782203001234", page("album_dessinateurs.htm"));
        serveur.servir("/img/couvpage9782203001234_cg.jpg", jpeg(Qt::red, 300, 400));
        serveur.servir("/img/couvpage9782203001234_pg.jpg", jpeg(Qt::blue, 20, 30));
        serveur.servir("/accueil.htm", "<html><body>Accueil</body></html>");
        serveur.servir("/", "<html><body>La librairie</body></html>");
    }
    // Opens the window modally and runs `f` on it, then closes it.
    void ouvrir(const std::function<void(BDNet*)>& f) {
        s.surModal("BDNet", [f](QWidget* w) {
            auto* b = static_cast<BDNet*>(w);
            f(b);
            b->Quit->setValeur(true);
        });
        fenetres::afficher("BDNet");
    }
    // Loads an address in the browser and waits until it shows that page.
    static bool naviguer(BDNet* b, const QString& adresse) {
        QSignalSpy fin(b->WebBrowser1, &Navigateur::loadFinished);
        b->WebBrowser1->load(QUrl(adresse));
        return attendrePage(b, adresse, fin);
    }
    // Opens the album page the shop serves and analyses it: true once the
    // detail panel shows it.
    bool analyserAlbum(BDNet* b) {
        if (!naviguer(b, serveur.adresse() + "/catalogue_detail.asp?ref=9782203001234"))
            return false;
        b->Analyse->setValeur(true);
        return b->Detail->isVisible();
    }
    static bool attendrePage(BDNet* b, const QString& adresse, QSignalSpy& fin) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            if (b->WebBrowser1->url() == QUrl(adresse) && !fin.isEmpty()) return true;
            fin.wait(200);
        }
        return false;
    }
    ServeurLocal serveur;
    ui::Scenario s;
};

TEST_F(BDNetTest, AlbumPageIsAnalysedAndCreatedWithItsPictures) {
    demarrer();
    ouvrir([this](BDNet* b) {
        // The start page of the program folder comes first; it is told the
        // data folder, which it names.
        EXPECT_TRUE(QTest::qWaitFor(
            [b] { return b->WebBrowser1->url().path().endsWith("facile/facile.htm"); }, 20000));
        EXPECT_EQ(QUrlQuery(b->WebBrowser1->url()).queryItemValue("dossier", QUrl::FullyDecoded),
                  QDir::toNativeSeparators(Etat().DossierDonnees));
        EXPECT_TRUE(b->Analyse->isHidden());
        ASSERT_TRUE(naviguer(b, serveur.adresse() + "/catalogue_detail.asp?ref=9782203001234"));
        EXPECT_TRUE(b->Analyse->isVisible());

        b->InfoSupp[2]->setValeur(1);  // ticked by hand before: not carried over
        b->Analyse->setValeur(true);
        EXPECT_EQ(b->windowTitle(), QString::fromUtf8("terminé ..."));
        EXPECT_TRUE(b->Detail->isVisible());
        EXPECT_TRUE(b->Analyse->isHidden());
        EXPECT_TRUE(b->GotO1->isHidden());
        EXPECT_EQ(b->Dataa[0]->text(), QString::fromUtf8("brumes d'écosse"));
        EXPECT_EQ(b->Dataa[3]->text(), "brumes ");
        EXPECT_EQ(b->InfoSupp[2]->valeur(), 0);
        EXPECT_TRUE(b->isEnabled());
        // The keyboard in the panel, the page under it out of reach.
        EXPECT_EQ(b->focusWidget(), b->Dataa[0]);
        EXPECT_FALSE(b->WebBrowser1->isEnabled());
        // The picture fits its frame, centred.
        const int l = ui::largeur(b->Photo[0]), h = ui::hauteur(b->Photo[0]);
        EXPECT_LE(l, ui::largeur(b->Cadre[0]));
        EXPECT_LE(h, ui::hauteur(b->Cadre[0]));
        EXPECT_NEAR(ui::haut(b->Photo[0]), (ui::hauteur(b->Cadre[0]) - h) / 2, 1);

        b->Dataa[3]->setText("Brumes");  // corrected by the user
        b->Histoire->setPlainText("Un résumé");
        b->BtnCreer[0]->setValeur(true);
        EXPECT_FALSE(b->Detail->isVisible());  // back to the browser, which has the keyboard
        EXPECT_TRUE(b->WebBrowser1->isEnabled());
        QWidget* clavier = b->focusWidget();
        EXPECT_TRUE(clavier != b->WebBrowser1 && b->WebBrowser1->isAncestorOf(clavier));
    });
    EXPECT_EQ(s.messages(), QStringList({Texte(11)}));
    EXPECT_TRUE(Etat().ListesModifiees);
    EXPECT_EQ(valeur("SELECT TAlbum FROM LAlbums").toString(),
              QString::fromUtf8("brumes d'écosse"));
    EXPECT_EQ(valeur("SELECT Nom FROM Serie").toString(), "Brumes");
    EXPECT_EQ(valeur("SELECT Histoire FROM Album").toString(), QString::fromUtf8("Un résumé"));
    const QString photo1 = valeur("SELECT Photo1 FROM LAlbums").toString();
    EXPECT_TRUE(photo1.startsWith(QDir(programme.chemin("images")).absolutePath()))
        << photo1.toStdString();
    EXPECT_TRUE(QFile::exists(photo1));
    EXPECT_TRUE(QFile::exists(valeur("SELECT Photo2 FROM LAlbums").toString()));
}

// After an analysis each field shows the beginning of its value; the
// window's caption, which the taskbar shows, follows the interface language.
TEST_F(BDNetTest, AnalysedFieldsShowTheirBeginningAndTheCaptionFollowsTheLanguage) {
    demarrer();
    ouvrir([this](BDNet* b) {
        ASSERT_TRUE(analyserAlbum(b));
        for (const QLineEdit* d : b->Dataa)
            EXPECT_EQ(d->cursorPosition(), 0) << d->objectName().toStdString();
        EXPECT_EQ(b->windowTitle(), QString::fromUtf8("terminé ..."));
        ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(b, &activation);
        EXPECT_EQ(b->windowTitle(), QStringLiteral("done ..."));
    });
}

// Each control lies wholly inside its parent, up to the window, and no two
// controls of the detail panel cover each other: every caption, field, box,
// button and both picture frames can be seen whole.
TEST_F(BDNetTest, DetailPanelShowsEveryControlWhole) {
    demarrer();
    ouvrir([this](BDNet* b) {
        ASSERT_TRUE(analyserAlbum(b));
        for (QWidget* w = b->Detail; w != b; w = w->parentWidget())
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                << w->objectName().toStdString();
        // The panel holds the fields' area, the pictures and the buttons; the
        // area the fields, their captions, the boxes and the summary.
        for (QWidget* conteneur : {static_cast<QWidget*>(b->Detail), b->Champs->contenu()}) {
            QList<QWidget*> controles;
            for (QObject* o : conteneur->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) controles << w;
            EXPECT_EQ(controles.size(), conteneur == b->Detail ? 1 + 2 + 2 : 11 + 9 + 1 + 3);
            for (int i = 0; i < controles.size(); ++i) {
                QWidget* a = controles[i];
                EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
                EXPECT_TRUE(conteneur->rect().contains(a->geometry()))
                    << a->objectName().toStdString();
                for (int j = i + 1; j < controles.size(); ++j)
                    EXPECT_FALSE(a->geometry().intersects(controles[j]->geometry()))
                        << a->objectName().toStdString() << " / "
                        << controles[j]->objectName().toStdString();
            }
        }
        // Each caption stands before its field, on the same line.
        const int labels[9] = {1, 2, 3, 0, 4, 5, 6, 8, 9};
        for (int i = 0; i < 9; ++i) {
            const QRect l = b->Label[labels[i]]->geometry(), d = b->Dataa[i]->geometry();
            EXPECT_LE(l.right(), d.left()) << i;
            EXPECT_TRUE(l.top() >= d.top() && l.bottom() <= d.bottom()) << i;
        }
        EXPECT_GE(b->Label[10]->geometry().left(), b->Dataa[8]->geometry().right());
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(b->Cadre[i]->rect().contains(b->Photo[i]->geometry())) << i;
    });
}

// Once a page has loaded, the status says so instead of a last percentage;
// a long address is shortened, never the percentage after it.
TEST_F(BDNetTest, StatusShowsTheFinishedLoad) {
    const QString longue = "/accueil.htm?" + QString(400, 'x') + "=fin";
    serveur.servir(longue, "<html><body>Accueil</body></html>");
    demarrer();
    ouvrir([this, longue](BDNet* b) {
        const QString adresse = serveur.adresse() + "/accueil.htm";
        ASSERT_TRUE(naviguer(b, adresse));
        EXPECT_EQ(b->Lbl_Chargement->caption(), adresse + "  100 %");
        ASSERT_TRUE(naviguer(b, serveur.adresse() + longue));
        const QString status = b->Lbl_Chargement->caption();
        EXPECT_TRUE(status.startsWith(serveur.adresse())) << status.toStdString();
        EXPECT_TRUE(status.endsWith(QString::fromUtf8("…=fin  100 %")) ||
                    status.endsWith(QString::fromUtf8("x=fin  100 %")))
            << status.toStdString();
        EXPECT_LT(status.size(), (serveur.adresse() + longue).size());
        EXPECT_LE(QFontMetrics(b->Lbl_Chargement->font()).horizontalAdvance(status),
                  b->Lbl_Chargement->contentsRect().width());
    });
}

TEST_F(BDNetTest, ClosedWindowKeepsItsPageAndPanel) {
    demarrer();
    ouvrir([this](BDNet* b) {
        ASSERT_TRUE(naviguer(b, serveur.adresse() + "/catalogue_detail.asp?ref=9782203001234"));
        b->Analyse->setValeur(true);
    });
    ouvrir([](BDNet* b) {
        EXPECT_TRUE(b->WebBrowser1->url().toString().contains("catalogue_detail"));
        EXPECT_TRUE(b->Detail->isVisible());
        EXPECT_EQ(b->Dataa[1]->text(), "12");
    });
}

TEST_F(BDNetTest, FailedDownloadSaysSoAndLeavesTheWindowUsable) {
    demarrer();
    ouvrir([this](BDNet* b) {
        ASSERT_TRUE(naviguer(b, serveur.adresse() + "/catalogue_detail.asp?ref=absent"));
        EXPECT_TRUE(b->Analyse->isVisible());
        b->Analyse->setFocus();
        b->Analyse->setValeur(true);
        // Said in the interface language, the network layer's words apart.
        const QString page = serveur.adresse() + "/catalogue_detail.asp?ref=absent";
        EXPECT_EQ(b->windowTitle(),
                  QString::fromUtf8("erreur ...page introuvable sur le serveur : ") + page);
        EXPECT_EQ(s.messages().value(0),
                  Texte(0) + QString::fromUtf8("\npage introuvable sur le serveur : ") + page);
        EXPECT_TRUE(s.trace.back().detail.contains("Not Found"))
            << s.trace.back().detail.toStdString();
        EXPECT_TRUE(b->Detail->isHidden());
        EXPECT_TRUE(b->isEnabled());
        EXPECT_FALSE(b->Analyse->valeur());
        EXPECT_EQ(b->focusWidget(), b->Analyse);  // the keyboard kept
        // The caption follows the interface language.
        ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre("langues/English.lng")));
        b->Analyse->setValeur(true);
        EXPECT_EQ(b->windowTitle(), "error ...page not found on the server: " + page);
    });
    EXPECT_EQ(valeur("SELECT count(*) FROM Album").toInt(), 0);
}

// A page that cannot be loaded shows a page of the program's own in the
// interface language, not the engine's own (English) error page: a server
// that closes the connection unanswered, one that refuses it.
TEST_F(BDNetTest, APageThatCannotBeLoadedIsToldInTheInterfaceLanguage) {
    serveur.couper("/coupee.htm");
    const QString coupee = serveur.adresse() + "/coupee.htm";
    QTcpServer ferme;
    ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost, 0));
    const QString refusee = QStringLiteral("http://127.0.0.1:%1/").arg(ferme.serverPort());
    ferme.close();
    demarrer();
    ouvrir([&](BDNet* b) {
        const struct {
            const char* langue;
            QString adresse;
            QString titre, raison;
        } cas[] = {
            {"Francais.lng", coupee, QString::fromUtf8("La page ne peut pas être affichée"),
             QString::fromUtf8("le serveur a coupé la connexion : ") + coupee},
            {"Francais.lng", refusee, QString::fromUtf8("La page ne peut pas être affichée"),
             QString::fromUtf8("le serveur refuse la connexion : ") + refusee},
            {"English.lng", coupee, "The page cannot be shown",
             "the server closed the connection: " + coupee},
            {"English.lng", refusee, "The page cannot be shown",
             "the server refuses the connection: " + refusee},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(c.langue + (" " + c.adresse.toStdString()));
            ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre(
                QStringLiteral("langues/") + QString::fromLatin1(c.langue))));
            ASSERT_TRUE(naviguer(b, serveur.adresse() + "/accueil.htm"));
            ASSERT_TRUE(naviguer(b, c.adresse));
            QString texte;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    b->WebBrowser1->textePage([&](const QString& t) { texte = t; });
                    QTest::qWait(100);
                    return texte.contains(c.raison);
                },
                10000))
                << texte.toStdString();
            EXPECT_TRUE(texte.startsWith(c.titre)) << texte.toStdString();
            // The status says so too, and again in the other language when
            // the interface's changes.
            const bool francais = InterfaceEnFrancais();
            EXPECT_TRUE(b->Lbl_Chargement->caption().startsWith(
                QString::fromUtf8(francais ? "erreur ..." : "error ...") + c.adresse))
                << b->Lbl_Chargement->caption().toStdString();
            ASSERT_TRUE(ChargerFichierLangue(DossierProgrammeTest::livre(
                francais ? "langues/English.lng" : "langues/Francais.lng")));
            QEvent activation(QEvent::WindowActivate);
            QApplication::sendEvent(b, &activation);
            EXPECT_TRUE(b->Lbl_Chargement->caption().startsWith(
                QString::fromUtf8(francais ? "error ..." : "erreur ...") + c.adresse))
                << b->Lbl_Chargement->caption().toStdString();
            // The address stays the one asked for, and back goes to the page
            // before.
            EXPECT_EQ(b->WebBrowser1->url(), QUrl(c.adresse));
            QSignalSpy fin(b->WebBrowser1, &Navigateur::loadFinished);
            b->Navigation[0]->setValeur(true);
            EXPECT_TRUE(attendrePage(b, serveur.adresse() + "/accueil.htm", fin));
        }
    });
}

TEST_F(BDNetTest, AnalyseOffAnAlbumPageOnlyShowsTheAddress) {
    demarrer();
    ouvrir([this](BDNet* b) {
        ASSERT_TRUE(naviguer(b, serveur.adresse() + "/accueil.htm"));
        EXPECT_TRUE(b->Analyse->isHidden());
        EXPECT_TRUE(b->Lbl_Chargement->isVisible());
        b->Analyse->setValeur(true);
        EXPECT_EQ(b->windowTitle(), serveur.adresse() + "/accueil.htm");
        EXPECT_TRUE(b->Detail->isHidden());
        // Home page and back.
        QSignalSpy fin(b->WebBrowser1, &Navigateur::loadFinished);
        b->GotO1->setValeur(true);
        EXPECT_TRUE(attendrePage(b, serveur.adresse() + "/", fin));
        EXPECT_TRUE(b->Navigation[0]->isEnabled());
    });
}

// The browser's page process ends: the user is told why, and the window
// and its browser go on working.
TEST_F(BDNetTest, APageProcessThatEndsIsReportedAndTheWindowStaysUsable) {
    demarrer();
    ouvrir([this](BDNet* b) {
        ASSERT_TRUE(naviguer(b, serveur.adresse() + "/accueil.htm"));
        const qint64 pid = b->WebBrowser1->renderProcessPid();
        ASSERT_GT(pid, 0);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !s.messages().isEmpty(); }, 20000));
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(naviguer(b, serveur.adresse() + "/catalogue_detail.asp?ref=9782203001234"));
        EXPECT_TRUE(b->Analyse->isVisible());
    });
    // Text 0, what happened in the interface language, then why.
    ASSERT_EQ(s.messages().size(), 1);
    const QStringList lignes = s.messages()[0].split('\n');
    ASSERT_EQ(lignes.size(), 3) << s.messages()[0].toStdString();
    EXPECT_EQ(lignes[0], Texte(0));
    EXPECT_EQ(lignes[1],
              QString::fromUtf8("La page web s'est arrêtée brutalement ; la fenêtre reste "
                                "utilisable."));
    EXPECT_TRUE(lignes[2].startsWith("The web page process ")) << lignes[2].toStdString();
}

}  // namespace

// The page keeps the keys it is given; Esc closes the window all the same,
// wherever the keyboard is in it.
TEST_F(BDNetTest, EchapFermeLaFenetreDepuisLaPage) {
    demarrer();
    bool fermee = false;
    s.surModal("BDNet", [&](QWidget* w) {
        auto* b = static_cast<BDNet*>(w);
        // Whatever the checks say, the window goes, so its modal loop ends.
        const auto fin = qScopeGuard([b] {
            if (b->isVisible()) b->hide();
        });
        ASSERT_TRUE(naviguer(b, serveur.adresse() + "/accueil.htm"));
        // The page takes the keyboard once the engine has drawn it, which a
        // loaded machine may do after the load has finished.
        ASSERT_TRUE(QTest::qWaitFor([b] { return b->focusWidget() != nullptr; }, 10000));
        QWidget* page = b->focusWidget();
        EXPECT_TRUE(b->WebBrowser1->isAncestorOf(page));
        QTest::keyClick(page, Qt::Key_Escape);
        fermee = !b->isVisible();
    });
    fenetres::afficher("BDNet");
    EXPECT_TRUE(fermee);
}

// The first opening makes the browser, which loads the web engine: the
// hourglass shows from the key until the window is up.
TEST_F(BDNetTest, LeSablierVaDeLaToucheALaFenetreAffichee) {
    demarrer();
    // The pointer at each step of the browser's making, and as the window
    // is shown.
    struct Espion : QObject {
        QList<bool> sabliers;
        bool affichee = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            const bool montree = e->type() == QEvent::Show && qobject_cast<BDNet*>(o);
            if ((e->type() == QEvent::ChildAdded && qobject_cast<Navigateur*>(o)) || montree)
                sabliers << ui::sablierActif();
            affichee = affichee || montree;
            return false;
        }
    } espion;
    qApp->installEventFilter(&espion);
    bool sablierAffichee = true;
    s.surModal("BDNet", [&](QWidget* w) {
        sablierAffichee = ui::sablierActif();
        static_cast<BDNet*>(w)->Quit->setValeur(true);
    });
    f->Liste_KeyDown(Qt::Key_F12);
    qApp->removeEventFilter(&espion);
    ASSERT_TRUE(espion.affichee);
    EXPECT_FALSE(espion.sabliers.contains(false));
    EXPECT_FALSE(sablierAffichee);
    EXPECT_FALSE(ui::sablierActif());
}
