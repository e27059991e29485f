#pragma once
// Synchronous HTTP download for the web import: the caller waits, the event
// loop keeps running, and an answer that does not come in time is a failure.

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

namespace bdnet {

// Time allowed for one whole download.
constexpr int DelaiTelechargementMs = 15000;

struct Reponse {
    QByteArray octets;  // the body of a successful answer
    QString erreur;     // why it failed, in the interface language; "" on success
    QString detail;     // the network layer's own words on the failure, if any
    bool reussi() const { return erreur.isEmpty(); }
};

// Downloads one address. Fails on a network error, an HTTP status that is not
// a success, or when the whole answer has not come within delaiMs. A network
// error is told by its kind, in the interface language, with the address.
Reponse Telecharger(const QUrl& adresse, int delaiMs = DelaiTelechargementMs);

// What a kind of network error means, in the interface language.
QString TexteErreurReseau(QNetworkReply::NetworkError erreur);

}  // namespace bdnet
