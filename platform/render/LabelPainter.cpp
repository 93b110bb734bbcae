// Run-time label painting on a cairo surface over the picture's pixels.
#include "LabelPainter.h"

#include <cairo.h>

#include "LabelArt.h"
#include "Palette.h"
#include "Resources.h"
#include "TextFitLog.h"
#include "Translation.h"

namespace {

Palette::Look lookInUse() {
  const std::string folder = Resources::lookFolder();
  if (folder.find("colour-blind") != std::string::npos) return Palette::Look::COLOUR_BLIND;
  if (folder.find("high-contrast") != std::string::npos) return Palette::Look::HIGH_CONTRAST;
  return Palette::Look::GLOSSY;
}

// The game's 0xAABBGGRR and cairo's native 0xAARRGGBB differ by red and blue.
static_assert(static_cast<int>(LabelArt::Kind::COMPACT_BAR_PRESSED) == LabelPainter::COMPACT_BAR_PRESSED, "LabelPainter::Kind follows LabelArt::Kind");

uint32_t swapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

// Swaps red and blue in every pixel, turning the game's byte order into cairo's and back.
void swapRedBlueInPlace(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) pixels[i] = swapRedBlue(pixels[i]);
}

}  // namespace

void LabelPainter::paint(uint32_t* pixels, int width, int height, int scale, Kind kind, const std::string& words) {
  if (pixels == nullptr || width <= 0 || height <= 0 || scale <= 0 || words.empty()) return;
  // cairo paints on the caller's pixels themselves, in its byte order for the while: a copy of
  // a full-screen picture would cost as much as the painting of its words. An ARGB32 row is
  // always four bytes a pixel.
  const int stride = width * static_cast<int>(sizeof(uint32_t));
  if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != stride) return;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  swapRedBlueInPlace(pixels, count);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    swapRedBlueInPlace(pixels, count);
    return;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  Palette::use(lookInUse());
  const std::string language = Translation::catalogueLanguage();
  TextArt::setLanguage(language.c_str());
  const TextArt::Fitted fitted = LabelArt::paint(cr, static_cast<LabelArt::Kind>(kind), words.c_str());
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  swapRedBlueInPlace(pixels, count);

  if (TextFitLog::recording()) {
    TextFitLog::Entry entry;
    entry.text = words;
    entry.usedSize = fitted.pixelSize;
    entry.shrunk = fitted.shrunk;
    entry.wrapped = fitted.wrapped;
    entry.ellipsized = fitted.ellipsized;
    entry.unknownGlyphs = fitted.unknownGlyphs;
    TextFitLog::record(entry);
  }
}
