// Decodes a PNG file into premultiplied 32-bit pixels with libpng.
// Called by the game's Bitmap when it loads an image resource; the caller owns the pixel buffer
// it passes in and keeps the result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PngDecoder {
 public:
  enum Status {
    DECODED,     // pixels filled
    UNREADABLE,  // missing, unreadable or not a valid PNG
    NO_ALPHA,    // the image declares no alpha channel, or alpha alone (no colour)
  };

  // Transparent columns and rows to add right of and below the picture.
  struct Margin {
    int columns = 0;
    int rows = 0;
  };
  // Decides the margin of a picture of width x height pixels, once its header is read.
  using MarginRule = std::function<Margin(int width, int height)>;

  struct Image {
    int width = 0;  // with the margin
    int height = 0;
    Margin margin;  // the part of width and height that is margin
    // width x height values, row 0 first; red in bits 0-7, green 8-15, blue 16-23, alpha 24-31,
    // colour premultiplied by alpha.
    std::vector<uint32_t> pixels;
  };

  // With a margin rule the image is the picture and its margin (its width and height include
  // the margin), decoded in place rather than copied into a larger picture afterwards.
  static Status decode(const std::string& path, Image& image, const MarginRule& margin = nullptr);
};
