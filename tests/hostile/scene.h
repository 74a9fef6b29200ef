#pragma once

#include <initializer_list>
#include <list>
#include <optional>

#include "hostile/input.h"
#include "ixo2/status.h"
#include "support/picture.h"

namespace Ixo2::test {

using Formats = std::initializer_list<Format>;

/// What an operation may write of its target.
enum class Reach { Region, Image };

/// Rows of raw memory, as the overloads without views take them.
struct Rows {
  uint8_t* bytes = nullptr;
  int32_t pitch = 0;

  uint32_t* words() const { return reinterpret_cast<uint32_t*>(bytes); }
};

/// The pictures of one request. It makes them from the input, and afterwards checks what became of them.
class Scene {
 public:
  explicit Scene(Input& input);

  /// Views that are mostly of one of the likely formats (of any, if none is named), and mostly like those made before.
  ImageView& Source(Formats likely = {});
  ImageView& Target(Formats likely = {}, Reach reach = Reach::Region);
  /// For an operation that works in place: the source itself, always or now and then.
  ImageView& AlsoTarget(ImageView& source, Reach reach);
  ImageView& TargetOr(ImageView& source, Formats likely = {}, Reach reach = Reach::Region);
  /// Null now and then.
  ImageView* Optional(ImageView& view) { return input_.OneIn(3) ? nullptr : &view; }

  /// The size of raw requests, and rows for them, which now and then are null.
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  Rows SourceRows(uint32_t rowBytes) { return NewRows(rowBytes, height_, std::nullopt); }
  Rows TargetRows(uint32_t rowBytes) { return NewRows(rowBytes, height_, Reach::Image); }
  /// One run of bytes.
  uint8_t* SourceBlock(uint32_t bytes) { return NewRows(bytes, 1, std::nullopt).bytes; }
  uint8_t* TargetBlock(uint32_t bytes) { return NewRows(bytes, 1, Reach::Image).bytes; }

  ProcessingStyleEnum Style() { return input_.Enumerator(ProcessingStyleEnum::Generic); }
  uint32_t RawStyle() { return input_.Count(static_cast<int32_t>(ProcessingStyleEnum::FloatSimd)); }

  /// Fails the test if a source changed, a target changed beyond its reach, or anything changed on a refusal.
  void Check(Status status) const;

 private:
  struct Watched {
    Watched(const ImageDescriptor& descriptor, Storage storage, uint32_t seed) : now(descriptor, storage, seed) {}

    Picture now;
    std::optional<Picture> before;
  };

  struct Operand {
    std::list<Watched> pictures;  ///< The image, and the plane of an added alpha channel.
    std::optional<Image> unusable;
    ImageView view;
    std::optional<Reach> reach;  ///< Nothing for a source.
  };

  Operand& NewOperand(Formats likely);
  Rows NewRows(uint32_t rowBytes, uint32_t rows, std::optional<Reach> reach);
  ImageDescriptor NewDescriptor(Formats likely);
  Storage NewStorage();
  Picture& AddPicture(Operand& operand, const ImageDescriptor& descriptor);
  void ChangeChannels(Operand& operand, Image& image);
  ImageView NewView(Image& image);

  Input& input_;
  // What the operands of a request mostly have in common.
  uint32_t width_;
  uint32_t height_;
  uint32_t formatChoice_;
  std::optional<Rectangle> region_;
  WhichFieldEnum field_;
  std::list<Operand> operands_;
};

}  // namespace Ixo2::test
