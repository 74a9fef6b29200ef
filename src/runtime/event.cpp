/*
 * Holds a platform event through a shared handle, which is closed when its last owner goes. If
 * creation fails, the handle stays null.
 */
#include "ixo2/event.h"

#include "platform/platform.h"

namespace TavrixMT2 {

Event::Event(_SECURITY_ATTRIBUTES* attributes, int manualReset, int initialState, const wchar_t* name) {
  if (void* handle = Ixo2::platform::NewEvent(attributes, manualReset != 0, initialState != 0, name)) {
    handle_.reset(handle, Ixo2::platform::CloseEvent);
  }
}

Event& Event::operator=(const Event& other) = default;
Event::~Event() = default;

void* Event::GetHandle() const { return handle_.get(); }

}  // namespace TavrixMT2
