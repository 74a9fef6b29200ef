/*
 * Exercises the code that makes data rather than filtering it: wipe gradients, masks, the test
 * card, raw files and arithmetic on vectors. Wipes and masks are described by records that one
 * template fills in, at times with values that contradict each other. The file request shares one
 * temporary file across calls, so what it reads depends on what earlier requests wrote. The vector
 * request allocates its own arrays and holds them until it returns.
 */
#include <algorithm>
#include <list>
#include <vector>

#include "hostile/requests.h"
#include "ixo2/gradient_generator.h"
#include "ixo2/operations_3d.h"
#include "ixo2/raw_file.h"
#include "ixo2/test_card.h"
#include "ixo2/transform_3d.h"
#include "support/temporary_file.h"

namespace Ixo2::test {
namespace {

using namespace formats;
using namespace GradientGenerator2;

// A template, because the gradient and mask records have these fields in common; each caller then
// fills in the fields of its own type.
template <class Record>
Record NewRecord(Input& input, Scene& scene) {
  Record record;
  // A size smaller than the record really has. Otherwise the size it was constructed with stays.
  if (input.OneIn(32)) record.size = input.Below(sizeof record);
  record.width = scene.width();
  record.height = scene.height();
  record.bitsPerSample = input.OneIn(16) ? input.Count(32) : input.OneOf({8u, 16u});
  record.significantBits = input.OneIn(4) ? input.Count(16) : 0;
  // Drawn apart from the depth, so an 8-bit record can come with a maximum of up to 65535.
  record.maxValue = input.Count(input.Flag() ? 255 : 65535);
  // Two bytes a sample for a depth of exactly 16, and one byte for any other depth, including the
  // odd ones.
  const Rows rows = scene.TargetRows(record.width * (record.bitsPerSample == 16 ? 2 : 1));
  record.pixels = rows.bytes;
  // One time in 32 the pitch is a byte short of the width, for instance 15 for a width of 16.
  record.pitch = input.OneIn(32) ? static_cast<int32_t>(record.width) - 1 : rows.pitch;
  record.aspect = input.Float(0, 4);
  return record;
}

// Codes come in runs of up to 64 from 1, 101, 201 and so on.
uint32_t NewWipeCode(Input& input) { return 100 * input.Below(input.OneIn(8) ? 6 : 4) + input.Count(75); }

Status DrawWipe(Input& input, Scene& scene) {
  auto record = NewRecord<WGrGradientData>(input, scene);
  record.sizeFraction = input.Float();
  record.flags = input.OneIn(8) ? input.Word() : 0;
  return WGrGenerateGradient(input.OneIn(64) ? nullptr : &record, NewWipeCode(input));
}

Status DrawMask(Input& input, Scene& scene) {
  auto record = NewRecord<WGrMaskData>(input, scene);
  // From 0 to 31, which is every combination of five flag bits.
  record.flags = input.Count(31);
  // The two ends are drawn independently, so they can be reversed or negative.
  for (float* x : {&record.x0, &record.x1}) *x = input.Float(-20, 82);
  for (float* y : {&record.y0, &record.y1}) *y = input.Float(-8, 26);
  for (float* softness : {&record.softness, &record.softness2}) *softness = input.Float();
  return WGrGenerateMask(input.OneIn(64) ? nullptr : &record, input.Count(kEllipseMask));
}

// The input goes unused, but the signature has to match the request table.
Status DrawTestCard(Input&, Scene& scene) { return GenerateCrCbGradient(scene.Target({Yuv4444, Uyvy, Yuv4224})); }

Status UseFile(Input& input, Scene& scene) {
  // Static, so that a read can find what an earlier write left behind.
  static const TemporaryFile file;
  const char* path = input.OneIn(16) ? nullptr : file.path();
  const uint32_t width = input.Count(80), height = input.Count(20), pixelBytes = input.Count(4);
  const Rows rows = scene.TargetRows(4 * scene.width());
  // These functions take an unsigned pitch and a pointer to words, so a negative pitch or one that
  // is not a multiple of 4 becomes 0: 64 stays 64, while 66 and -64 give 0.
  const auto pitch = static_cast<uint32_t>(std::max(rows.pitch, 0) % 4 == 0 ? std::max(rows.pitch, 0) : 0);
  switch (input.Below(5)) {
    case 0: FileIO().WriteRaw(path, width, height, pixelBytes, scene.Source({Bgra})); break;
    // Declares the whole image as writable, not just the part that the view covers.
    case 1: FileIO().ReadRaw(path, width, height, pixelBytes, scene.Target({Bgra}, Reach::Image)); break;
    case 2:
      ImageImport().FileWriteRaw(path, width, height, pixelBytes, rows.words(), scene.width(), scene.height(), pitch);
      break;
    case 3:
      ImageImport().FileReadRaw(path, width, height, pixelBytes, rows.words(), scene.width(), scene.height(), pitch);
      break;
    default: writeGradientPatternToTGAfile(path, NewWipeCode(input), scene.width(), scene.height(), pixelBytes);
  }
  return kOk;  // A file that ends early is read as far as it goes, and yet gives false.
}

Status ComputeVectors(Input& input, Scene& scene) {
  const uint32_t count = scene.width() / 4;
  // A list never moves its elements, so the blocks stay in place while later ones are added.
  std::list<GuardedMemory> blocks;
  const auto floats = [&](uint32_t size) -> float* {
    if (input.OneIn(32)) return nullptr;
    auto* values = reinterpret_cast<float*>(blocks.emplace_back(size * sizeof(float)).data());
    std::generate_n(values, size, [&] { return input.Float(-4, 4); });
    return values;
  };
  // The output can be the first input itself, and is then null whenever that one is.
  float *a = floats(3 * count), *b = floats(3 * count), *out = input.OneIn(4) ? a : floats(3 * count);
  float* scalars = floats(count);
  const float factor = input.Float();
  // Each use makes three new arrays, any of which can be null while the count stays the same.
  const auto arrays = [&] { return SoA_3D{floats(count), floats(count), floats(count), count}; };
  const ProcessingStyleEnum style = input.Flag() ? ProcessingStyleEnum::FloatSimd : scene.Style();
  Operations3D operations;
  // Draws of 16 to 19 have no case and go on to the matrix transform, which gives it four chances
  // in twenty.
  switch (input.Below(20)) {
    case 0: return operations.LengthOfVectors(a, scalars, count, style);
    case 1: return operations.NormalizeVectors(a, count, style);
    case 2: return operations.NormalizeVectors(a, out, count, style);
    case 3: return operations.NormalizeVectors(arrays(), style);
    case 4: return operations.NormalizeVectors(arrays(), arrays(), style);
    case 5: return operations.NormalizeVectors_SoAoS(a, out, count, style);
    case 6: return operations.ScaleVectors(factor, a, count, style);
    case 7: return operations.DotProduct(a, b, scalars, count, style);
    case 8: return operations.CrossProduct(a, b, out, count, style);
    // The constant is a single vector of three floats, whatever the count.
    case 9: return operations.AddConstantVector(a, floats(3), out, count, style);
    case 10: return operations.SubtractConstantVector(a, floats(3), out, count, style);
    case 11: return operations.AddVectors(a, b, out, count, style);
    case 12: return operations.AddScaledVectors(scalars, a, scalars, b, out, count, style);
    case 13: return operations.AddScaledVectors(factor, a, scalars, b, out, count, style);
    case 14: return operations.AddScaledVectors(scalars, a, factor, b, out, count, style);
    case 15: return operations.AddScaledVectors(factor, a, factor, b, out, count, style);
    default: break;
  }
  // Either side can be 0, which leaves the matrix empty, and the shape need not be square; 5 by 5
  // is the largest.
  const uint32_t columns = input.Below(6), rows = input.Below(6);
  std::vector<double> matrix(columns * rows);
  for (double& entry : matrix) entry = input.Real(-2, 2);
  Transform3D transform;
  transform.SetMatrix(matrix.data(), columns, rows);
  return transform.Do(a, out, count, style);
}

constexpr Request kRequests[] = {
    {"draw a wipe", DrawWipe}, {"draw a wipe", DrawWipe},
    {"draw a mask", DrawMask}, {"draw the test card", DrawTestCard},
    {"use a file", UseFile},   {"compute vectors", ComputeVectors},
};

}  // namespace

std::span<const Request> GeneratorRequests() { return kRequests; }

}  // namespace Ixo2::test
