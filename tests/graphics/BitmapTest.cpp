// Bitmap and MonoBitmap: loading image files into power-of-two buffers, pixel packing, the
// reductions and fades of the ball generation, and the contract checks.
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include "Bitmap.h"
#include "MonoBitmap.h"
#include "PngDecoder.h"
#include "PowerOfTwo.h"
#include "Resources.h"
#include "TestImageFiles.h"

namespace {

unsigned alphaOf(uint32_t p) { return p >> 24; }
unsigned redOf(uint32_t p) { return p & 0xFF; }

class BitmapLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::setDirectory(files.folder()); }
  TestImageFiles files;
};

TEST(PowerOfTwoTest, RoundsUpAndKeepsPowers) {
  const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {10, 16}, {24, 32}, {64, 64}, {203, 256}, {480, 512}};
  for (const auto& c : cases) EXPECT_EQ(nextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST_F(BitmapLoadTest, BufferIsPowerOfTwoWithTenRowStripException) {
  struct Case {
    int w, h, bufferW, bufferH;
  };
  const Case cases[] = {{64, 64, 64, 64}, {224, 24, 256, 32}, {203, 10, 256, 32}, {40, 10, 64, 16}, {320, 480, 512, 512}};
  for (const Case& c : cases) {
    const std::string name = "Img" + std::to_string(c.w) + "_" + std::to_string(c.h) + ".png";
    files.writeRgba(name, c.w, c.h, [](int, int) { return 0xFF204060u; });
    int w = -1;
    int h = -1;
    Bitmap bitmap(name.c_str(), &w, &h, 1.0f);
    EXPECT_EQ(bitmap.w, c.bufferW) << name;
    EXPECT_EQ(bitmap.h, c.bufferH) << name;
    EXPECT_EQ(w, c.w) << name;
    EXPECT_EQ(h, c.h) << name;
    // The image sits top-left; everything right of and below it is transparent.
    EXPECT_EQ(bitmap.getPixel(c.w - 1, c.h - 1), 0xFF604020u) << name;
    if (c.bufferW > c.w) {
      EXPECT_EQ(bitmap.getPixel(c.w, 0), 0u) << name;
    }
    if (c.bufferH > c.h) {
      EXPECT_EQ(bitmap.getPixel(0, c.h), 0u) << name;
    }
  }
}

TEST_F(BitmapLoadTest, ImageToUploadIsThePictureWithATransparentColumnAndRowWithinItsBuffer) {
  struct Case {
    int w, h, uploadW, uploadH;
  };
  // A picture that fills its power-of-two buffer gets no margin on that side.
  const Case cases[] = {{64, 64, 64, 64}, {203, 10, 204, 11}, {40, 10, 41, 11}, {320, 480, 321, 481}, {7, 16, 8, 16}};
  for (const bool prefetched : {false, true}) {
    for (const Case& c : cases) {
      const std::string name = "Up" + std::to_string(c.w) + "_" + std::to_string(c.h) + ".png";
      files.writeRgba(name, c.w, c.h, [](int x, int y) { return 0xFF000000u | (static_cast<unsigned>(x * 3 + y) & 0xFFu); });
      // The prefetch decodes with the same margin; a picture it has not begun is decoded in
      // place. Either way the image is the same.
      const char* names[] = {name.c_str()};
      if (prefetched) Bitmap::prefetch(names, 1, 1);
      const Bitmap::Image image = Bitmap::loadImage(name.c_str(), 1.0f, 1);
      if (prefetched) Bitmap::endPrefetch();
      const std::string what = name + (prefetched ? " prefetched" : "");
      ASSERT_EQ(image.pixelWidth, c.uploadW) << what;
      ASSERT_EQ(image.pixelHeight, c.uploadH) << what;
      ASSERT_EQ(image.pixels.size(), static_cast<size_t>(c.uploadW) * static_cast<size_t>(c.uploadH)) << what;
      EXPECT_EQ(image.imageWidth, c.w) << what;
      EXPECT_EQ(image.imageHeight, c.h) << what;
      for (int y = 0; y < c.uploadH; ++y) {
        for (int x = 0; x < c.uploadW; ++x) {
          const uint32_t expected = x < c.w && y < c.h ? 0xFF000000u | (static_cast<unsigned>(x * 3 + y) & 0xFFu) << 16 : 0u;
          ASSERT_EQ(image.pixels[static_cast<size_t>(y) * c.uploadW + x], expected) << what << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(BitmapLoadTest, PixelsArePremultipliedInRedGreenBlueAlphaByteOrder) {
  // Straight (255, 128, 0) at alpha 128, next to an opaque pixel.
  files.writeRgba("Two_2x1.png", 2, 1, [](int x, int) { return x == 0 ? 0x80FF8000u : 0xFF0010FFu; });
  Bitmap bitmap("Two_2x1.png", nullptr, nullptr, 1.0f);
  const uint32_t half = bitmap.getPixel(0, 0);
  EXPECT_EQ(redOf(half), 128u);
  EXPECT_EQ((half >> 8) & 0xFF, 64u);
  EXPECT_EQ((half >> 16) & 0xFF, 0u);
  EXPECT_EQ(alphaOf(half), 128u);
  const uint32_t opaque = bitmap.getPixel(1, 0);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&bitmap.pixels[1]);
  EXPECT_EQ(opaque, 0xFFFF1000u);
  EXPECT_EQ(bytes[0], 0x00);  // red
  EXPECT_EQ(bytes[1], 0x10);  // green
  EXPECT_EQ(bytes[2], 0xFF);  // blue
  EXPECT_EQ(bytes[3], 0xFF);  // alpha
}

// cairo's loader, the reference for every picture the game draws: its pixels in the game's
// byte order.
std::vector<uint32_t> decodedByCairo(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  std::vector<uint32_t> pixels;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface));
      for (int x = 0; x < width; ++x) pixels.push_back((row[x] & 0xFF00FF00u) | (row[x] >> 16 & 0xFFu) | (row[x] & 0xFFu) << 16);
    }
  }
  cairo_surface_destroy(surface);
  return pixels;
}

TEST_F(BitmapLoadTest, DecodingAgreesWithCairoToTheBitInEveryLayoutWithAlpha) {
  // Every alpha from 0 to 255 over colours that round differently when premultiplied.
  const auto everyAlpha = [](int x, int y) {
    const unsigned alpha = static_cast<unsigned>(y * 16 + x) & 0xFF;
    return alpha << 24 | (0xFFu - alpha) << 16 | (alpha * 7 & 0xFF) << 8 | 0x81u;
  };
  // A palette holds few colours: sixteen alphas of four colours.
  const auto fewColours = [](int x, int y) { return static_cast<unsigned>(x * 17) << 24 | (y % 4 == 0 ? 0xFF8040u : 0x10C0F7u + static_cast<unsigned>(y % 4)); };
  struct Case {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced;
  };
  const Case cases[] = {
      {"rgba8.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},  {"rgba16.png", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
      {"rgba8i.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},  {"grey8.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
      {"grey16i.png", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true}, {"palette.png", PNG_COLOR_TYPE_PALETTE, 8, false},
  };
  for (const Case& c : cases) {
    files.writePng(c.name, 16, 16, c.colourType, c.bitDepth, c.interlaced, c.colourType == PNG_COLOR_TYPE_PALETTE ? fewColours : everyAlpha);
    const std::string path = files.folder() + "/" + c.name;
    PngDecoder::Image image;
    ASSERT_EQ(PngDecoder::decode(path, image), PngDecoder::DECODED) << c.name;
    EXPECT_EQ(image.width, 16) << c.name;
    EXPECT_EQ(image.height, 16) << c.name;
    EXPECT_EQ(image.pixels, decodedByCairo(path)) << c.name;
  }
}

TEST_F(BitmapLoadTest, DecoderRefusesDamagedFilesWithoutCrashing) {
  // Whole pictures far wider or larger than any of the game's, a header that claims a gigapixel,
  // and a file cut off after its first row.
  const auto grey = [](int, int) { return 0x80808080u; };
  files.writePng("wide.png", 20000, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, grey);
  files.writePng("large.png", 2897, 2897, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, grey);
  files.writePngHeader("huge.png", 16000, 16000);
  files.writePngHeader("cut.png", 64, 64);
  for (const char* name : {"wide.png", "large.png", "huge.png", "cut.png"}) {
    PngDecoder::Image image;
    EXPECT_EQ(PngDecoder::decode(files.folder() + "/" + name, image), PngDecoder::UNREADABLE) << name;
    EXPECT_TRUE(image.pixels.empty()) << name;
  }
}

TEST_F(BitmapLoadTest, AlphaScaleTruncatesEveryAlphaAndKeepsColour) {
  files.writeRgba("Solid_4x4.png", 3, 3, [](int, int) { return 0xFF336699u; });
  Bitmap scaled("Solid_4x4.png", nullptr, nullptr, 0.5f);
  EXPECT_EQ(alphaOf(scaled.getPixel(1, 1)), 127u);
  EXPECT_EQ(scaled.getPixel(1, 1) & 0xFFFFFF, 0x996633u);
  // Outside the image (the transparent remainder) alpha stays 0.
  EXPECT_EQ(scaled.getPixel(3, 3), 0u);
}

TEST_F(BitmapLoadTest, MissingResourceStopsWithItsName) {
  EXPECT_DEATH(Bitmap("Nowhere_64x64.png", nullptr, nullptr, 1.0f), "Nowhere_64x64.png(.|\n)*image");
}

TEST_F(BitmapLoadTest, DamagedFileStopsLikeAMissingOne) {
  files.writeBytes("Broken_8x8.png", std::string("\x89PNG\r\n\x1a\n garbage that is no image", 33));
  EXPECT_DEATH(Bitmap("Broken_8x8.png", nullptr, nullptr, 1.0f), "Broken_8x8.png(.|\n)*image");
}

TEST_F(BitmapLoadTest, ImageWithoutAlphaStopsWithItsName) {
  files.writeRgb("Opaque_8x8.png", 8, 8);
  EXPECT_DEATH(Bitmap("Opaque_8x8.png", nullptr, nullptr, 1.0f),
               "Opaque_8x8.png(.|\n)*hasAlpha && CGImageGetColorSpace\\(image\\)");
}

TEST(BitmapTest, NewBitmapIsTransparentBlack) {
  Bitmap bitmap(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(bitmap.getPixel(x, y), 0u);
}

TEST(BitmapTest, ChannelFormTakesBlueGreenRedAlpha) {
  Bitmap bitmap(2, 2);
  bitmap.putPixel(1, 1, 0, 0, 255, 128);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&bitmap.pixels[3]);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 128);
}

TEST(BitmapTest, ScaleDownAveragesEachChannelOfTheBlock) {
  Bitmap bitmap(64, 64);
  bitmap.putPixel(0, 0, 0, 0, 200, 255);
  bitmap.putPixel(1, 0, 0, 0, 100, 255);
  // (0, 1) and (1, 1) stay transparent: alphas 255, 255, 0, 0.
  bitmap.putPixel(62, 62, 9, 9, 9, 9);
  std::unique_ptr<Bitmap> small(bitmap.scaleDownAccurately(2));
  EXPECT_EQ(small->w, 32);
  EXPECT_EQ(small->h, 32);
  EXPECT_EQ(alphaOf(small->getPixel(0, 0)), 127u);
  EXPECT_EQ(redOf(small->getPixel(0, 0)), 75u);
  EXPECT_EQ(small->getPixel(31, 31), 0x02020202u);
}

TEST(BitmapTest, MakeMoreTransparentDividesAlphaOnly) {
  Bitmap bitmap(2, 1);
  bitmap.putPixel(0, 0, 10, 20, 30, 255);
  bitmap.putPixel(1, 0, 10, 20, 30, 1);
  bitmap.makeMoreTransparent(1.5);
  EXPECT_EQ(alphaOf(bitmap.getPixel(0, 0)), 170u);
  EXPECT_EQ(alphaOf(bitmap.getPixel(1, 0)), 0u);
  EXPECT_EQ(bitmap.getPixel(0, 0) & 0xFFFFFF, 0x0A141Eu);
  Bitmap other(1, 1);
  other.putPixel(0, 0, 0, 0, 0, 255);
  other.makeMoreTransparent(1.65);
  EXPECT_EQ(alphaOf(other.getPixel(0, 0)), 154u);
}

TEST(BitmapTest, CloneIsADeepCopy) {
  Bitmap bitmap(4, 2);
  bitmap.putPixel(3, 1, 0x12345678u);
  std::unique_ptr<Bitmap> copy(bitmap.clone());
  bitmap.putPixel(3, 1, 0u);
  EXPECT_EQ(copy->w, 4);
  EXPECT_EQ(copy->h, 2);
  EXPECT_EQ(copy->getPixel(3, 1), 0x12345678u);
}

TEST(BitmapDeathTest, CoordinateChecksNameTheBrokenCondition) {
  Bitmap bitmap(4, 4);
  EXPECT_DEATH(bitmap.getPixel(-1, 0), "x>=0");
  EXPECT_DEATH(bitmap.getPixel(0, -1), "y>=0");
  EXPECT_DEATH(bitmap.putPixel(4, 0, 0u), "x<w");
  EXPECT_DEATH(bitmap.putPixel(0, 4, 1, 2, 3, 4), "y<h");
  MonoBitmap mono(2, 2);
  EXPECT_DEATH(mono.getPixel(2, 0), "x<w");
  EXPECT_DEATH(mono.getPixel(0, -3), "y>=0");
}

TEST(BitmapDeathTest, ScaleDownPreconditions) {
  Bitmap odd(6, 6);
  EXPECT_DEATH(odd.scaleDownAccurately(4), "!\\(w%scale\\)");
  Bitmap tall(4, 6);
  EXPECT_DEATH(tall.scaleDownAccurately(4), "!\\(h%scale\\)");
  Bitmap wide(8, 4);
  EXPECT_DEATH(wide.scaleDownAccurately(4), "w==h");
}

}  // namespace
