/*
 * Wraps SANE in two scope guards, Session and Appareil, so each call starts the system, opens at
 * most one device and releases both on every return path; only the chosen source name outlives a
 * call. AcquerirDepuis reads frames into an 8-bit grey or 24-bit colour QImage, and
 * SelectionnerSource records the pick that Acquerir reads. Failures give an empty result and a
 * message in the optional raison.
 */
#include "platform/scanner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <cstring>

#ifdef BULLARO_SANE
#include <sane/sane.h>

#include "platform/interaction/dialogues.h"
#endif

namespace scanner {

namespace {

// A function-local static, made on first use, holds the chosen source for the whole run; empty
// means none was chosen.
QString& sourceChoisie() {
    static QString s;
    return s;
}

void noter(QString* raison, const QString& texte) {
    if (raison) *raison = texte;
}

#ifdef BULLARO_SANE

QString statut(SANE_Status s) {
    return QString::fromUtf8(sane_strstatus(s));
}

// The scanning system, started for one call and stopped at its end.
class Session {
  public:
    Session() {
        SANE_Int version = 0;
        statut_ = sane_init(&version, nullptr);
    }
    ~Session() {
        // sane_exit runs only when sane_init succeeded, so a failed start is not stopped.
        if (ok()) sane_exit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool ok() const { return statut_ == SANE_STATUS_GOOD; }
    SANE_Status statut() const { return statut_; }

  private:
    SANE_Status statut_;
};

// One open device, closed at the end of the call.
class Appareil {
  public:
    explicit Appareil(const QString& nom) {
        statut_ = sane_open(nom.toUtf8().constData(), &h_);
        // A null handle on failure tells the destructor there is nothing to close and tells
        // callers the open failed.
        if (statut_ != SANE_STATUS_GOOD) h_ = nullptr;
    }
    ~Appareil() {
        if (h_) {
            // Cancelling first ends any scan still in progress, for example after an early return,
            // before the device is closed.
            sane_cancel(h_);
            sane_close(h_);
        }
    }
    Appareil(const Appareil&) = delete;
    Appareil& operator=(const Appareil&) = delete;
    SANE_Handle h() const { return h_; }
    SANE_Status statut() const { return statut_; }

