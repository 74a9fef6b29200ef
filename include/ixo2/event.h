#pragma once

#include <memory>

#include "ixo2/export.h"

struct _SECURITY_ATTRIBUTES;

namespace TavrixMT2 {

/// Owns an event on which threads wait for each other.
///
/// On Windows this is an event of the system, which a host signals and awaits through its handle. Elsewhere the handle
/// means something only to the library, and the attributes and the name are ignored.
class IXO2_API Event {
 public:
  /// An event that could not be created has a null handle.
  Event(_SECURITY_ATTRIBUTES* attributes, int manualReset, int initialState, const wchar_t* name);
  Event(const Event&) = delete;
  /// Both objects then hold the same event, which is closed when its last holder goes.
  Event& operator=(const Event& other);
  ~Event();

  void* GetHandle() const;

 private:
  std::shared_ptr<void> handle_;
};

}  // namespace TavrixMT2
