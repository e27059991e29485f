/*
 * Builds the kit's progress bar by handing its parent to QProgressBar.
 */
#include "platform/controles/barreprogression.h"

namespace ctl {

BarreProgression::BarreProgression(QWidget* parent) : QProgressBar(parent) {}

}  // namespace ctl
