/*
 * Runs the stages that earlier set-ups made valid over a field of video. Process checks the
 * headers and then lets RunChain write straight to the destination or, for unsuitable alignment,
 * to a temporary buffer that CopyLines copies out. In RunChain the first stage reads the source
 * and each later one works in place on the result. ProcessPlanar copies the planes first and then
 * runs its stages in place. The engine's stages are only read here, so the order fixed in Chain
 * and PlanarRgbStages, not the order of the set-ups, decides what runs when.
 */
#include <array>
#include <initializer_list>
#include <memory>
#include <new>

#include "colorcorrect/engine.h"
#include "runtime/arithmetic.h"

namespace Ixo2::colorcorrect {
namespace {

// Room for moving the start of the buffer up to an aligned address. It suffices while
// kStageAlignment is at most 64; beyond that std::align could return null.
constexpr size_t kWorkBufferSpareBytes = 64;

bool IsPacked422(const Header& header) {
  return header.biPlanes == kPlanesPacked && header.dwYUVHSubSampling == kSubSamplingPacked422;
}

bool Covers(const Header& dstHeader, const Header& srcHeader) {
  return dstHeader.biWidth >= srcHeader.biWidth && dstHeader.biHeight >= srcHeader.biHeight;
}

void CopyPlanes(const PlanarPass& pass) {
  CopyRows(pass.from.y, pass.to.y, pass.size);
  CopyRows(pass.from.cb, pass.to.cb, ChromaSize(pass.size));
  CopyRows(pass.from.cr, pass.to.cr, ChromaSize(pass.size));
}

}  // namespace

// A list of borrowed pointers to the engine's own stages, held without heap memory. It must not
// outlive the engine.
template <class Stage>
class CColorCorrectionEngine::StageList {
 public:
  // Nothing checks the capacity. Repeated set-ups can make all twelve listed stages valid at once,
  // so a further stage in Chain needs a larger array.
  void AddValid(std::initializer_list<const Stage*> stages) {
    for (const Stage* stage : stages) {
      if (stage->IsValid()) stages_[size_++] = stage;
    }
  }

  bool empty() const { return size_ == 0; }
  const Stage* const* begin() const { return stages_.data(); }
  const Stage* const* end() const { return stages_.data() + size_; }

