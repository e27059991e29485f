#pragma once
// The program's own small control pack: latched toggle buttons, captioned
// panels that double as progress gauges, frames with a tiled background
// picture, check boxes, option buttons, scroll areas with a settable extent,
// report lists, image lists, pictures and labels.

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QTreeView>
#include <unordered_map>
#include <vector>

#include "platform/barredetitre.h"
#include "platform/clavier.h"
#include "platform/controles/barreprogression.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listeimages.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/legendes.h"
#include "platform/mesure.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/taillefixe.h"

class QPlainTextEdit;

namespace ui {}  // namespace ui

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
