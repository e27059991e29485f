#pragma once
// The kit's label: its caption shortened with "..." where the captions'
// rule finds no room for it (legendes.h).

#include <QColor>
#include <QLabel>
#include <QString>

#include "platform/placement.h"

namespace ctl {

// A label with a caption, a text colour and a transparent background.
class Etiquette : public ui::SuitPolice<QLabel> {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor couleurTexte READ couleurTexte WRITE setCouleurTexte)

  public:
    Q_INVOKABLE explicit Etiquette(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    QColor couleurTexte() const;
    void setCouleurTexte(const QColor& c);

  signals:
    void clic();
    void doubleClic();
    void sourisEnfoncee(Qt::MouseButton bouton, QPoint global);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
};

}  // namespace ctl
