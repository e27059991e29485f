#pragma once
// Synchronous HTTP download for the web import: the caller waits, the event
// loop keeps running, and an answer that does not come in time is a failure.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace bdnet {

// Time allowed for one whole download.
constexpr int DelaiTelechargementMs = 15000;

struct Reponse {
    QByteArray octets;  // the body of a successful answer
    QString erreur;     // why it failed; "" on success
    bool reussi() const { return erreur.isEmpty(); }
};

// Downloads one address. Fails on a network error, an HTTP status that is not
// a success, or when the whole answer has not come within delaiMs.
Reponse Telecharger(const QUrl& adresse, int delaiMs = DelaiTelechargementMs);

}  // namespace bdnet
