// Writes small image files for the graphics tests into a private temporary folder: PNGs with and
// without alpha, and damaged files. The folder is removed when the object goes away.
#pragma once

#include <functional>
#include <string>

#include "TempFolder.h"

class TestImageFiles {
 public:
  TestImageFiles();
  ~TestImageFiles();
  TestImageFiles(const TestImageFiles&) = delete;
  TestImageFiles& operator=(const TestImageFiles&) = delete;

  const std::string& folder() const { return path; }
  // An RGBA PNG of w x h whose pixel (x, y) gets the straight-alpha colour paint(x, y) returns
  // as 0xAARRGGBB.
  void writeRgba(const std::string& name, int w, int h, const std::function<unsigned(int, int)>& paint) const;
  // A PNG with alpha of w x h stored as `colourType` (PNG_COLOR_TYPE_RGB_ALPHA, _GRAY_ALPHA or
  // _PALETTE with a transparency chunk) at `bitDepth` (8, or 16 for the first two), interlaced or
  // not; paint(x, y) as for writeRgba (grey takes the red channel; a palette holds at most 256
  // colours).
  void writePng(const std::string& name, int w, int h, int colourType, int bitDepth, bool interlaced,
                const std::function<unsigned(int, int)>& paint) const;
  // The start of an RGBA PNG that claims w x h pixels: its header and its first row.
  void writePngHeader(const std::string& name, int w, int h) const;
  // An opaque PNG without alpha channel.
  void writeRgb(const std::string& name, int w, int h) const;
  void writeBytes(const std::string& name, const std::string& bytes) const;
  // Copies every file of `source` into this folder.
  void copyFrom(const std::string& source) const;

 private:
  TempFolder files;
  std::string path;  // files' path
};
