#include "platform/core/Arbeitsspeicher.h"

#include <cstdlib> // names the C library (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Arbeitsspeicher {

void Einrichten() {
#if defined(__GLIBC__)
    // either call keeps glibc from moving the two bounds; both are set, so neither depends on its default
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

void Zurueckgeben() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Arbeitsspeicher
