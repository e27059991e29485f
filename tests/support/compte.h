#pragma once
// A process of the test's own under an ordinary account, as a user who is
// not the superuser starts the program: where the test runs as the
// superuser, a forked process gives up its rights for the account nobody
// (65534); otherwise it keeps the test's own account, an ordinary one.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// In a process the test has forked: gives up the superuser's rights for
// that account (nothing to do under an ordinary one); false where it cannot.
bool DevenirOrdinaire();

// Runs `f` in a forked process under an ordinary account and gives back what
// it returned; nothing where the account could not be taken or `f` did not
// end well.
std::optional<QByteArray> SousUnCompteOrdinaire(const std::function<QByteArray()>& f);

// Opens the folder to that account (read, write, enter), where the test runs
// as the superuser. Why it cannot reach it (a folder above it it may not
// enter), or empty.
QByteArray OuvrirAuCompteOrdinaire(const QString& dossier);

#define EXIGER_DOSSIER_ORDINAIRE(dossier)                                                  \
    if (const QByteArray pourquoi = OuvrirAuCompteOrdinaire(dossier); !pourquoi.isEmpty()) \
    GTEST_SKIP() << pourquoi.constData()
