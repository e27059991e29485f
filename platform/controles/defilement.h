#pragma once
// The kit's scroll area: a panel whose content extent is set in twips.

#include <QPixmap>
#include <QScrollArea>

namespace ctl {

// A scroll area. Its fields are children of contenu(); the content extent
// is set in twips and scroll bars appear when it exceeds the area.
class Defilement : public QScrollArea {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit Defilement(QWidget* parent = nullptr);
    QWidget* contenu() const { return contenu_; }
    void setEtendue(int largeurTwips, int hauteurTwips);
    int etendueLargeur() const { return etendueLargeur_; }
    int etendueHauteur() const { return etendueHauteur_; }
    void setEtendueHauteur(int twips) { setEtendue(etendueLargeur_, twips); }
    QPixmap imageFond() const { return imageFond_; }
    void setImageFond(const QPixmap& p);

  private:
    QWidget* contenu_;
    int etendueLargeur_ = 0, etendueHauteur_ = 0;
    QPixmap imageFond_;
};

}  // namespace ctl
