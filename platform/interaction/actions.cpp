#include "platform/interaction/actions.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <utility>

namespace ui {

namespace {
// Tells each new action of the user: a key or a click anywhere but in a
// message box. It knows the event under way: that event, handed on to the
// widget's parents, is no new action.
class FinEvenement : public QObject {
  public:
    static void veiller(std::function<void()> nouvelleAction) {
        static FinEvenement* f = nullptr;
        if (f || !QCoreApplication::instance()) return;
        f = new FinEvenement(QCoreApplication::instance());
        f->nouvelleAction_ = std::move(nouvelleAction);
        QCoreApplication::instance()->installEventFilter(f);
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        const auto type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonDblClick)
            return false;
        QWidget* w = widgetDe(objet);
        if (!w) return false;
        const bool suite =
            e == evenement_ && recepteur_ && w != recepteur_ && w->isAncestorOf(recepteur_);
        evenement_ = e;
        recepteur_ = w;
        if (!suite && !qobject_cast<QMessageBox*>(w->window()) && nouvelleAction_)
            nouvelleAction_();
        return false;
    }

  private:
    using QObject::QObject;
    // The widget that `objet` is, found among the application's widgets by
    // its address alone: events also reach objects of libraries built
    // without type information (the web engine's), which no call may touch.
    static QWidget* widgetDe(const QObject* objet) {
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget* w : widgets)
            if (static_cast<const QObject*>(w) == objet) return w;
        return nullptr;
    }
    const QEvent* evenement_ = nullptr;
    QPointer<QWidget> recepteur_;
    std::function<void()> nouvelleAction_;
};
}  // namespace

void veillerActions(std::function<void()> nouvelleAction) {
    FinEvenement::veiller(std::move(nouvelleAction));
}

}  // namespace ui
