// The composer (a message writes itself as RFC 822/MIME text) and the parser (such text read
// back into a message).
#pragma once

#if __has_include("mspars_encoder.h")
#include "mspars_encoder.h"
#endif
#if __has_include("mspars_decoder.h")
#include "mspars_decoder.h"
#endif
