/*
 * The base Assign copies nothing and raises EConvertError naming both classes.
 */
#include "persistent.h"

#include "exceptions.h"

namespace tarvo {

void TPersistent::Assign(const TPersistent& Source) {
    throw EConvertError::CannotAssign(Source.ClassName(), ClassName());
}

} // namespace tarvo
