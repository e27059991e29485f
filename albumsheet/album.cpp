#include "albumsheet/album.h"

#include "core/base.h"
#include "core/etat.h"
#include "platform/controles.h"
#include "platform/dao.h"
#include "platform/interaction.h"

namespace {
QWidget* principale() {
    return ui::fenetre(QStringLiteral("Frmmain"));
}

void viderPaire() {
    Etat().ChampAlbum.clear();
    Etat().ValeurAlbum.clear();
}

void ajuster(QWidget* cadre, ctl::Image* photo, bool toujoursEtirer) {
    if (!cadre || !photo) return;
    QWidget* f = principale();
    auto* temp = ui::controle<ctl::Image>(f, "ImageTemp");
    photo->hide();
    photo->setEtirer(true);
    const QPixmap image = temp ? temp->image() : QPixmap();
    photo->setImage(image);
    const QRect c = ui::geometrieTwips(cadre);
    const int l = image.isNull() ? 0 : ui::twips(image.width());
    const int h = image.isNull() ? 0 : ui::twips(image.height());
    auto* loupe = ui::controle<ctl::Bouton>(f, "Loops");
    const bool naturel =
        !toujoursEtirer && !(loupe && loupe->valeur()) && l < c.width() && h < c.height();
    int largeur = l, hauteur = h;
    if (!naturel && l > 0 && h > 0) {
        const int marge = 120;
        const double echelle =
            std::min(double(c.width() - marge) / l, double(c.height() - marge) / h);
        largeur = std::max(0, static_cast<int>(l * echelle));
        hauteur = std::max(0, static_cast<int>(h * echelle));
    }
    // The picture may live in another container than its frame: place it
    // over the frame in the picture's own container.
    QPoint origine = ui::geometrieTwips(cadre).topLeft();
    if (cadre->parentWidget() != photo->parentWidget() && cadre->parentWidget() &&
        photo->parentWidget()) {
        const QPoint p = cadre->parentWidget()->mapTo(photo->window(), cadre->pos());
        const QPoint q = photo->parentWidget()->mapTo(photo->window(), QPoint(0, 0));
        origine = QPoint(ui::twips(p.x() - q.x()), ui::twips(p.y() - q.y()));
    }
    ui::placer(photo, origine.x() + (c.width() - largeur) / 2,
               origine.y() + (c.height() - hauteur) / 2, largeur, hauteur);
    photo->raise();
    if (!Etat().RedimEnCours) photo->show();
}
}  // namespace

void ChargerAlbum(qint32) {}

void AjusterPhoto(QWidget* cadre, ctl::Image* photo) {
    ajuster(cadre, photo, false);
}

void AjusterPhotoDedicace(QWidget* cadre, ctl::Image* photo) {
    ajuster(cadre, photo, true);
}

void PlacerInfosAlbum() {}
void PlacerCaracteristiques() {}
void PlacerIntervenants() {}
void PlacerDedicace() {}

void EnregistrerAlbum() {
    viderPaire();
}

void EnregistrerLAlbum() {
    const QString champ = Etat().ChampAlbum;
    const QString valeur = Etat().ValeurAlbum;
    viderPaire();
    if (champ != "TAlbum") return;
    Essayer([&] {
        dao::Database db = OuvrirBase();
        db.execute("UPDATE LAlbums SET TAlbum = ? WHERE NAlbum = ?", {valeur, Etat().NumEnCours});
    });
}

void EnregistrerCote() {
    viderPaire();
}

void EnregistrerIntervenant() {
    viderPaire();
}
