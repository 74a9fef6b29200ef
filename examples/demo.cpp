// An example host. It paints its own sources, converts them to video, keys, grades, overlays and wipes them, and writes
// every step as a PNG file into the folder named on the command line.

#include <ixo2/ixo2.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "png_file.h"
#include "scenery.h"

namespace {

using namespace Ixo2;
using namespace GradientGenerator2;

constexpr auto kBest = ProcessingStyleEnum::Best;
constexpr uint32_t kWidth = 480;
constexpr uint32_t kHeight = 270;

// Turns a status into an exception, which main catches; the steps that follow a failure are
// therefore skipped.
void Check(Status status, const std::string& step) {
  if (status != kOk) throw std::runtime_error(step + " failed with status " + std::to_string(status));
}

// Operations take views. Most of this program needs just one for each image: all of it.
struct Frame {
  explicit Frame(ColorSpaceEnum space, uint32_t width = kWidth, uint32_t height = kHeight)
      : image(Describe(space, width, height), 64) {}
  // Copies the image alone and lets the view's default initializer aim at the new image. A
  // defaulted copy would take over the view as well, and that would still refer to the image of
  // the other frame.
  Frame(const Frame& other) : image(other.image) {}

  // BGRA, a key, or 4:2:2 in the order Cb, Y0, Cr, Y1.
  static ImageDescriptor Describe(ColorSpaceEnum space, uint32_t width, uint32_t height) {
    ImageDescriptor descriptor(width, height, space, ScanStyleEnum::Progressive, FieldPackingEnum::Progressive,
                               OriginEnum::TopDown, 1.0f);
    // Only video frames need this; the other colour spaces keep the descriptor's default sampling.
    if (space == ColorSpaceEnum::YCbCr) descriptor.channelSampling = AggregateChannelSamplingEnum::Sampling422;
    return descriptor;
  }