 private:
  // Three for luma, two for chroma, six for RGB, and the clip.
  std::array<const Stage*, 12> stages_ = {};
  size_t size_ = 0;
};

auto CColorCorrectionEngine::PlanarRgbStages() const -> StageList<CRgbStage> {
  StageList<CRgbStage> stages;
  stages.AddValid({&rgb_});
  // The three-channel stage replaces the others. If several of these are valid, they run in the
  // reverse of their order in Chain.
  if (stages.empty()) stages.AddValid({&red_, &green_, &blue_, &redGreen_, &redBlue_, &greenBlue_});
  return stages;
}

auto CColorCorrectionEngine::Chain() const -> StageList<CCorrectionStage> {
  StageList<CCorrectionStage> chain;
  // The fused luma stage does not displace the separate two, whereas hueSaturation_ and rgb_ below
  // do displace theirs.
  chain.AddValid({&brightnessContrastLevels_, &lumaLevels_, &brightnessContrast_, &hueSaturation_});
  if (!hueSaturation_.IsValid()) chain.AddValid({&hue_, &saturation_});
  chain.AddValid({&rgb_});
  if (!rgb_.IsValid()) chain.AddValid({&greenBlue_, &redBlue_, &redGreen_, &blue_, &green_, &red_});
  // The clip comes last so that it limits what all the other stages produce.
  chain.AddValid({&clip_});
  return chain;
}

void* CColorCorrectionEngine::Alloc(size_t bytes) { return ::operator new(bytes); }

void CColorCorrectionEngine::Free(void* block) { ::operator delete(block); }

Status CColorCorrectionEngine::Process(const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                                       const uint8_t* src, Field field) {
  if (!IsPacked422(dstHeader) || !IsPacked422(srcHeader)) return kErrorUnknownFormat;
  if (Chain().empty()) return kErrorUnspecifiedError;
  if (!Covers(dstHeader, srcHeader)) return kErrorConversionFailed;

  // The result keeps the destination's layout but takes the source's size, so pixels outside the
  // source's area are not touched. An alignment of 0 also counts as a multiple.
  Header resultHeader = dstHeader;
  resultHeader.biWidth = srcHeader.biWidth;
  resultHeader.biHeight = srcHeader.biHeight;
  if (dstHeader.dwAlignment % kStageAlignment == 0) return RunChain(resultHeader, dst, srcHeader, src, field);
  return RunChainInWorkBuffer(resultHeader, dst, srcHeader, src, field);
}

Status CColorCorrectionEngine::RunChain(const Header& resultHeader, uint8_t* result, const Header& srcHeader,
                                        const uint8_t* src, Field field) const {
  const Header* fromHeader = &srcHeader;
  for (const CCorrectionStage* stage : Chain()) {
    // Only negative results stop the chain; others are dropped, and the caller gets kOk. The
    // stages before a failure have already written to the result.
    if (const Status status = stage->Apply(resultHeader, result, *fromHeader, src, field); status < 0) return status;
    // The header must change along with the pointer, since the result may have another pitch than
    // the source.
    fromHeader = &resultHeader;
    src = result;
  }
  return kOk;
}

// With aligned rows the stages choose the same forms, and so give the same bytes, wherever the destination lies.
Status CColorCorrectionEngine::RunChainInWorkBuffer(const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                                                    const uint8_t* src, Field field) {
  // The buffer holds a whole frame even for a single field, so that CopyLines finds the field's
  // rows where the stages put them.
  const Size size = FieldSize(dstHeader, Field::Frame);
  // The sizes are computed in 64 bits, so that the check below sees the true total before it is
  // narrowed.
  const uint64_t pitch = RoundUp(2 * uint64_t{size.width}, kStageAlignment);
  const uint64_t bytes = pitch * size.height + kWorkBufferSpareBytes;
  if (!Fits32Bits(bytes)) return kErrorOutOfMemory;

  const auto release = [this](void* block) { Free(block); };
  auto space = static_cast<size_t>(bytes);
  // The block goes back through Free on every way out, also when a stage throws. It keeps the
  // address from Alloc, while std::align moves only the copy in `start`.
  const std::unique_ptr<void, decltype(release)> block(Alloc(space), release);
  void* start = block.get();
  auto* work = static_cast<uint8_t*>(std::align(kStageAlignment, space - kWorkBufferSpareBytes, start, space));

  // A stage reads the pair of an odd last pixel whole, but none writes its second luma.
  if (size.width % 2 != 0) FillRows({work + 2 * (size.width - 1), static_cast<ptrdiff_t>(pitch)}, {4, size.height}, 0);

  Header workHeader = dstHeader;
  workHeader.dwAlignment = kStageAlignment;
  workHeader.dwUser1 = static_cast<uint32_t>(pitch);
  // The destination is written only after the whole chain has succeeded, so a failure leaves it as
  // it was.
  if (const Status status = RunChain(workHeader, work, srcHeader, src, field)) return status;
  return CopyLines(dstHeader, dst, workHeader, work, field);
}

Status CColorCorrectionEngine::CopyLines(const Header& dstHeader, uint8_t* dst, const Header& srcHeader,
                                         const uint8_t* src, Field field) {
  if (!IsPacked422(srcHeader) || !IsPacked422(dstHeader) || !Covers(dstHeader, srcHeader)) {
    return kErrorConversionFailed;
  }
  const PlanePass pass = PassOver(dstHeader, dst, srcHeader, src, field);
  CopyRows422(pass.from, pass.to, pass.size);
  return kOk;
}

Status CColorCorrectionEngine::ProcessPlanar(const Header& header, TargetPlanes dst, SourcePlanes src,
                                             Field field) const {
  if (header.biCompression != BI_YUV) return kErrorFormatNotSupported;
  if (!IsSetUp()) return kErrorNotInitialized;

  // A luma stage writes no chroma and a chroma stage no luma, so all of them work in place, on a copy.
  CopyPlanes(PassOver(header, dst, src, field));
  // The sources are the destination planes themselves, which by now hold the copied picture.
  const SourcePlanes copy{dst.y, dst.cb, dst.cr};
  const Header chroma = ChromaHeader(header);
  Status status = kOk;
  // After a negative result each remaining stage is skipped and that result is returned. Otherwise
  // the caller gets the result of the last stage that ran.
  const auto isDue = [&](const CCorrectionStage& stage) { return status >= 0 && stage.IsValid(); };
  if (isDue(lumaLevels_)) status = lumaLevels_.ApplyPlanar(header, dst.y, copy.y, field);
  if (isDue(brightnessContrast_)) status = brightnessContrast_.ApplyPlanar(header, dst.y, copy.y, field);
  if (isDue(hue_)) status = hue_.ApplyPlanar(chroma, dst.cb, dst.cr, chroma, copy.cb, copy.cr, field);
  if (isDue(saturation_)) status = saturation_.ApplyPlanar(chroma, dst.cb, dst.cr, chroma, copy.cb, copy.cr, field);
  for (const CRgbStage* stage : PlanarRgbStages()) {
    if (isDue(*stage)) status = stage->ApplyPlanar(header, dst, copy, field);
  }
  if (isDue(clip_)) status = clip_.ApplyPlanar(header, dst, header, copy, field);
  return status;
}

}  // namespace Ixo2::colorcorrect
