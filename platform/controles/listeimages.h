#pragma once
// The kit's image list: the pictures a report list shows beside its items.

#include <QObject>
#include <QPixmap>
#include <vector>

namespace ctl {

// An image list: pictures numbered from 1.
class ListeImages : public QObject {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit ListeImages(QObject* parent = nullptr);
    int ajouter(const QPixmap& p);  // returns its index
    int nombre() const { return static_cast<int>(images_.size()); }
    QPixmap image(int index) const;  // null outside 1..nombre()

  private:
    std::vector<QPixmap> images_;
};

}  // namespace ctl
