// Test image files written with cairo and libpng into a temporary folder.
#include "TestImageFiles.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

TestImageFiles::TestImageFiles() : files("pellix-graphics"), path(files.str()) {}

TestImageFiles::~TestImageFiles() = default;

void TestImageFiles::writeRgba(const std::string& name, int w, int h,
                               const std::function<unsigned(int, int)>& paint) const {
  // libpng keeps the alpha channel even of a fully opaque picture (cairo would drop it).
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned c = paint(x, y);
      uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      out[0] = static_cast<uint8_t>(c >> 16);
      out[1] = static_cast<uint8_t>(c >> 8);
      out[2] = static_cast<uint8_t>(c);
      out[3] = static_cast<uint8_t>(c >> 24);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_image_write_to_file(&image, (path + "/" + name).c_str(), 0, rgba.data(), 0, nullptr);
}

void TestImageFiles::writePng(const std::string& name, int w, int h, int colourType, int bitDepth, bool interlaced,
                              const std::function<unsigned(int, int)>& paint) const {
  FILE* file = std::fopen((path + "/" + name).c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), bitDepth, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<unsigned> colours;  // the palette, as 0xAARRGGBB
  const int bytesPerSample = bitDepth / 8;
  const int channels = colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
  std::vector<std::vector<png_byte>> rows(static_cast<size_t>(h), std::vector<png_byte>(static_cast<size_t>(w * channels * bytesPerSample)));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned c = paint(x, y);
      png_byte* out = &rows[static_cast<size_t>(y)][static_cast<size_t>(x * channels * bytesPerSample)];
      if (colourType == PNG_COLOR_TYPE_PALETTE) {
        size_t index = 0;
        while (index < colours.size() && colours[index] != c) ++index;
        if (index == colours.size()) colours.push_back(c);
        ASSERT_LT(index, 256u);
        out[0] = static_cast<png_byte>(index);
        continue;
      }
      const unsigned samples[4] = {c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, c >> 24};
      const int picked[4] = {0, channels == 4 ? 1 : 3, 2, 3};
      for (int channel = 0; channel < channels; ++channel) {
        // Sixteen-bit samples repeat the byte, so that every bit is one the 8-bit value decides.
        const unsigned sample = samples[picked[channel]];
        for (int b = 0; b < bytesPerSample; ++b) out[channel * bytesPerSample + b] = static_cast<png_byte>(sample);
      }
    }
  }
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    for (const unsigned c : colours) {
      palette.push_back(png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
      alphas.push_back(static_cast<png_byte>(c >> 24));
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  std::vector<png_bytep> rowPointers;
  for (std::vector<png_byte>& row : rows) rowPointers.push_back(row.data());
  png_set_rows(png, info, rowPointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void TestImageFiles::writePngHeader(const std::string& name, int w, int h) const {
  FILE* file = std::fopen((path + "/" + name).c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row, so that the file reaches its pixel data and a reader gets past the header.
  const std::vector<png_byte> row(static_cast<size_t>(w) * 4, 0x80);
  png_write_row(png, row.data());
  png_write_flush(png);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void TestImageFiles::writeRgb(const std::string& name, int w, int h) const {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.2, 0.5, 0.8);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, (path + "/" + name).c_str());
  cairo_surface_destroy(surface);
}

void TestImageFiles::writeBytes(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path + "/" + name, std::ios::binary);
  out << bytes;
}

void TestImageFiles::copyFrom(const std::string& source) const {
  for (const auto& entry : std::filesystem::directory_iterator(source)) {
    if (entry.is_regular_file()) {
      std::filesystem::copy_file(entry.path(), path + "/" + entry.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}
