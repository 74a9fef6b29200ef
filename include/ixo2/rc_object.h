#pragma once

#include <atomic>
#include <cstdint>

#include "ixo2/export.h"

namespace KOR2 {

/// The base of objects that count their holders. The count starts at 0, is never copied, and may be changed from
/// several threads at once.
class IXO2_API RCObject {
 public:
  virtual void AddReference();
  /// Deletes the object when the count reaches 0.
  virtual void RemoveReference();
  /// Whether there is more than one holder.
  virtual bool IsShared() const;

 protected:
  RCObject();
  RCObject(const RCObject&);
  RCObject& operator=(const RCObject&);
  virtual ~RCObject();

 private:
  std::atomic<int32_t> referenceCount_ = 0;
};

}  // namespace KOR2
