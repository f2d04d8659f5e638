#pragma once

#include <malloc.h>

namespace roadkiosk {

// glibc gives each thread that allocates a heap arena of its own (the renderer, the readers, Qt's
// own), and over months of visits their fragments add up; two arenas keep resident memory flat.
// Call first thing in main.
inline void limitHeapArenas() { mallopt(M_ARENA_MAX, 2); }

// Gives the freed heap back to the system.
inline void returnFreeHeap() { malloc_trim(0); }

} // namespace roadkiosk
