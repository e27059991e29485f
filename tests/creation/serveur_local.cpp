/*
 * A test HTTP server on a loopback port that the system chooses. Each connection's request is
 * buffered until its header ends, and the path in its request line is recorded in demandes_. The
 * server then answers with the bytes given to servir, with a 404 page, or by dropping the
 * connection for paths given to couper; retarder delays the answer by a timer. A path's settings
 * are read once per connection, when its header completes, so they must be set before the request
 * arrives.
 */
#include "serveur_local.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

ServeurLocal::ServeurLocal() {
    // Port 0 lets the system pick a free port; adresse reads it back through serverPort.
    serveur_.listen(QHostAddress::LocalHost, 0);
    connect(&serveur_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = serveur_.nextPendingConnection()) {
            // Parenting each socket to the server ties its lifetime to the server's; deleteLater
            // frees it sooner once the client disconnects.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { repondre(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString ServeurLocal::adresse() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(serveur_.serverPort());
}

void ServeurLocal::servir(const QString& chemin, const QByteArray& octets) {
    fichiers_[chemin] = octets;
}

void ServeurLocal::retarder(const QString& chemin, int ms) {
    retards_[chemin] = ms;
}

void ServeurLocal::couper(const QString& chemin) {
    coupes_ << chemin;
}

void ServeurLocal::repondre(QTcpSocket* socket) {
    // The request comes in pieces; answer once its header is complete.
    QByteArray recu = socket->property("recu").toByteArray() + socket->readAll();
    socket->setProperty("recu", recu);
    // The "repondu" property makes any later data on the same connection ignored, so each
    // connection gets one answer.
    if (!recu.contains("\r\n\r\n") || socket->property("repondu").toBool()) return;
    socket->setProperty("repondu", true);

    const QList<QByteArray> ligne = recu.left(recu.indexOf("\r\n")).split(' ');
    // For "GET /a.jpg?x=1 HTTP/1.1" the second word, "/a.jpg?x=1", is the path, query included; a
    // request line with fewer words gives an empty path.
    const QString chemin = ligne.size() >= 2 ? QString::fromUtf8(ligne[1]) : QString();
    demandes_ << chemin;
    if (coupes_.contains(chemin)) {
        socket->disconnectFromHost();
        return;
    }

    QByteArray reponse;
    if (fichiers_.contains(chemin)) {
        const QByteArray& corps = fichiers_[chemin];
        // Pictures as pictures, anything else as a page the browser shows.
        const QByteArray type =
            chemin.section('?', 0, 0).endsWith(".jpg") ? "image/jpeg" : "text/html";
        reponse = "HTTP/1.1 200 OK\r\nContent-Type: " + type +
                  "\r\n"
                  "Content-Length: " +
                  QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps;
    } else {
        const QByteArray corps = "<html><body><h1>Not Found</h1></body></html>";
        reponse =
            "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n"
            "Content-Length: " +
            QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps;
    }
    // A delayed send must skip a socket already deleted after its client disconnected; the
    // QPointer turns null then.
    QPointer<QTcpSocket> garde(socket);
    auto envoyer = [garde, reponse] {
        if (!garde) return;
        garde->write(reponse);
        garde->disconnectFromHost();
    };
    const int retard = retards_.value(chemin, 0);
    // With this as the timer's context, the send is dropped if the server is destroyed before the
    // delay ends.
    if (retard > 0)
        QTimer::singleShot(retard, this, envoyer);
    else
        envoyer();
}
