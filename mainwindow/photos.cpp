#include "mainwindow/photos.h"

#include <QImageReader>

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/photos.h"
#include "mainwindow/frmmain.h"
#include "platform/interaction.h"

namespace {
// Asks for a picture file; "" when cancelled or when the file chosen cannot
// be read as a picture (then nothing changes).
QString choisirImage(QPixmap* image) {
    const QString chemin = ui::fichierAOuvrir(Texte(301), Texte(302), QString());
    if (chemin.isEmpty()) return QString();
    QImageReader lecteur(chemin);
    lecteur.setAutoTransform(true);
    const QImage i = lecteur.read();
    if (i.isNull()) return QString();
    *image = QPixmap::fromImage(i);
    return chemin;
}
}  // namespace

void ModifierPhoto(int mode) {
    Frmmain* f = Frmmain::instance();
    ChangerPhoto(f->RectoVerso[0]->valeur() ? 0 : 1, mode);
}

void ChangerPhoto(int face, int mode) {
    if (face != 0 && face != 1) return;
    Frmmain* f = Frmmain::instance();
    const EtatProgramme& etat = Etat();
    const auto cible =
        CiblePhotoAffichee(etat.FicheListeHaute, f->presseDEditeurAffichee(), param::Tris());
    // Collections have no pictures: the commands do nothing there.
    if (!cible) return;
    QString chemin;
    QPixmap image;
    if (mode == 0) {
        chemin = choisirImage(&image);
        if (chemin.isEmpty()) return;
    } else {
        image = f->PasPhoto->image();
    }
    ui::setTag(f->RectoVerso[face], chemin);
    ui::setTag(f->Photo, chemin);
    f->Photo->setToolTip(chemin);
    f->Photo->setImage(image);
    f->ImageTemp->setImage(image);
    AjusterPhoto(f->Cadre, f->Photo);
    Essayer([&] {
        EnregistrerCheminPhoto(cible->table, face + 1, etat.NumEnCours, cible->cle, chemin, 1);
    });
}

void ChangerPhotoDedicace(int index, int mode) {
    if (index != 0 && index != 1) return;
    Frmmain* f = Frmmain::instance();
    auto* photo = ui::element<ctl::Image>(f, "PhotoDedi", index);
    QWidget* cadre = ui::element(f, "FDedicace", index);
    QString chemin;
    QPixmap image;
    if (mode == 0) {
        chemin = choisirImage(&image);
        if (chemin.isEmpty()) return;
    } else {
        image = f->PasPhoto->image();
    }
    if (photo) {
        ui::setTag(photo, chemin);
        photo->setToolTip(chemin);
        photo->setImage(image);
    }
    f->ImageTemp->setImage(image);
    AjusterPhotoDedicace(cadre, photo);
    Essayer([&] {
        EnregistrerCheminPhoto("LAlbums", index + 1, Etat().NumEnCours, "NAlbum", chemin, 2);
    });
}