  Image image;
  // Must stay below `image`, since members are built in order of declaration and the view is made
  // from the finished image.
  ImageView view{&image};
};

// The target takes the size of the source, so this also works for the small inset picture.
Frame Convert(Frame source, ColorSpaceEnum space) {
  Frame target(space, source.view.GetWidth(), source.view.GetHeight());
  Check(ColorSpaceConverter().Do(source.view, target.view, kBest), "Conversion");
  return target;
}

// Painters produce RGB colours, so the picture is painted as BGRA and converted to video
// afterwards. A painter measures in picture heights, so the same one can fill any size.
Frame Film(scenery::Color (*painter)(double, double), uint32_t width = kWidth, uint32_t height = kHeight) {
  Frame painting(ColorSpaceEnum::Rgb, width, height);
  scenery::Paint(painting.view, painter);
  return Convert(painting, ColorSpaceEnum::YCbCr);
}

Frame ReplaceGreenScreen(Frame foreground, Frame background) {
  constexpr double kGreen = 233;  // Degrees in the CbCr plane.
  ChromaKeyerYUV keyer;
  keyer.SetHueAngle(kGreen);
  // Spill is suppressed around the same hue that is keyed out, so the two angles should change
  // together.
  keyer.SetSpillSuppressionAngle(kGreen);
  keyer.SetAcceptanceAngle(120);
  keyer.SetKeyGain(2.5);
  keyer.SetInvertKeyAfterPostProcessing(true);
  // The result has the default 480 by 270 pixels, as do the two frames that main passes in.
  Frame keyed(ColorSpaceEnum::YCbCr);
  Check(keyer.Do(foreground.view, &background.view, keyed.view, nullptr, kBest), "Keying");
  return keyed;
}

Frame GradeAsEvening(Frame source) {
  // Starts from zero, so the adjustments not named below stay 0; the size is filled in after that.
  BaseCC2::tagBASECOLORCORRINFO grade = {};
  grade.dwSize = sizeof grade;
  grade.nContrast = 15;
  grade.nLumaGamma = -90;
  grade.nRedGamma = 25;
  grade.nBlueWhite = -50;
  Frame graded(ColorSpaceEnum::YCbCr);
  Check(BaseCC2::BaseColorCorrection().Do(source.view, graded.view, grade, kBest), "Grading");
  return graded;
}

Frame PictureInPicture(Frame inset, Frame background) {
  // Sized like the background and not like the inset, which may be smaller.
  Frame result(ColorSpaceEnum::YCbCr);
  Check(MixupPosition2::Mixup().Do(inset.view, background.view, result.view, kBest), "Overlay");
  return result;
}

// Hands back the status unchecked, because the two callers judge it differently: Wipe takes any
// failure as an error, while PatternSheet expects unknown codes.
Status DrawPattern(const ImageView& view, uint32_t code) {
  // Size, pitch and first pixel all come from the view, so the pattern can also go into a region
  // of a larger image. For a tile of 60 by 44 pixels the aspect is about 1.36, while the pitch
  // remains that of the whole sheet.
  WGrGradientData request{.width = view.GetWidth(),
                          .height = view.GetHeight(),
                          .pitch = view.GetPitch(0),
                          .bitsPerSample = 8,
                          .maxValue = 255,
                          .pixels = view.GetMemoryPointer(0),
                          .aspect = static_cast<float>(view.GetWidth()) / static_cast<float>(view.GetHeight()),
                          .sizeFraction = 0.2f};
  return WGrGenerateGradient(&request, code);
}

Frame Wipe(Frame from, Frame to) {
  constexpr uint32_t kFivePointedStar = 128;
  constexpr uint32_t kGold = 0xFFFFC828;
  // The pattern is a key image that tells the compositor, pixel by pixel, how the wipe proceeds;
  // the result is video like its two sources.
  Frame pattern(ColorSpaceEnum::Key), result(ColorSpaceEnum::YCbCr);
  Check(DrawPattern(pattern.view, kFivePointedStar), "Drawing the pattern");
  Check(IxoCompositor().CompositeTwoSrcAndAlphaGradientWithBorder(from.view, to.view, pattern.view, result.view, 0.76,
                                                                  8, 3, 2, kGold, kBest),
        "Wipe");
  return result;
}

// All 129 patterns, by rising code. The regions of views make the tiles.
Frame PatternSheet() {
  // The 15 by 9 grid has 135 places, so 129 patterns leave the last 6 empty. The sheet measures
  // 960 by 432 pixels.
  constexpr int32_t kColumns = 15, kRows = 9, kTileWidth = 64, kTileHeight = 48, kGap = 4;
  Frame sheet(ColorSpaceEnum::Key, kColumns * kTileWidth, kRows * kTileHeight);
  // Fills the whole sheet first, so the gaps and the empty places stay at 255 when the tiles are
  // drawn over it.
  Check(IxoCompositor().Fill(sheet.view, 255, IxoCompositor::kAllBits, kBest), "Fill");
  int32_t tile = 0;
  for (uint32_t code = 0; code < kRandomWipe; ++code) {
    // Tile 17, for example, lies in column 2 of row 1, so it starts at x = 128, y = 48. Taking the
    // gap off the size leaves 4 pixels free at the right and the bottom.
    const Rectangle place(tile % kColumns * kTileWidth, tile / kColumns * kTileHeight, kTileWidth - kGap,
                          kTileHeight - kGap);
    // The codes have holes. An unknown one does not advance `tile`, so the next pattern takes its
    // place and the sheet has no blanks in between.
    if (DrawPattern({&sheet.image, place, WhichFieldEnum::Frame}, code) != kUnknownCode) ++tile;
  }
  return sheet;
}

void Save(Frame frame, const std::filesystem::path& path) {
  // The PNG writer cannot read 4:2:2 video, so such a frame is converted and saved by a second
  // call. That call gets an RGB frame and goes on below, so the recursion ends there; key images
  // skip this step.
  if (frame.image.GetColorSpace() == ColorSpaceEnum::YCbCr) return Save(Convert(frame, ColorSpaceEnum::Rgb), path);
  if (!png::Write(path.string(), frame.view)) throw std::runtime_error("Cannot write " + path.string());
  std::cout << "Wrote " << path.string() << '\n';
}

}  // namespace

// The try block spans the whole function, so failures of the file system, of an operation or of a
// write all end in one message and exit code 1. Files written before the failure remain.
int main(int argc, char** argv) try {
  const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  // Does nothing when the folder is already there, as with the default ".".
  std::filesystem::create_directories(folder);

  // The steps build on each other: the keyed picture needs both paintings, and the graded one
  // needs the keyed one. The hills serve again as background of the overlay and as second picture
  // of the wipe.
  const Frame hills = Film(scenery::Hills);
  const Frame balloon = Film(scenery::BalloonOnGreen);
  const Frame keyed = ReplaceGreenScreen(balloon, hills);
  const Frame graded = GradeAsEvening(keyed);

  Save(hills, folder / "background.png");
  Save(balloon, folder / "foreground.png");
  Save(keyed, folder / "keyed.png");
  Save(graded, folder / "graded.png");
  // The inset measures 40 percent of the frame in both directions, so it has the same shape.
  Save(PictureInPicture(Film(scenery::ColorBars, 192, 108), hills), folder / "overlay.png");
  Save(Wipe(graded, hills), folder / "wipe.png");
  Save(PatternSheet(), folder / "patterns.png");
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
