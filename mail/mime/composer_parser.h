// The composer (a message writes itself as RFC 822/MIME text) and the parser (such text read
// back into a message).
#pragma once

#include "mspars_decoder.h"
#include "mspars_encoder.h"
