/*
 * Writes a bitmap header to the trace as text, one field per line and in a fixed order, at the
 * level the caller gives. It changes nothing and returns nothing, so it can be called at any point
 * of the processing.
 */
#include "colorcorrect/engine.h"
#include "runtime/trace.h"

namespace Ixo2::colorcorrect {

void DumpBitmapHeader(uint32_t level, const char* title, const Header& header) {
  // The title goes through %s, so percent signs in it are printed as they are. No line break is
  // added, so the title has to bring its own.
  if (title) TraceA(level, "%s", title);
  TraceA(level, "biSize             = %d\n", header.biSize);
  TraceA(level, "biWidth            = %d\n", header.biWidth);
  TraceA(level, "biHeight           = %d\n", header.biHeight);
  TraceA(level, "biPlanes           = %d\n", header.biPlanes);
  TraceA(level, "biBitCount         = %d\n", header.biBitCount);
  TraceA(level, "biCompression      = 0x%x\n", header.biCompression);
  TraceA(level, "biSizeImage        = %d\n", header.biSizeImage);
  TraceA(level, "dwExtDataOffset    = %d\n", header.dwExtDataOffset);
  TraceA(level, "dwImageFlag        = %d (0=still 8=black transp.)\n", header.dwImageFlag);
  TraceA(level, "dwAlphaFlag        = %d (0=straigt 1=opaque 2=premul)\n", header.dwAlphaFlag);
  TraceA(level, "dwFormatFlag       = %d (0=interl. 1=2field, 16=oddeven 32=oddevencrono)\n", header.dwFormatFlag);
  TraceA(level, "dwNDQLevel         = %d\n", header.dwNDQLevel);
  TraceA(level, "dwPixelX           = %d\n", header.dwPixelX);
  TraceA(level, "dwPixelY           = %d\n", header.dwPixelY);
  TraceA(level, "dwInterlacedFlag   = %d (0=interl 1=noninterl)\n", header.dwInterlacedFlag);
  TraceA(level, "dwAlignment        = %d\n", header.dwAlignment);
  TraceA(level, "dwUser1            = %d\n", header.dwUser1);
  TraceA(level, "dwUser2            = %d\n", header.dwUser2);
  TraceA(level, "dwYUVBitsPerSample = %d\n", header.dwYUVBitsPerSample);
  TraceA(level, "dwYUVHSubSampling  = %d\n", header.dwYUVHSubSampling);
  TraceA(level, "dwYUVVSubSampling  = %d\n", header.dwYUVVSubSampling);
  // Gives the reader the value to compare with biCompression above, in hexadecimal like that
  // field. ProcessPlanar accepts only headers where the two are equal.
  TraceA(level, "Compression RGB=0 BI_YUV=%x\n", BI_YUV);
}

}  // namespace Ixo2::colorcorrect
