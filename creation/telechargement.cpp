/*
 * Downloads one address while the caller waits, and turns each way it can fail into a message in
 * the interface language. Telecharger sends a GET through a local network manager, then runs a
 * local event loop until the reply finishes or a single-shot timer aborts it. The checks after the
 * loop run in order: timeout, then network error, then an HTTP status outside 200–299, and only
 * then is the body read. TexteErreurReseau gives the phrase for a network error kind, which
 * Telecharger places before the address.
 */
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
    // No request is made for an invalid address; the returned Reponse has only erreur set, so
    // reussi() is false.
    if (!adresse.isValid()) {
        r.erreur = Dire("Adresse invalide : %1", "Invalid address: %1").arg(adresse.toString());
        return r;
    }
    QNetworkAccessManager reseau;
    QNetworkRequest demande(adresse);
    // The reply is declared after the manager, so it is destroyed before the manager when the
    // function returns.
    std::unique_ptr<QNetworkReply> reponse(reseau.get(demande));

    QEventLoop boucle;
    QTimer minuterie;
    minuterie.setSingleShot(true);
    bool expire = false;
    QObject::connect(reponse.get(), &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    // Abort ends the reply, and its finished signal quits the loop. The flag is set first so that
    // the check below reports a timeout rather than the cancel error that abort leaves.
    QObject::connect(&minuterie, &QTimer::timeout, &boucle, [&] {
        expire = true;
        reponse->abort();
    });
    minuterie.start(delaiMs);
    // A reply already finished has sent its finished signal, so exec would wait until the timer
    // fired.
    if (!reponse->isFinished()) boucle.exec();
    minuterie.stop();

    // This is checked before the error check, since an aborted reply also carries
    // OperationCanceledError.
    if (expire) {
        r.erreur =
            Dire("Pas de réponse complète de %1 en %2 s", "No complete answer from %1 in %2 s")
                .arg(adresse.toString())
                .arg(delaiMs / 1000.0);
        return r;
    }
    if (reponse->error() != QNetworkReply::NoError) {
        r.erreur =
            Dire("%1 : %2", "%1: %2").arg(TexteErreurReseau(reponse->error()), adresse.toString());
        r.detail = reponse->errorString();
        return r;
    }
    const QVariant statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An invalid status means the reply carried no HTTP status, as with a non-HTTP address, so the
    // check is skipped. A status of 404 fails here, while 204 passes with an empty body.
    if (statut.isValid() && (statut.toInt() < 200 || statut.toInt() > 299)) {
        r.erreur = Dire("Réponse HTTP %1 pour %2", "HTTP answer %1 for %2")
                       .arg(statut.toInt())
                       .arg(adresse.toString());
        return r;
    }
    r.octets = reponse->readAll();
    return r;
}

QString TexteErreurReseau(QNetworkReply::NetworkError erreur) {
    using E = QNetworkReply::NetworkError;
    // Kinds with one meaning for the user fall through to a shared phrase. NoError gives an empty
    // string.
    switch (erreur) {
        case E::NoError:
            return {};
        case E::ConnectionRefusedError:
            return Dire("le serveur refuse la connexion", "the server refuses the connection");
        case E::RemoteHostClosedError:
            return Dire("le serveur a coupé la connexion", "the server closed the connection");
        case E::HostNotFoundError:
            return Dire("serveur introuvable", "server not found");
        case E::TimeoutError:
        case E::OperationCanceledError:
            return Dire("le serveur ne répond pas", "the server does not answer");
        case E::SslHandshakeFailedError:
            return Dire("la connexion sécurisée a échoué", "the secure connection failed");
        case E::TemporaryNetworkFailureError:
        case E::NetworkSessionFailedError:
        case E::BackgroundRequestNotAllowedError:
            return Dire("le réseau n'est pas disponible", "the network is not available");
        case E::TooManyRedirectsError:
            return Dire("trop de redirections", "too many redirections");
        case E::InsecureRedirectError:
            return Dire("redirection vers une adresse non sécurisée",
                        "redirection to an address that is not secure");
        case E::ProxyConnectionRefusedError:
        case E::ProxyConnectionClosedError:
        case E::ProxyNotFoundError:
        case E::ProxyTimeoutError:
        case E::ProxyAuthenticationRequiredError:
        case E::UnknownProxyError:
            return Dire("le serveur mandataire (proxy) ne transmet pas la demande",
                        "the proxy server does not pass the request on");
        case E::ContentAccessDenied:
            return Dire("accès refusé par le serveur", "access refused by the server");
        case E::ContentOperationNotPermittedError:
            return Dire("opération refusée par le serveur", "operation refused by the server");
        case E::ContentNotFoundError:
            return Dire("page introuvable sur le serveur", "page not found on the server");
        case E::AuthenticationRequiredError:
            return Dire("le serveur demande une identification", "the server asks for a login");
        case E::ContentReSendError:
        case E::ContentConflictError:
        case E::UnknownContentError:
            return Dire("le serveur refuse la demande", "the server refuses the request");
        case E::ContentGoneError:
            return Dire("la page n'existe plus sur le serveur",
                        "the page no longer exists on the server");
        case E::InternalServerError:
        case E::OperationNotImplementedError:
        case E::ServiceUnavailableError:
        case E::UnknownServerError:
            return Dire("le serveur est en panne ou indisponible",
                        "the server is failing or unavailable");
        case E::ProtocolUnknownError:
            return Dire("type d'adresse non pris en charge", "kind of address not supported");
        case E::ProtocolInvalidOperationError:
        case E::ProtocolFailure:
            return Dire("réponse du serveur illisible", "unreadable answer from the server");
        // UnknownNetworkError, and any kind not listed above, leaves the switch and gets the
        // generic message with the enum's number.
        case E::UnknownNetworkError:
            break;
    }
    return Dire("erreur du réseau (code %1)", "network error (code %1)")
        .arg(static_cast<int>(erreur));
}

}  // namespace bdnet
