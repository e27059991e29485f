#pragma once
// The kit's button: a ribbon that latches, a command button, or a value
// button (plat): a field's value shown on a flat button.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <optional>

#include "platform/placement.h"

namespace ctl {

// A latched toggle button (a ribbon); with commande() set, a plain command
// button that does not latch. clic() is raised whenever the value changes,
// by the user or by code, and on every click of a command button. Buttons
// of the same non-zero group in one container are exclusive, and a click on
// the pressed one leaves it pressed.
class Bouton : public ui::SuitPolice<QAbstractButton> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor couleurTexte READ couleurTexte WRITE setCouleurTexte)
    Q_PROPERTY(int alignement READ alignement WRITE setAlignement)
    Q_PROPERTY(bool plat READ plat WRITE setPlat)
    Q_PROPERTY(bool commande READ commande WRITE setCommande)
    Q_PROPERTY(int groupe READ groupe WRITE setGroupe)
    Q_PROPERTY(bool survolColore READ survolColore WRITE setSurvolColore)
    Q_PROPERTY(QPixmap imageEnfoncee READ imageEnfoncee WRITE setImageEnfoncee)
    Q_PROPERTY(QPixmap imageRelachee READ imageRelachee WRITE setImageRelachee)

  public:
    Q_INVOKABLE explicit Bouton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& c);
    bool valeur() const { return isChecked(); }
    void setValeur(bool v);

    QColor couleurTexte() const { return couleurTexte_; }
    void setCouleurTexte(const QColor& c);
    int alignement() const { return alignement_; }
    void setAlignement(int a);
    // A value button: no bevel, caption left-aligned on one line; a value
    // longer than the button is shortened with "..." and shown whole as its
    // tooltip (the empty-field placeholder is a row of dots as long as the
    // button).
    bool plat() const { return plat_; }
    void setPlat(bool p);
    bool commande() const { return commande_; }
    void setCommande(bool c);
    int groupe() const { return groupe_; }
    void setGroupe(int g) { groupe_ = g; }
    // Text turns blue while the pointer is over the button, black after.
    bool survolColore() const { return survolColore_; }
    void setSurvolColore(bool s) { survolColore_ = s; }

    QPixmap imageEnfoncee() const { return imageEnfoncee_; }
    void setImageEnfoncee(const QPixmap& p);
    QPixmap imageRelachee() const { return imageRelachee_; }
    void setImageRelachee(const QPixmap& p);

    QSize sizeHint() const override;

    // While the click under way comes from the mouse (its left button
    // released over the button): the time the window system gave its press
    // (ms). None for a key, or a click the program makes.
    std::optional<quint64> clicSouris() const { return clicSouris_; }

  signals:
    void clic(bool valeur);
    void entree();
    void sortie();
    void sourisEnfoncee(Qt::MouseButton bouton, QPoint global);
    void sourisRelachee(Qt::MouseButton bouton, QPoint global);
    void doubleClic();

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void nextCheckState() override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    QColor couleurTexte_;
    int alignement_ = Qt::AlignCenter;
    bool plat_ = false;
    bool commande_ = false;
    int groupe_ = 0;
    bool survolColore_ = false;
    std::optional<quint64> clicSouris_;
    quint64 pression_ = 0;  // the last press of the left button, its time
    QPixmap imageEnfoncee_, imageRelachee_;
    void raccourcirValeur();
};

}  // namespace ctl
