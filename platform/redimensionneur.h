#pragma once
// Controls that keep their place in proportion to their container: a window
// whose controls spread over it as it is resized.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <utility>
#include <vector>

class QWidget;

namespace ctl {

// Scales the controls it follows in proportion to their container's size,
// then raises evenement().
class Redimensionneur : public QObject {
    Q_OBJECT
  public:
    // `conception` is the container's design-time size in twips.
    Redimensionneur(QWidget* conteneur, QSize conception);
    // Follows a control at its present twips geometry.
    void suivre(QWidget* w);
    // Scales every followed control for the container's present size; a
    // later resize to that same size raises no event.
    void appliquer();

  signals:
    void evenement();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QWidget* conteneur_;
    QSize conception_;
    QSize derniere_;
    std::vector<std::pair<QPointer<QWidget>, QRect>> suivis_;
};

}  // namespace ctl
