/*
 * Supplies picture memory with an aligned start, either lent by the caller, obtained through host
 * callbacks or allocated with new, and the counted pointer through which it is shared. The shorter
 * constructors forward to two full ones, which store the alignments and call CreateNew to work out
 * sizes, get the block and align its start. When CreateNew returns an error, the constructor calls
 * ClearAll, so failure shows as a null pointer and zero sizes. The aliasing offset is static and
 * thus shared by all buffers.
 */
#include "ixo2/aligned_memory_buffer.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "runtime/arithmetic.h"
#include "runtime/processor_level.h"

namespace Ixo2 {
namespace {

constexpr Status kImpossibleLayout = -1;
constexpr Status kNoMemoryObtained = -2;

constexpr uint32_t kAliasingStep = 1024;
constexpr uint32_t kAliasingReserve = 65536;

// The lowest set bit decides: 48 gives 16. Zero has no set bit, and the cap at 31 keeps the shift
// within 32 bits.
uint32_t LargestPowerOfTwoDividing(uintptr_t value) { return 1u << std::min(std::countr_zero(value), 31); }

}  // namespace

bool AlignedMemoryBuffer::enable64KBaliasingWorkAround = false;
std::atomic<uint32_t> AlignedMemoryBuffer::additionalOffsetFor64KBaliasing = kAliasingStep;
const uint32_t AlignedMemoryBuffer::additionalMemoryFor64KBaliasing = kAliasingReserve;
IXO2_BUILT_AT_LOAD const CPUcapabilities AlignedMemoryBuffer::CPUinstructionSet;

AlignedMemoryBuffer::AlignedMemoryBuffer(uint32_t size, uint32_t bufferAlignment, WorkAround64KaliasEnum workAround)
    : AlignedMemoryBuffer(nullptr, size, 1, bufferAlignment, 1, workAround) {}

AlignedMemoryBuffer::AlignedMemoryBuffer(uint32_t bytesPerLine, uint32_t lines, uint32_t bufferAlignment,
                                         uint32_t lineAlignment, WorkAround64KaliasEnum workAround)
    : AlignedMemoryBuffer(nullptr, bytesPerLine, lines, bufferAlignment, lineAlignment, workAround) {}

AlignedMemoryBuffer::AlignedMemoryBuffer(uint8_t* memory, uint32_t size, uint32_t bufferAlignment,
                                         WorkAround64KaliasEnum workAround)
    : AlignedMemoryBuffer(memory, size, 1, bufferAlignment, 1, workAround) {}

// An alignment of 0 counts as 1, which keeps CreateNew from dividing by zero. With null memory the
// buffer allocates its own block.
AlignedMemoryBuffer::AlignedMemoryBuffer(uint8_t* memory, uint32_t bytesPerLine, uint32_t lines,
                                         uint32_t bufferAlignment, uint32_t lineAlignment,
                                         WorkAround64KaliasEnum workAround)
    : bufferAlignment_(std::max(bufferAlignment, 1u)), lineAlignment_(std::max(lineAlignment, 1u)) {
  if (CreateNew(memory, nullptr, nullptr, bytesPerLine, lines, workAround) != kOk) ClearAll();
}

AlignedMemoryBuffer::AlignedMemoryBuffer(void* context, AllocateCallback allocate, FreeCallback free, uint32_t size,
                                         uint32_t bufferAlignment, WorkAround64KaliasEnum workAround)
    : AlignedMemoryBuffer(context, allocate, free, size, 1, bufferAlignment, 1, workAround) {}

AlignedMemoryBuffer::AlignedMemoryBuffer(void* context, AllocateCallback allocate, FreeCallback free,
                                         uint32_t bytesPerLine, uint32_t lines, uint32_t bufferAlignment,
                                         uint32_t lineAlignment, WorkAround64KaliasEnum workAround)
    : bufferAlignment_(std::max(bufferAlignment, 1u)),
      lineAlignment_(std::max(lineAlignment, 1u)),
      freeCallback_(free) {
  const bool complete = context && allocate && free;
  if (!complete || CreateNew(nullptr, context, allocate, bytesPerLine, lines, workAround) != kOk) ClearAll();
}

// A copy shares the pixels: it takes over the aligned pointer and joins in holding ownedBlock_, so
// an owned block lives until its last holder lets go.
AlignedMemoryBuffer::AlignedMemoryBuffer(const AlignedMemoryBuffer& other) = default;
AlignedMemoryBuffer& AlignedMemoryBuffer::operator=(const AlignedMemoryBuffer& other) = default;
AlignedMemoryBuffer::~AlignedMemoryBuffer() = default;

Status AlignedMemoryBuffer::CreateNew(uint8_t* memory, void* context, AllocateCallback allocate, uint32_t bytesPerLine,
                                      uint32_t lines, WorkAround64KaliasEnum) {
  const uint64_t pitch = RoundUp(bytesPerLine, lineAlignment_);
  // The buffer alignment must be a multiple of the line alignment, or an aligned start would not
  // guarantee an aligned first line.
  if (bufferAlignment_ % lineAlignment_ != 0 || !Fits32Bits(pitch)) return kImpossibleLayout;

  // A lent block has no reserve, and its pixels must stay where the host put them.
  const bool takesReserve = !memory && enable64KBaliasingWorkAround && kAliasingStep % bufferAlignment_ == 0;
  const uint64_t size = pitch * lines + (takesReserve ? additionalMemoryFor64KBaliasing : 0);
  // Reaching an aligned start can skip up to bufferAlignment_ - 1 bytes, so these are added: 1000
  // bytes at alignment 64 need 1024 + 63 = 1087.
  const uint64_t totalSize = RoundUp(size, bufferAlignment_) + bufferAlignment_ - 1;
  if (!Fits32Bits(size) || !Fits32Bits(totalSize)) return kImpossibleLayout;
  size_ = static_cast<uint32_t>(size);
  totalSize_ = static_cast<uint32_t>(totalSize);
  // Comes after the sizes, which use the requested alignment. The new one is at most 64512, so the
  // start moves by less than the 65536 bytes of reserve.
  if (takesReserve) AdjustBufferAlignment(bufferAlignment_, lineAlignment_);

  if (allocate) {
    memory = allocate(context, totalSize_, bufferAlignment_, lineAlignment_);
    if (!memory) return kNoMemoryObtained;
    // The deleter keeps its own copies of context and callback, so it works after ClearAll or from
    // a copied buffer. It hands back the address the host returned, not the aligned one, and the
    // context must stay valid until then.
    ownedBlock_.reset(memory, [context, free = freeCallback_](uint8_t* block) { free(context, block); });
  } else if (!memory) {
    // A lent block takes neither branch and is never owned, so the destructor leaves it alone.
    memory = new uint8_t[totalSize_];
    ownedBlock_.reset(memory);
  }

  const auto start = static_cast<uintptr_t>(RoundUp(reinterpret_cast<uintptr_t>(memory), bufferAlignment_));
  alignedPointer_ = memory + (start - reinterpret_cast<uintptr_t>(memory));
  numberOfLines_ = lines;
  // A single line has no distance to a next one, so its pitch is reported as 0.
  pitch_ = lines > 1 ? static_cast<uint32_t>(pitch) : 0;
  // Records the alignment actually reached, which may exceed the request: a start at 4096 counts
  // as 4096 even if 64 was asked for.
  bufferAlignment_ = std::max(bufferAlignment_, LargestPowerOfTwoDividing(start));
  // Every line is aligned only as far as both start and pitch are, and the OR keeps the lower of
  // their lowest set bits: start 4096 with pitch 192 gives 64.
  lineAlignment_ = std::max(lineAlignment_, LargestPowerOfTwoDividing(start | pitch_));
  return kOk;
}

void AlignedMemoryBuffer::AdjustBufferAlignment(uint32_t& bufferAlignment, uint32_t lineAlignment) {
  if (!CPUinstructionSet.IsSSE2supported() || (bufferAlignment == 1 && lineAlignment == 1)) return;
  // Two threads may draw the same offset, which costs only speed.
  bufferAlignment = additionalOffsetFor64KBaliasing;
  const uint32_t next = bufferAlignment + kAliasingStep;
  // The offsets run 1024, 2048 and so on to 64512, then start again at 1024.
  additionalOffsetFor64KBaliasing = next < kAliasingReserve ? next : kAliasingStep;
}

void AlignedMemoryBuffer::ClearAll() {
  ownedBlock_.reset();
  alignedPointer_ = nullptr;
  bufferAlignment_ = lineAlignment_ = 1;
  totalSize_ = size_ = pitch_ = numberOfLines_ = 0;
  freeCallback_ = nullptr;
}

AlignedMemoryBufferRCPtr::AlignedMemoryBufferRCPtr(AlignedMemoryBuffer* buffer) : buffer_(buffer) { init(); }

AlignedMemoryBufferRCPtr::AlignedMemoryBufferRCPtr(const AlignedMemoryBufferRCPtr& other) : buffer_(other.buffer_) {
  init();
}

AlignedMemoryBufferRCPtr& AlignedMemoryBufferRCPtr::operator=(const AlignedMemoryBufferRCPtr& other) {
  // The new buffer gains its reference before the old one loses its own, when `previous` is
  // destroyed. Self-assignment therefore cannot release the buffer in between.
  AlignedMemoryBufferRCPtr previous(other);
  std::swap(buffer_, previous.buffer_);
  return *this;
}

AlignedMemoryBufferRCPtr::~AlignedMemoryBufferRCPtr() {
  if (buffer_) buffer_->RemoveReference();
}

void AlignedMemoryBufferRCPtr::init() {
  if (buffer_) buffer_->AddReference();
}

}  // namespace Ixo2
