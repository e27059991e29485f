#pragma once
// The kit's check box and option button: their caption shortened with
// "..." where the captions' rule finds no room for it (legendes.h).

#include <QCheckBox>
#include <QColor>
#include <QRadioButton>
#include <QString>

#include "platform/placement.h"

namespace ctl {

// A check box whose value is 0 or 1; clic() follows every change.
class CaseACocher : public ui::SuitPolice<QCheckBox> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int valeur READ valeur WRITE setValeur)
    Q_PROPERTY(QColor couleurTexte READ couleurTexte WRITE setCouleurTexte)

  public:
    Q_INVOKABLE explicit CaseACocher(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    int valeur() const { return isChecked() ? 1 : 0; }
    void setValeur(int v) { setChecked(v != 0); }
    QColor couleurTexte() const;
    void setCouleurTexte(const QColor& c);

  signals:
    void clic(int valeur);

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// An option button; the options of one container exclude each other.
class Option : public ui::SuitPolice<QRadioButton> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool valeur READ valeur WRITE setValeur)
    Q_PROPERTY(QColor couleurTexte READ couleurTexte WRITE setCouleurTexte)

  public:
    Q_INVOKABLE explicit Option(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool valeur() const { return isChecked(); }
    void setValeur(bool v) { setChecked(v); }
    QColor couleurTexte() const;
    void setCouleurTexte(const QColor& c);

  signals:
    void clic(bool valeur);

  protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace ctl
