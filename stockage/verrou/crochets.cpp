// The lock's test seams (stockage/essais.h), in one place: by default each
// does nothing, and the program never sets one.

#include <QByteArray>
#include <functional>
#include <utility>

#include "stockage/essais.h"
#include "stockage/verrou/jugement.h"

namespace instance {

// Each seam is a function-local static, so it exists before any test sets it, and it stays empty
// until one does. SurLeReseau tests this one first and, once it is set, returns its answer in
// place of asking statfs.
std::function<bool(const QString&)>& remplacant() {
    static std::function<bool(const QString&)> f;
    return f;
}

// Moving in an empty function brings back the statfs judgement.
void RemplacerSurLeReseau(std::function<bool(const QString&)> f) {
    remplacant() = std::move(f);
}

std::function<void(int)>& AvantVerrouNoyau() {
    static std::function<void(int)> f;
    return f;
}

// While set, sonderPourJuger reports the lock free without probing it and leaves the identity
// empty, so juger never concludes from the file alone that its holder ended.
std::function<QByteArray(const QByteArray&)>& Vue() {
    static std::function<QByteArray(const QByteArray&)> f;
    return f;
}

std::function<bool(qint64)>& AutreCompte() {
    static std::function<bool(qint64)> f;
    return f;
}

std::function<void()>& ApresPlacement() {
    static std::function<void()> f;
    return f;
}

std::function<void(const QByteArray&)>& EcarteOuvert() {
    static std::function<void(const QByteArray&)> f;
    return f;
}

std::function<void(const QByteArray&)>& PendantRetrait() {
    static std::function<void(const QByteArray&)> f;
    return f;
}

std::function<void(const QByteArray&)>& ApresEcart() {
    static std::function<void(const QByteArray&)> f;
    return f;
}

std::function<void()>& AvantRecul() {
    static std::function<void()> f;
    return f;
}

std::function<void(qint64)>& PendantExamen() {
    static std::function<void(qint64)> f;
    return f;
}

}  // namespace instance
