// An example host: it builds an image, and writes and reads it as a raw file.

#include <ixo2/ixo2.h>

#include <filesystem>
#include <iostream>

#include "png_file.h"

int main(int argc, char** argv) {
  using namespace Ixo2;
  const std::string folder = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(folder);

  const ImageDescriptor descriptor(256, 256, ColorSpaceEnum::Rgb, ScanStyleEnum::Progressive,
                                   FieldPackingEnum::Progressive, OriginEnum::TopDown, 1.0f);
  Image drawn(descriptor, 64), loaded(descriptor, 64);
  ImageView drawnView(&drawn), loadedView(&loaded);
  for (uint32_t y = 0; y < 256; ++y) {
    auto* row = static_cast<uint32_t*>(drawn.GetMemoryPointer(0)) + y * drawn.GetPitch(0) / 4;
    for (uint32_t x = 0; x < 256; ++x) row[x] = 0xFF000080 | x << 16 | y << 8;
  }

  const std::string raw = folder + "/ramp.raw";
  FileIO files;
  if (!files.WriteRaw(raw.c_str(), 256, 256, 4, drawnView) || !files.ReadRaw(raw.c_str(), 256, 256, 4, loadedView) ||
      !png::Write(folder + "/ramp.png", loadedView)) {
    std::cerr << "Cannot write to " << folder << '\n';
    return 1;
  }
  std::cout << "Wrote " << raw << " and " << folder << "/ramp.png\n";
}
