#pragma once

#include "ixo2/status.h"

namespace Ixo2 {

/// Copies the text of an extended status code, cut to `length` bytes with its terminator. The code's top bit is
/// ignored. kErrorInvalidArgument: no room for a text. kErrorArgumentOutOfRange: an unknown code, whose text is empty.
Status GetErrorText(Status code, char* text, int length);

}  // namespace Ixo2