  private:
    SANE_Handle h_ = nullptr;
    SANE_Status statut_;
};

// The 8-bit value of sample `i` of a line of `depth` bits per sample.
int echantillon(const uchar* ligne, int i, int depth, bool gris) {
    switch (depth) {
        case 8:
            return ligne[i];
        case 16: {
            quint16 v;
            std::memcpy(&v, ligne + 2 * i, 2);  // host byte order
            // Keeps the high byte: 0xABCD becomes 0xAB.
            return v >> 8;
        }
        case 1: {
            // Bits are packed from the most significant one: sample 10 is in byte 1, shifted right
            // by 7 - 2 = 5.
            const bool bit = (ligne[i / 8] >> (7 - i % 8)) & 1;
            // A set bit is black in a grey frame and full intensity in a
            // colour one.
            return gris ? (bit ? 0 : 255) : (bit ? 255 : 0);
        }
        default:
            return 0;
    }
}

#endif

}  // namespace

std::vector<Source> Sources(QString* raison) {
    std::vector<Source> sources;
#ifdef BULLARO_SANE
    Session session;
    if (!session.ok()) {
        noter(raison, statut(session.statut()));
        return sources;
    }
    const SANE_Device** liste = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    const SANE_Status s = sane_get_devices(&liste, SANE_FALSE);
    if (s != SANE_STATUS_GOOD || !liste) {
        noter(raison, statut(s));
        return sources;
    }
    for (int i = 0; liste[i]; ++i) {
        const SANE_Device* d = liste[i];
        QStringList mots;
        // Empty vendor, model or type strings are skipped, so the label has no double spaces; it
        // may be empty.
        for (const char* m : {d->vendor, d->model, d->type})
            if (m && *m) mots << QString::fromUtf8(m);
        sources.push_back({QString::fromUtf8(d->name), mots.join(' ')});
    }
    if (sources.empty()) noter(raison, QStringLiteral("no scanner found"));
#else
    noter(raison, QStringLiteral("built without scanner support"));
#endif
    return sources;
}

QImage AcquerirDepuis(const QString& source, QString* raison) {
#ifdef BULLARO_SANE
    if (source.isEmpty()) {
        noter(raison, QStringLiteral("no source"));
        return QImage();
    }
    Session session;
    if (!session.ok()) {
        noter(raison, statut(session.statut()));
        return QImage();
    }
    Appareil appareil(source);
    if (!appareil.h()) {
        noter(raison, statut(appareil.statut()));
        return QImage();
    }
    QImage image;
    bool couleur = false;
    // One pass per frame: a device may send a single RGB or grey frame, or red, green and blue as
    // separate frames, each added into the same image until last_frame.
    for (;;) {
        SANE_Status s = sane_start(appareil.h());
        if (s != SANE_STATUS_GOOD) {
            noter(raison, statut(s));
            return QImage();
        }
        SANE_Parameters p;
        s = sane_get_parameters(appareil.h(), &p);
        if (s != SANE_STATUS_GOOD) {
            noter(raison, statut(s));
            return QImage();
        }
        const bool connu = p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RGB ||
                           p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN ||
                           p.format == SANE_FRAME_BLUE;
        // Checked before reading, so echantillon only sees depths 1, 8 or 16.
        if (!connu || !(p.depth == 1 || p.depth == 8 || p.depth == 16) || p.pixels_per_line <= 0 ||
            p.bytes_per_line <= 0) {
            noter(raison, QStringLiteral("unsupported picture kind"));
            return QImage();
        }
        QByteArray donnees;
        if (p.lines > 0) donnees.reserve(qsizetype(p.lines) * p.bytes_per_line);
        std::vector<SANE_Byte> tampon(64 * 1024);
        for (;;) {
            SANE_Int lu = 0;
            s = sane_read(appareil.h(), tampon.data(), SANE_Int(tampon.size()), &lu);
            // EOF ends this frame only; the outer loop decides whether more frames follow.
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) {
                noter(raison, statut(s));
                return QImage();
            }
            donnees.append(reinterpret_cast<const char*>(tampon.data()), lu);
        }
        // Hand scanners do not know their height beforehand.
        const int lignes = int(donnees.size() / p.bytes_per_line);
        // The count is a whole division, so a trailing partial line is dropped: 10 000 bytes at 3
        // 000 per line gives 3 lines.
        if (lignes <= 0) {
            noter(raison, QStringLiteral("empty picture"));
            return QImage();
        }
        const int largeur = p.pixels_per_line;
        // The first frame fixes the image's size and kind; later frames are clipped to it.
        if (image.isNull()) {
            couleur = p.format != SANE_FRAME_GRAY;
            // When the device announced its height, the image takes the smaller of that and what
            // arrived.
            image = QImage(largeur, p.lines > 0 ? std::min(p.lines, lignes) : lignes,
                           couleur ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
            // The black fill leaves any channel or line a frame never delivers at zero.
            image.fill(Qt::black);
        }
        const int hauteur = std::min(image.height(), lignes);
        const int l = std::min(image.width(), largeur);
        const bool gris = p.format == SANE_FRAME_GRAY;
        for (int y = 0; y < hauteur; ++y) {
            const auto* ligne = reinterpret_cast<const uchar*>(donnees.constData()) +
                                qsizetype(y) * p.bytes_per_line;
            uchar* out = image.scanLine(y);
            for (int x = 0; x < l; ++x) {
                if (!couleur) {
                    out[x] = uchar(echantillon(ligne, x, p.depth, true));
                } else if (p.format == SANE_FRAME_RGB) {
                    for (int c = 0; c < 3; ++c)
                        out[3 * x + c] = uchar(echantillon(ligne, 3 * x + c, p.depth, false));
                } else if (gris) {
                    const uchar v = uchar(echantillon(ligne, x, p.depth, true));
                    out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = v;
                } else {
                    // A single-channel frame writes its own channel and leaves the others as
                    // earlier frames set them.
                    const int c = p.format == SANE_FRAME_RED     ? 0
                                  : p.format == SANE_FRAME_GREEN ? 1
                                                                 : 2;
                    out[3 * x + c] = uchar(echantillon(ligne, x, p.depth, false));
                }
            }
        }
        if (p.last_frame) break;
    }
    return image;
#else
    Q_UNUSED(source);
    noter(raison, QStringLiteral("built without scanner support"));
    return QImage();
#endif
}

int SelectionnerSource(QWidget* parent, const QString& titre) {
    const std::vector<Source> sources = Sources();
    if (sources.empty()) return -1;

    QDialog dialogue(parent);
    dialogue.setObjectName(QStringLiteral("ChoixSource"));
    dialogue.setWindowTitle(titre);
    auto* liste = new QListWidget(&dialogue);
    liste->setObjectName(QStringLiteral("Sources"));
    for (const Source& s : sources) {
        auto* item = new QListWidgetItem(
            s.libelle.isEmpty() ? s.nom : s.libelle + QStringLiteral(" (") + s.nom + ')', liste);
        item->setData(Qt::UserRole, s.nom);
        // Preselects the last chosen source; when it is gone, the first row is taken instead.
        if (s.nom == sourceChoisie()) liste->setCurrentItem(item);
    }
    if (!liste->currentItem()) liste->setCurrentRow(0);
    auto* boutons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogue);
    boutons->setObjectName(QStringLiteral("Boutons"));
    QObject::connect(boutons, &QDialogButtonBox::accepted, &dialogue, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dialogue, &QDialog::reject);
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &dialogue, &QDialog::accept);
    auto* disposition = new QVBoxLayout(&dialogue);
    disposition->addWidget(liste);
    disposition->addWidget(boutons);

    // Cancelling, or accepting with no row selected, leaves the previous choice untouched.
    if (ui::modal(&dialogue) != QDialog::Accepted || !liste->currentItem()) return 0;
    sourceChoisie() = liste->currentItem()->data(Qt::UserRole).toString();
    return 1;
}

QString SourceChoisie() {
    return sourceChoisie();
}

void OublierSource() {
    sourceChoisie().clear();
}

QImage Acquerir(QString* raison) {
    // An empty choice reaches AcquerirDepuis, which reports no source.
    return AcquerirDepuis(sourceChoisie(), raison);
}

}  // namespace scanner
