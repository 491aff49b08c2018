// The art the program carries, in the original byte layouts. Generated at
// build time from the text sources under src/data/art/.
#pragma once

#include <cstdint>

namespace art {

inline constexpr int kSpriteSheetSize =
    57344;                               // 7 bands of 16 cells: 256x16 picture, then 256x16 mask
inline constexpr int kFontSize = 10240;  // 5 bands of 32 glyphs, 256 bytes x 40 rows
inline constexpr int kTitlePictureSize = 240 * 320;

extern const uint8_t sprite_sheet[kSpriteSheetSize];
extern const uint8_t font_bold[kFontSize];              // font 0
extern const uint8_t font_thin[kFontSize];              // font 1
extern const uint8_t title_picture[kTitlePictureSize];  // 240 wide, 320 rows, grey 0..255

}  // namespace art
