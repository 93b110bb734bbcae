// PNG decoding with libpng straight into the game's pixel layout: PNG's red, green, blue and
// alpha bytes are already the game's byte order, so the rows are read in place and only
// premultiplied, with no intermediate picture (a full-screen picture decoded through a cairo
// surface cost two more buffers of its size and two more passes over it).
#include "PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "Assert.h"

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// c * a / 255, rounded, as cairo premultiplies: pictures decoded here and pictures painted with
// cairo agree to the bit.
inline uint32_t multiply(uint32_t colour, uint32_t alpha) {
  const uint32_t t = colour * alpha + 0x80;
  return ((t >> 8) + t) >> 8;
}

void premultiplyRow(png_structp, png_row_infop rowInfo, png_bytep data) {
  for (png_uint_32 x = 0; x < rowInfo->width; ++x) {
    png_bytep pixel = data + 4 * x;
    const uint32_t alpha = pixel[3];
    if (alpha == 0xFF) continue;
    pixel[0] = static_cast<png_byte>(multiply(pixel[0], alpha));
    pixel[1] = static_cast<png_byte>(multiply(pixel[1], alpha));
    pixel[2] = static_cast<png_byte>(multiply(pixel[2], alpha));
  }
}

// A damaged file is the caller's to report; libpng would print its own words on top.
void endRead(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports errors by long-jumping here; nothing in this frame needs a destructor run (the
// margin rule runs before any row is read, and a contract check in it ends the program).
PngDecoder::Status readRows(png_structp png, png_infop info, const PngDecoder::MarginRule& marginRule,
                            PngDecoder::Image& image, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return PngDecoder::UNREADABLE;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colourType = png_get_color_type(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // A picture without alpha would be drawn over with an opaque box around it.
  if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) return PngDecoder::NO_ALPHA;
  // The game's largest picture has 6272 x 392 pixels: a header far beyond that is a damaged
  // file, refused before its pixels would be allocated.
  const png_uint_32 largestSide = 1u << 14;
  const uint64_t mostPixels = uint64_t{1} << 23;
  if (width == 0 || height == 0 || width > largestSide || height > largestSide ||
      static_cast<uint64_t>(width) * height > mostPixels)
    return PngDecoder::UNREADABLE;

  // Every layout ends as 8-bit red, green, blue, alpha.
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_read_user_transform_fn(png, premultiplyRow);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return PngDecoder::UNREADABLE;

  const PngDecoder::Margin margin = marginRule ? marginRule(static_cast<int>(width), static_cast<int>(height)) : PngDecoder::Margin{};
  MYTL_ASSERT(margin.columns >= 0 && margin.rows >= 0 && margin.columns <= static_cast<int>(largestSide) &&
                  margin.rows <= static_cast<int>(largestSide),
              "PngDecoder");
  image.margin = margin;
  image.width = static_cast<int>(width) + margin.columns;
  image.height = static_cast<int>(height) + margin.rows;
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return PngDecoder::DECODED;
}

}  // namespace

PngDecoder::Status PngDecoder::decode(const std::string& path, Image& image, const MarginRule& margin) {
  const std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return UNREADABLE;
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0)
    return UNREADABLE;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, endRead, ignoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return UNREADABLE;
  }
  png_init_io(png, file.get());
  png_set_sig_bytes(png, sizeof signature);
  std::vector<png_bytep> rows;
  Image decoded;
  const Status status = readRows(png, info, margin, decoded, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (status == DECODED) image = std::move(decoded);
  return status;
}
