#pragma once
// The kit's progress bar.

#include <QProgressBar>

namespace ctl {

class BarreProgression : public QProgressBar {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit BarreProgression(QWidget* parent = nullptr);
};

}  // namespace ctl
