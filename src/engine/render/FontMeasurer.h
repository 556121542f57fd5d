#pragma once
#include <memory>

namespace engine::render {

// Measures labels with the game's real fonts where no window is open (headless runs and tests), so text is
// laid out and fitted exactly as the window draws it. It is the labels' measurer while it lives; without the
// fonts it logs why and labels keep the rough estimate.
class FontMeasurer {
  public:
    FontMeasurer();
    ~FontMeasurer();
    FontMeasurer(const FontMeasurer&) = delete;
    FontMeasurer& operator=(const FontMeasurer&) = delete;

    bool isOpen() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The fonts every label is drawn with.
inline constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace engine::render
