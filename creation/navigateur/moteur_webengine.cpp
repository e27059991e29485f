// The web engine module: the browser of the web import window on Qt
// WebEngine. Only this module links Qt WebEngine; the program loads it when
// a browser is first made (creation/navigateur.cpp).

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQuickWidget>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "creation/moteur_navigateur.h"

namespace {

// A page that shows no dialog boxes of its own (the browser's silent mode).
class PageSilencieuse : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

QString raisonArret(QWebEnginePage::RenderProcessTerminationStatus statut, int code) {
    QString quoi;
    switch (statut) {
        case QWebEnginePage::CrashedTerminationStatus:
            quoi = QStringLiteral("crashed");
            break;
        case QWebEnginePage::KilledTerminationStatus:
            quoi = QStringLiteral("killed");
            break;
        default:
            quoi = QStringLiteral("ended abnormally");
            break;
    }
    return QStringLiteral("The web page process %1 (exit code %2).").arg(quoi).arg(code);
}

int genreEchec(QWebEngineLoadingInfo::ErrorDomain domaine) {
    switch (domaine) {
        case QWebEngineLoadingInfo::ConnectionErrorDomain:
            return MoteurNavigateur::EchecConnexion;
        case QWebEngineLoadingInfo::CertificateErrorDomain:
            return MoteurNavigateur::EchecCertificat;
        case QWebEngineLoadingInfo::HttpErrorDomain:
            return MoteurNavigateur::EchecHttp;
        case QWebEngineLoadingInfo::FtpErrorDomain:
            return MoteurNavigateur::EchecFtp;
        case QWebEngineLoadingInfo::DnsErrorDomain:
            return MoteurNavigateur::EchecDns;
        case QWebEngineLoadingInfo::HttpStatusCodeDomain:
            return MoteurNavigateur::EchecStatutHttp;
        default:
            return MoteurNavigateur::EchecInterne;
    }
}

// The engine's number for a load that another load has replaced: no
// failure to tell.
constexpr int kChargementRemplace = -3;

class MoteurWebEngine final : public MoteurNavigateur {
  public:
    MoteurWebEngine(QWidget* conteneur, const Rappels& r) : vue_(new QWebEngineView(conteneur)) {
        // The view draws the page through a widget that renders into a
        // texture, which it adds when the first page shows. A window that
        // gets its first such widget while on the screen is made again by
        // the window system's layer, and comes back without what tied it to
        // its owner: modal no more, no longer kept over the main window. A
        // widget of that kind present from the start has the window made
        // for it at once.
        auto* texture = new QQuickWidget(conteneur);
        texture->setObjectName(QStringLiteral("rendu"));
        texture->hide();
        vue_->setPage(new PageSilencieuse(vue_));
        auto* disposition = new QVBoxLayout(conteneur);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(vue_);
        // The keyboard given to the browser goes to its page.
        conteneur->setFocusProxy(vue_);
        QWebEngineView* v = vue_;
        QObject::connect(v, &QWebEngineView::loadStarted, v, [r] { r.debutChargement(); });
        QObject::connect(v, &QWebEngineView::loadFinished, v,
                         [r](bool ok) { r.finChargement(ok); });
        QObject::connect(v, &QWebEngineView::urlChanged, v,
                         [r](const QUrl& u) { r.adresseChangee(u); });
        QObject::connect(v, &QWebEngineView::loadProgress, v, [r](int p) { r.progression(p); });
        QObject::connect(v->page(), &QWebEnginePage::linkHovered, v,
                         [r](const QString& lien) { r.lienSurvole(lien); });
        QObject::connect(
            v->page(), &QWebEnginePage::loadingChanged, v, [r](const QWebEngineLoadingInfo& i) {
                // The engine's own error page speaks its language,
                // not the program's: the program writes its own.
                if (i.status() == QWebEngineLoadingInfo::LoadFailedStatus && i.isErrorPage() &&
                    i.errorCode() != kChargementRemplace && r.echec)
                    r.echec(i.url(), genreEchec(i.errorDomain()), i.errorCode(), i.errorString());
            });
        QObject::connect(v->page(), &QWebEnginePage::renderProcessTerminated, v,
                         [r](QWebEnginePage::RenderProcessTerminationStatus statut, int code) {
                             if (statut != QWebEnginePage::NormalTerminationStatus)
                                 r.panne(raisonArret(statut, code));
                         });
    }
    ~MoteurWebEngine() override { delete vue_.data(); }

    void charger(const QUrl& adresse) override { vue_->load(adresse); }
    QUrl adresse() const override { return vue_->url(); }
    void precedent() override { vue_->back(); }
    void suivant() override { vue_->forward(); }
    bool peutReculer() const override { return vue_->history()->canGoBack(); }
    bool peutAvancer() const override { return vue_->history()->canGoForward(); }
    qint64 pidProcessus() const override { return vue_->page()->renderProcessPid(); }
    void montrerEchec(const QString& html) override {
        // Written over the engine's page, so that no page is added to the
        // history.
        const QString texte =
            QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact));
        vue_->page()->runJavaScript(
            QStringLiteral("document.open(); document.write(%1[0]); document.close();").arg(texte));
    }
    void textePage(const std::function<void(const QString&)>& f) const override {
        vue_->page()->toPlainText(f);
    }

  private:
    QPointer<QWebEngineView> vue_;
};

}  // namespace

extern "C" Q_DECL_EXPORT int bullaro_version_moteur_navigateur() {
    return VersionMoteurNavigateur;
}

extern "C" Q_DECL_EXPORT MoteurNavigateur* bullaro_creer_moteur_navigateur(
    QWidget* conteneur, const MoteurNavigateur::Rappels& rappels) {
    return new MoteurWebEngine(conteneur, rappels);
}
