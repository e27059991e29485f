#include "mainwindow/photos.h"

#include <QImageReader>

#include "albumsheet/album.h"
#include "core/base.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/photos.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/image.h"
#include "platform/elements.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/proprietes.h"

namespace {
// The picture of a change: mode 0 asks for a picture file, any other mode
// takes the no-picture image and an empty path. False when the user cancels
// or the file chosen cannot be read as a picture (then nothing changes).
bool imageVoulue(int mode, QString* chemin, QPixmap* image) {
    if (mode != 0) {
        chemin->clear();
        *image = Frmmain::instance()->PasPhoto->image();
        return true;
    }
    const QString choisi = ui::fichierAOuvrir(Texte(301), Texte(302), Etat().DossierDonnees);
    if (choisi.isEmpty()) return false;
    QImageReader lecteur(choisi);
    lecteur.setAutoTransform(true);
    const QImage i = lecteur.read();
    if (i.isNull()) return false;
    *chemin = choisi;
    *image = QPixmap::fromImage(i);
    return true;
}
// Stores a picture path; a failure is reported (text 0, the file, the reason)
// and the caller then shows nothing of a picture that was not stored.
bool enregistrerChemin(const QString& table, int emplacement, const QString& colonneCle,
                       const QString& chemin, int genre) {
    try {
        EnregistrerCheminPhoto(table, emplacement, Etat().NumEnCours, colonneCle, chemin, genre);
        return true;
    } catch (const dao::Erreur& e) {
        SignalerErreurBase(e);
        return false;
    }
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
    if (!imageVoulue(mode, &chemin, &image)) return;
    if (!enregistrerChemin(cible->table, face + 1, cible->cle, chemin, 1)) return;
    ui::setTag(f->RectoVerso[face], chemin);
    ui::setTag(f->Photo, chemin);
    f->Photo->setToolTip(chemin);
    f->Photo->setImage(image);
    f->ImageTemp->setImage(image);
    AjusterPhoto(f->Cadre, f->Photo);
}

void ChangerPhotoDedicace(int index, int mode) {
    if (index != 0 && index != 1) return;
    Frmmain* f = Frmmain::instance();
    auto* photo = ui::element<ctl::Image>(f, "PhotoDedi", index);
    QWidget* cadre = ui::element(f, "FDedicace", index);
    QString chemin;
    QPixmap image;
    if (!imageVoulue(mode, &chemin, &image)) return;
    if (!enregistrerChemin("LAlbums", index + 1, "NAlbum", chemin, 2)) return;
    if (photo) {
        ui::setTag(photo, chemin);
        photo->setToolTip(chemin);
        photo->setImage(image);
    }
    f->ImageTemp->setImage(image);
    AjusterPhotoDedicace(cadre, photo);
}
