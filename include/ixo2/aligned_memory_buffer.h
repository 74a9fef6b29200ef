#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/export.h"
#include "ixo2/rc_object.h"
#include "ixo2/status.h"

namespace Ixo2 {

/// Accepted and ignored: only AlignedMemoryBuffer::enable64KBaliasingWorkAround governs the work-around.
enum class WorkAround64KaliasEnum : int32_t { Default = 0 };

/// Returns a block of `totalSize` bytes, or null. The size leaves room for aligning, so any address will do.
using AllocateCallback = uint8_t* (*)(void* context, uint32_t totalSize, uint32_t bufferAlignment,
                                      uint32_t lineAlignment);
/// Takes back a block of the matching AllocateCallback.
using FreeCallback = void (*)(void* context, void* block);

/// A block of equally long lines with an aligned start and an aligned pitch.
///
/// The block is the library's own, comes from the host's callbacks, or is lent by the host and never freed. An
/// alignment of 0 counts as 1, and need not be a power of two. The buffer is left empty, with a null aligned pointer,
/// when the buffer alignment is no multiple of the line alignment, the size does not fit 32 bits, a callback or its
/// context is null, or the callback returns null. When the library's own allocator fails, std::bad_alloc is thrown.
class IXO2_API AlignedMemoryBuffer : public KOR2::RCObject {
 public:
  /// Own memory: one line, or several.
  AlignedMemoryBuffer(uint32_t size, uint32_t bufferAlignment, WorkAround64KaliasEnum workAround);
  AlignedMemoryBuffer(uint32_t bytesPerLine, uint32_t lines, uint32_t bufferAlignment, uint32_t lineAlignment,
                      WorkAround64KaliasEnum workAround);

  /// Lent memory, or own memory when `memory` is null. The first line starts at the next aligned address, so an
  /// unaligned block must be that much longer.
  AlignedMemoryBuffer(uint8_t* memory, uint32_t size, uint32_t bufferAlignment, WorkAround64KaliasEnum workAround);
  AlignedMemoryBuffer(uint8_t* memory, uint32_t bytesPerLine, uint32_t lines, uint32_t bufferAlignment,
                      uint32_t lineAlignment, WorkAround64KaliasEnum workAround);

  /// Memory from the host's callbacks.
  AlignedMemoryBuffer(void* context, AllocateCallback allocate, FreeCallback free, uint32_t size,
                      uint32_t bufferAlignment, WorkAround64KaliasEnum workAround);
  AlignedMemoryBuffer(void* context, AllocateCallback allocate, FreeCallback free, uint32_t bytesPerLine,
                      uint32_t lines, uint32_t bufferAlignment, uint32_t lineAlignment,
                      WorkAround64KaliasEnum workAround);

  /// Copies share the block, which is freed when the last of them goes.
  AlignedMemoryBuffer(const AlignedMemoryBuffer& other);
  AlignedMemoryBuffer& operator=(const AlignedMemoryBuffer& other);
  ~AlignedMemoryBuffer() override;

  uint8_t* GetAlignedPointer() const { return alignedPointer_; }
  /// The alignments actually present, which may exceed those asked for.
  uint32_t GetBufferAlignment() const { return bufferAlignment_; }
  uint32_t GetLineAlignment() const { return lineAlignment_; }
  /// The bytes per line rounded up to the line alignment; 0 in a buffer of one line.
  uint32_t GetPitch() const { return pitch_; }
  uint32_t GetNumberOfLines() const { return numberOfLines_; }
  /// The bytes of all lines, with the reserve of the work-around below.
  uint32_t size() const { return size_; }
  /// The bytes allocated: size() and the room for aligning.
  uint32_t GetTotalSize() const { return totalSize_; }

  /// When set, each new block whose alignment divides 1024 takes a reserve of 64 KB. Where the processor has SSE2 and
  /// the two alignments are not both 1, the block is then aligned to a multiple of a step that all such blocks of the
  /// process take in turn: 1 KB, 2 KB, and so on to 63 KB, then 1 KB again. Successive blocks so often, but not always,
  /// start at different places within 64 KB. Lent memory is not affected.
  static bool enable64KBaliasingWorkAround;

 private:
  Status CreateNew(uint8_t* memory, void* context, AllocateCallback allocate, uint32_t bytesPerLine, uint32_t lines,
                   WorkAround64KaliasEnum workAround);
  static void AdjustBufferAlignment(uint32_t& bufferAlignment, uint32_t lineAlignment);
  void ClearAll();

  static std::atomic<uint32_t> additionalOffsetFor64KBaliasing;
  static const uint32_t additionalMemoryFor64KBaliasing;
  static const CPUcapabilities CPUinstructionSet;

  std::shared_ptr<uint8_t[]> ownedBlock_;  // Null for lent memory.
  uint8_t* alignedPointer_ = nullptr;
  uint32_t bufferAlignment_ = 1;
  uint32_t totalSize_ = 0;
  uint32_t size_ = 0;
  uint32_t lineAlignment_ = 1;
  uint32_t pitch_ = 0;
  uint32_t numberOfLines_ = 0;
  FreeCallback freeCallback_ = nullptr;
};

/// Holds one reference to a buffer that was made with `new`.
class IXO2_API AlignedMemoryBufferRCPtr {
 public:
  AlignedMemoryBufferRCPtr(AlignedMemoryBuffer* buffer = nullptr);
  AlignedMemoryBufferRCPtr(const AlignedMemoryBufferRCPtr& other);
  AlignedMemoryBufferRCPtr& operator=(const AlignedMemoryBufferRCPtr& other);
  ~AlignedMemoryBufferRCPtr();

  AlignedMemoryBuffer* operator->() const { return buffer_; }
  AlignedMemoryBuffer& operator*() const { return *buffer_; }
  operator AlignedMemoryBuffer*() const { return buffer_; }

 private:
  void init();

  AlignedMemoryBuffer* buffer_;
};

}  // namespace Ixo2
