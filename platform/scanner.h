#pragma once
// The program's small scanner layer over SANE: list the scanners, let the
// user choose the source of the next scans, and acquire one picture from it
// straight into an image (8-bit grey or 24-bit colour).
//
// Each call starts the scanning system and stops it again before it returns,
// so nothing stays open between two calls. The configuration is SANE's own;
// SANE_CONFIG_DIR, read when a call starts it, points it at another one.

#include <QImage>
#include <QString>
#include <vector>

class QWidget;

namespace scanner {

struct Source {
    QString nom;      // the device name the scanning system knows it by
    QString libelle;  // maker, model and kind, for the user
};

// The scanners that can be reached. Empty when there are none or when the
// scanning system cannot start; the reason then goes to *raison.
std::vector<Source> Sources(QString* raison = nullptr);

// Acquires one picture from the named source. A null image when nothing was
// acquired (the reason goes to *raison): the device cannot be opened, the
// scan is refused or cancelled, or it delivers a picture kind this layer does
// not read.
QImage AcquerirDepuis(const QString& source, QString* raison = nullptr);

// The source chooser: a small list dialog (objectName "ChoixSource", its list
// "Sources", its buttons "Boutons") shown modally over `parent`, with the
// source chosen last preselected. Gives 1 when the user chose a source (it
// becomes the source of the next acquisitions), 0 when the user cancelled,
// -1 when no scanner can be reached (no dialog is shown then).
int SelectionnerSource(QWidget* parent, const QString& titre);

// The source chosen last; "" before any choice.
QString SourceChoisie();
void OublierSource();

// Acquires one picture from the source chosen last; a null image when nothing
// was acquired or no source was chosen.
QImage Acquerir(QString* raison = nullptr);

}  // namespace scanner
