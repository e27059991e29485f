/*
 * Under AddressSanitizer, prefixes `bibliotheque` with the file dladdr reports as holding
 * __asan_init, then a colon; otherwise returns it unchanged.
 */
#include "support/precharger.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
extern "C" void __asan_init();
#endif

QString prechargees(const QString& bibliotheque) {
    QString r = bibliotheque;
#if defined(__SANITIZE_ADDRESS__)
    Dl_info i;
    if (dladdr(reinterpret_cast<void*>(&__asan_init), &i) && i.dli_fname)
        r.prepend(QString::fromLocal8Bit(i.dli_fname) + ":");
#endif
    return r;
}
