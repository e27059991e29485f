#include "creation/telechargement.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "core/dire.h"

namespace bdnet {

Reponse Telecharger(const QUrl& adresse, int delaiMs) {
    Reponse r;
    if (!adresse.isValid()) {
        r.erreur = Dire("Adresse invalide : %1", "Invalid address: %1").arg(adresse.toString());
        return r;
    }
    QNetworkAccessManager reseau;
    QNetworkRequest demande(adresse);
    std::unique_ptr<QNetworkReply> reponse(reseau.get(demande));

    QEventLoop boucle;
    QTimer minuterie;
    minuterie.setSingleShot(true);
    bool expire = false;
    QObject::connect(reponse.get(), &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    QObject::connect(&minuterie, &QTimer::timeout, &boucle, [&] {
        expire = true;
        reponse->abort();
    });
    minuterie.start(delaiMs);
    if (!reponse->isFinished()) boucle.exec();
    minuterie.stop();

    if (expire) {
        r.erreur =
            Dire("Pas de réponse complète de %1 en %2 s", "No complete answer from %1 in %2 s")
                .arg(adresse.toString())
                .arg(delaiMs / 1000.0);
        return r;
    }
    if (reponse->error() != QNetworkReply::NoError) {
        r.erreur = reponse->errorString();
        return r;
    }
    const QVariant statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (statut.isValid() && (statut.toInt() < 200 || statut.toInt() > 299)) {
        r.erreur = Dire("Réponse HTTP %1 pour %2", "HTTP answer %1 for %2")
                       .arg(statut.toInt())
                       .arg(adresse.toString());
        return r;
    }
    r.octets = reponse->readAll();
    return r;
}

}  // namespace bdnet
