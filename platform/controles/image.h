#pragma once
// The kit's picture.

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace ctl {

// A picture (or a plain image box). Without stretch the control takes the
// picture's size; with stretch the picture fills the control.
class Image : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(bool etirer READ etirer WRITE setEtirer)

  public:
    Q_INVOKABLE explicit Image(QWidget* parent = nullptr);
    QPixmap image() const { return image_; }
    void setImage(const QPixmap& p);
    // Loads a picture file; false (and nothing changed) when it cannot be read.
    bool charger(const QString& chemin);
    bool etirer() const { return etirer_; }
    void setEtirer(bool e);

  signals:
    void clic();
    void doubleClic();
    void sourisEnfoncee(Qt::MouseButton bouton, QPoint global);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

  private:
    QPixmap image_;
    bool etirer_ = false;
};

}  // namespace ctl
