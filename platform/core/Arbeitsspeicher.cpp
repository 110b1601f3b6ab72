#include "platform/core/Arbeitsspeicher.h"

#include <cstdlib> // names the C library (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Arbeitsspeicher {

namespace {
constexpr int kEigene_Abbildung_Ab = 128 * 1024; // glibc's own starting bound
}

void Einrichten() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kEigene_Abbildung_Ab);
#endif
}

void Zurueckgeben() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Arbeitsspeicher
