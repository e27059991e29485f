#pragma once
// Included once per program, by the file that holds its main(): it defines
// a replacement of the sized operator delete, which must live in the
// executable itself to take the place of AddressSanitizer's own. Empty in
// every other build.
//
// Under AddressSanitizer only: the one report that lies wholly inside
// Qt's web engine, named and set aside. That library deletes one of its own objects through a
// pointer whose type has another size (ASan's new-delete-type-mismatch). ASan's suppression files
// cannot name that kind of report, so the sized delete is wrapped here: a size that differs from
// the allocation's, asked for by code of libQt6WebEngineCore and by nothing else, is freed without
// its size. Every other delete, the program's own included, is checked as before.

#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <new>

extern "C" {
int __sanitizer_get_ownership(const volatile void* p);
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

bool demandeParLeMoteurWeb(const void* appelant) {
    Dl_info i;
    return dladdr(appelant, &i) != 0 && i.dli_fname &&
           std::strstr(i.dli_fname, "libQt6WebEngineCore.so") != nullptr;
}

}  // namespace

void operator delete(void* p, std::size_t taille) noexcept {
    using Liberation = void (*)(void*, std::size_t);
    static const auto asan = reinterpret_cast<Liberation>(dlsym(RTLD_NEXT, "_ZdlPvm"));
    if (p && __sanitizer_get_ownership(p) && __sanitizer_get_allocated_size(p) != taille &&
        demandeParLeMoteurWeb(__builtin_return_address(0))) {
        ::operator delete(p);
        return;
    }
    asan(p, taille);
}

#endif
