/*
 * Keeps a reference count that copying and assignment do not carry over, and deletes the object
 * when the count falls to 0.
 */
#include "ixo2/rc_object.h"

namespace KOR2 {

RCObject::RCObject() = default;
RCObject::RCObject(const RCObject&) {}
RCObject& RCObject::operator=(const RCObject&) { return *this; }
RCObject::~RCObject() = default;

void RCObject::AddReference() { ++referenceCount_; }

void RCObject::RemoveReference() {
  // The object must come from new, and must not be used after this.
  if (--referenceCount_ == 0) delete this;
}

bool RCObject::IsShared() const { return referenceCount_ > 1; }

}  // namespace KOR2
