#pragma once
// The kit's panels: a captioned panel that also serves as a progress gauge,
// and a frame (a container with a heading).

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QString>

namespace ctl {

// A captioned panel with an optional bevel and background picture; with a
// percentage of 0 or more it is drawn as a progress gauge (flood).
class Panneau : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor couleurTexte READ couleurTexte WRITE setCouleurTexte)
    Q_PROPERTY(int alignement READ alignement WRITE setAlignement)
    Q_PROPERTY(int biseau READ biseau WRITE setBiseau)
    Q_PROPERTY(int pourcentage READ pourcentage WRITE setPourcentage)
    Q_PROPERTY(QPixmap imageFond READ imageFond WRITE setImageFond)
    Q_PROPERTY(QColor couleurFond READ couleurFond WRITE setCouleurFond)

  public:
    enum Biseau { Aucun = 0, Releve = 1, Enfonce = 2 };
    Q_INVOKABLE explicit Panneau(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& c);
    QColor couleurTexte() const { return couleurTexte_; }
    void setCouleurTexte(const QColor& c);
    int alignement() const { return alignement_; }
    void setAlignement(int a);
    int biseau() const { return biseau_; }
    void setBiseau(int b);
    // -1: no gauge; 0 to 100: the flood percentage.
    int pourcentage() const { return pourcentage_; }
    void setPourcentage(int p);
    // Tiled over the panel; a null picture shows the background colour.
    QPixmap imageFond() const { return imageFond_; }
    void setImageFond(const QPixmap& p);
    QColor couleurFond() const { return couleurFond_; }
    void setCouleurFond(const QColor& c);

  signals:
    void clic();
    void sourisEnfoncee(Qt::MouseButton bouton, QPoint global);
    void doubleClic();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    virtual void dessinerCaption(QPainter& p);

    QString caption_;
    QColor couleurTexte_;
    int alignement_ = Qt::AlignCenter;
    int biseau_ = Releve;
    int pourcentage_ = -1;
    QPixmap imageFond_;
    QColor couleurFond_;
};

// A frame: a container with a tiled background picture; its caption, when
// there is one, is a heading along the top edge.
class Cadre : public Panneau {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit Cadre(QWidget* parent = nullptr);

  protected:
    void dessinerCaption(QPainter& p) override;
};

}  // namespace ctl
