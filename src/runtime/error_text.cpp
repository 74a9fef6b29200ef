/*
 * Turns a status code into a short text by using its low 31 bits as an index into a table.
 */
#include "runtime/error_text.h"

#include <iterator>
#include <string_view>

namespace Ixo2 {
namespace {

// The position of a text is its code without the top bit, so the order matters. The assertion
// below ties down the last entry only: it catches a missing or extra text, but not two that are
// swapped.
constexpr std::string_view kErrorTexts[] = {
    "Catastrophic failure",
    "Not implemented",
    "Out of memory",
    "Invalid argument(s)",
    "No such interface supported",
    "Invalid pointer",
    "Invalid handle",
    "Operation aborted",
    "Unspecified error",
    "Access denied",
    "Version check failed",
    "Object not initialized",
    "Task not running",
    "Argument(s) out of range",
    "Duplicate entries not allowed",
    "Object not found",
    "Image not valid",
    "Could not send Message",
    "Too many Elements",
    "Thread creation failed",
    "Rendering cancelled",
    "Render subsystem failed",
    "Frame not available",
    "Object has already been initialized",
    "Semaphore creation failed",
    "Conversion failed",
    "Rendering an Algorithm failed",
    "Initialization failed",
    "Unknown Format",
    "Locking of memory failed",
    "Creation of page table failed",
    "format not supported",
    "Is Default, Nothing to do",
};
static_assert(ExtendedStatusCode(std::size(kErrorTexts) - 1) == kErrorNothingToDo);

}  // namespace

Status GetErrorText(Status code, char* text, int length) {
  if (!text || length < 1) return kErrorInvalidArgument;
  const uint32_t index = static_cast<uint32_t>(code) & 0x7FFFFFFF;
  const bool known = index < std::size(kErrorTexts);
  // Code 0x80000002 with length 4 copies "Out" and puts the terminator at index 3. An unknown code
  // puts it at index 0.
  text[known ? kErrorTexts[index].copy(text, length - 1) : 0] = '\0';
  return known ? kOk : kErrorArgumentOutOfRange;
}

}  // namespace Ixo2
