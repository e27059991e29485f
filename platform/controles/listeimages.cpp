/*
 * Keeps pictures in the order they were added; the 1-based index ajouter returns is the one
 * image() takes.
 */
#include "platform/controles/listeimages.h"

namespace ctl {

ListeImages::ListeImages(QObject* parent) : QObject(parent) {}

int ListeImages::ajouter(const QPixmap& p) {
    images_.push_back(p);
    return nombre();
}

QPixmap ListeImages::image(int index) const {
    if (index < 1 || index > nombre()) return {};
    return images_[static_cast<size_t>(index - 1)];
}

}  // namespace ctl
