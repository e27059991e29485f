#pragma once
// A small HTTP server on 127.0.0.1 for the web import tests: it serves the
// files it is given by path, answers 404 to anything else, can hold an
// answer back to make a download run out of time, and can close the
// connection unanswered. It runs on the test's own
// event loop, which the synchronous downloads keep turning.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class ServeurLocal : public QObject {
    Q_OBJECT
  public:
    ServeurLocal();
    // "http://127.0.0.1:<port>"
    QString adresse() const;
    // Serves bytes at a path ("/img/couvpage12_cg.jpg").
    void servir(const QString& chemin, const QByteArray& octets);
    // Holds the answer to a path back for that many milliseconds.
    void retarder(const QString& chemin, int ms);
    // Closes the connection that asks for a path without answering.
    void couper(const QString& chemin);
    // Paths asked for, in order (the query part included).
    QStringList demandes() const { return demandes_; }

  private:
    void repondre(class QTcpSocket* socket);
    QTcpServer serveur_;
    QHash<QString, QByteArray> fichiers_;
    QHash<QString, int> retards_;
    QStringList coupes_;
    QStringList demandes_;
};
