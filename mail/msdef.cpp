// The error classes are header-only; this unit anchors the library.
#include "msdef.h"
