/*
 * Builds the frame shared by the program's frameless dialogs. It fixes the dialog's size, centres
 * it on the primary screen, lays the frame picture behind everything, and writes the product title
 * twice as a light caption over a dark shadow. The title band drags the window, and a close button
 * lights up while the pointer is over it. Positions and sizes go through ui::placer in twips. The
 * created widgets come back in CadreDialogue for the caller to connect. CreerBoutonCommande adds
 * the bold brown command buttons placed inside such a frame.
 */
#include "mainwindow/dialogue.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/etat.h"
#include "core/parametres.h"
#include "mainwindow/frmmain.h"
#include "platform/barredetitre.h"
#include "platform/controles/bouton.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/elements.h"
#include "platform/placement.h"
#include "platform/taillefixe.h"
#include "platform/twips.h"

CadreDialogue ConstruireCadreDialogue(QDialog* d, int largeur, int hauteur) {
    d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    d->setWindowTitle(TitreProduit);
    // In the middle of the screen.
    const QRect ecran = QGuiApplication::primaryScreen()
                            ? QGuiApplication::primaryScreen()->availableGeometry()
                            : QRect(0, 0, 800, 600);
    // The dialog size is in twips. It is converted to pixels to centre it against the screen, and
    // the resulting position is converted back because ui::placer takes twips.
    ui::placer(d, ui::twips(ecran.left() + (ecran.width() - ui::px(largeur)) / 2),
               ui::twips(ecran.top() + (ecran.height() - ui::px(hauteur)) / 2), largeur, hauteur);
    ui::tailleFixe(d);

    CadreDialogue c;
    c.SSSplash1 = new ctl::Image(d);
    c.SSSplash1->setObjectName("SSSplash1");
    // With Splash at 0 the frame is stretched over the whole dialog. Otherwise it is neither
    // stretched nor placed here.
    c.SSSplash1->setEtirer(param::Splash() == 0);
    c.SSSplash1->setImage(dessins::cadre(d->size()));
    if (param::Splash() == 0) ui::placer(c.SSSplash1, 0, 0, largeur, hauteur);
    // Lowered so every widget created afterwards is drawn on top of the frame.
    c.SSSplash1->lower();

    // The dark copy (k = 1, shifted 20 twips right and down) is created first, so the light copy
    // created after it sits above it and reads as a shadowed title.
    for (int k = 1; k >= 0; --k) {
        auto* t = new ctl::Etiquette(d);
        t->setObjectName(ui::nomElement("Titre", k));
        ui::placer(t, 150 + 20 * k, 30 + 20 * k, largeur - 900, 420);
        QFont f = t->font();
        f.setPointSize(11);
        f.setBold(true);
        f.setItalic(true);
        t->setFont(f);
        t->setCouleurTexte(k == 0 ? QColor(250, 236, 200) : QColor(20, 10, 0));
        t->setCaption(TitreProduit);
        c.Titre[static_cast<size_t>(k)] = t;
    }
    // The title band moves the window.
    ui::barreDeTitre(d, {c.SSSplash1, c.Titre[0], c.Titre[1]}, 480);

    c.Quit = new ctl::Bouton(d);
    c.Quit->setObjectName("Quit");
    ui::placer(c.Quit, largeur - 420, 75, 345, 345);
    c.Quit->setImageRelachee(dessins::fermer(false));
    c.Quit->setImageEnfoncee(dessins::fermer(true));
    ctl::Bouton* quit = c.Quit;
    // While hovered, the released image shows the pressed look; leaving restores it.
    QObject::connect(quit, &ctl::Bouton::entree, quit,
                     [quit] { quit->setImageRelachee(dessins::fermer(true)); });
    QObject::connect(quit, &ctl::Bouton::sortie, quit,
                     [quit] { quit->setImageRelachee(dessins::fermer(false)); });
    return c;
}

ctl::Bouton* CreerBoutonCommande(QWidget* parent, const QString& nom, int gauche, int haut,
                                 int largeur, int hauteur) {
    auto* b = new ctl::Bouton(parent);
    b->setObjectName(nom);
    ui::placer(b, gauche, haut, largeur, hauteur);
    b->setImageRelachee(dessins::commande(false));
    b->setImageEnfoncee(dessins::commande(true));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}
