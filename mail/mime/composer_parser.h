// The composer (a message writes itself as RFC 822/MIME text) and the parser (such text read
// back into a message).
#pragma once

#include "mail/mime/composer.h"
#include "mail/mime/parser.h"
