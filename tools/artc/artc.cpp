// artc: turns the art sources (one character a pixel, with a legend) into the
// byte layouts the game carries, written as one C++ source file.
//
//   artc OUT.cpp --sprites FILE... --font-bold FILE --font-thin FILE --title FILE
//
// Source format (all files):
//   # comment                      (a line of its own, or after a header's words)
//   legend C V                     character C stands for byte value V (0..255)
//   cell N        + 16 lines of 16  sprite cell N (1..112); '.' is transparent
//   glyph N       + 8 lines of 8    font glyph N (0..159); N may be 0x..
//   picture W H   + H lines of W    the title picture (240 x 320)
// A legend applies to the rest of its file. In sprites '.' means "mask 0";
// in fonts and pictures every character must be in the legend.
// Glyphs that a font does not define are an open frame (right column and
// bottom row 254). The same sources always give the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSheet = 57344;
constexpr int kFont = 10240;
constexpr int kTitleW = 240;
constexpr int kTitleH = 320;

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  std::fprintf(stderr, "artc: %s:%d: %s\n", file.c_str(), line, what.c_str());
  std::exit(1);
}

struct Source {
  std::string name;
  std::vector<std::string> lines;
  size_t next = 0;
  std::map<char, int> legend;

  bool more() const { return next < lines.size(); }
  int line_no() const { return static_cast<int>(next); }
};

Source read_source(const std::string& path) {
  Source src;
  src.name = path;
  std::ifstream in(path);
  if (!in) fail(path, 0, "cannot open");
  std::string line;
  while (std::getline(in, line)) src.lines.push_back(line);
  return src;
}

int parse_number(const Source& src, const std::string& text) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0') fail(src.name, src.line_no(), "not a number: " + text);
  return static_cast<int>(v);
}

// Reads `rows` pixel rows of `width` characters after a header line.
std::vector<std::string> read_rows(Source& src, int width, int rows) {
  std::vector<std::string> out;
  while (static_cast<int>(out.size()) < rows) {
    if (!src.more()) fail(src.name, src.line_no(), "picture ends early");
    std::string raw = src.lines[src.next++];
    while (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (static_cast<int>(raw.size()) < width) {
      fail(src.name, src.line_no(), "row shorter than " + std::to_string(width));
    }
    out.push_back(raw.substr(0, static_cast<size_t>(width)));
  }
  return out;
}

int pixel_value(const Source& src, char c, int row_line) {
  auto it = src.legend.find(c);
  if (it == src.legend.end()) {
    fail(src.name, row_line, std::string("character '") + c + "' is not in the legend");
  }
  return it->second;
}

// Walks a source file, calling `on_block` for every header other than legend.
template <typename F>
void walk(Source& src, F on_block) {
  while (src.more()) {
    std::istringstream words(src.lines[src.next++]);
    std::string keyword;
    if (!(words >> keyword) || keyword[0] == '#') continue;
    if (keyword == "legend") {
      std::string ch, value;
      words >> ch >> value;
      if (ch.size() != 1) fail(src.name, src.line_no(), "legend needs one character");
      int v = parse_number(src, value);
      if (v < 0 || v > 255) fail(src.name, src.line_no(), "legend value outside 0..255");
      src.legend[ch[0]] = v;
      continue;
    }
    std::vector<std::string> args;
    std::string a;
    while (words >> a && a[0] != '#') args.push_back(a);
    on_block(keyword, args);
  }
}

void read_sprites(const std::string& path, std::vector<uint8_t>& sheet, std::vector<bool>& seen) {
  Source src = read_source(path);
  walk(src, [&](const std::string& kw, const std::vector<std::string>& args) {
    if (kw != "cell" || args.size() != 1) fail(src.name, src.line_no(), "expected 'cell N'");
    int cell = parse_number(src, args[0]);
    if (cell < 1 || cell > 112) fail(src.name, src.line_no(), "cell outside 1..112");
    if (seen[static_cast<size_t>(cell)]) {
      fail(src.name, src.line_no(), "cell " + std::to_string(cell) + " drawn twice");
    }
    seen[static_cast<size_t>(cell)] = true;
    int first_line = src.line_no() + 1;
    auto rows = read_rows(src, 16, 16);
    int j = cell - 1;
    int base = (j % 16) * 16 + (j / 16) * 8192;
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < 16; ++c) {
        char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
        size_t at = static_cast<size_t>(base + 256 * r + c);
        if (ch == '.' && !src.legend.count('.')) {
          sheet[at] = 0;
          sheet[at + 4096] = 0;
        } else {
          sheet[at] = static_cast<uint8_t>(pixel_value(src, ch, first_line + r));
          sheet[at + 4096] = 255;
        }
      }
    }
  });
}

void open_frame(std::vector<uint8_t>& font, int code) {
  int base = (code % 32) * 8 + (code / 32) * 2048;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      font[static_cast<size_t>(base + 256 * r + c)] = (c == 7 || r == 7) ? 254 : 0;
    }
  }
}

std::vector<uint8_t> read_font(const std::string& path) {
  std::vector<uint8_t> font(kFont, 0);
  std::vector<bool> seen(160, false);
  for (int code = 0; code < 160; ++code) open_frame(font, code);
  Source src = read_source(path);
  walk(src, [&](const std::string& kw, const std::vector<std::string>& args) {
    if (kw != "glyph" || args.size() != 1) fail(src.name, src.line_no(), "expected 'glyph N'");
    int code = parse_number(src, args[0]);
    if (code < 0 || code > 159) fail(src.name, src.line_no(), "glyph outside 0..159");
    if (seen[static_cast<size_t>(code)]) fail(src.name, src.line_no(), "glyph drawn twice");
    seen[static_cast<size_t>(code)] = true;
    int first_line = src.line_no() + 1;
    auto rows = read_rows(src, 8, 8);
    int base = (code % 32) * 8 + (code / 32) * 2048;
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        font[static_cast<size_t>(base + 256 * r + c)] = static_cast<uint8_t>(
            pixel_value(src, rows[static_cast<size_t>(r)][static_cast<size_t>(c)], first_line + r));
      }
    }
  });
  return font;
}

std::vector<uint8_t> read_title(const std::string& path) {
  std::vector<uint8_t> pic(static_cast<size_t>(kTitleW * kTitleH), 0);
  bool done = false;
  Source src = read_source(path);
  walk(src, [&](const std::string& kw, const std::vector<std::string>& args) {
    if (kw != "picture" || args.size() != 2)
      fail(src.name, src.line_no(), "expected 'picture W H'");
    if (done) fail(src.name, src.line_no(), "second picture");
    if (parse_number(src, args[0]) != kTitleW || parse_number(src, args[1]) != kTitleH) {
      fail(src.name, src.line_no(), "the title picture is 240 x 320");
    }
    int first_line = src.line_no() + 1;
    auto rows = read_rows(src, kTitleW, kTitleH);
    for (int r = 0; r < kTitleH; ++r) {
      for (int c = 0; c < kTitleW; ++c) {
        pic[static_cast<size_t>(r * kTitleW + c)] = static_cast<uint8_t>(
            pixel_value(src, rows[static_cast<size_t>(r)][static_cast<size_t>(c)], first_line + r));
      }
    }
    done = true;
  });
  return pic;
}

void write_array(std::FILE* out, const char* name, const char* size,
                 const std::vector<uint8_t>& data) {
  std::fprintf(out, "const uint8_t %s[%s] = {\n", name, size);
  for (size_t i = 0; i < data.size(); ++i) {
    std::fprintf(out, "%u,%s", data[i], (i % 32 == 31) ? "\n" : "");
  }
  std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: artc OUT.cpp --sprites FILE... --font-bold FILE --font-thin FILE "
                 "--title FILE\n");
    return 2;
  }
  std::string out_path = argv[1];
  std::vector<std::string> sprite_files;
  std::string bold, thin, title;
  std::string* single = nullptr;
  bool in_sprites = false;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--sprites") {
      in_sprites = true;
      single = nullptr;
    } else if (a == "--font-bold" || a == "--font-thin" || a == "--title") {
      in_sprites = false;
      single = a == "--font-bold" ? &bold : a == "--font-thin" ? &thin : &title;
    } else if (single) {
      *single = a;
      single = nullptr;
    } else if (in_sprites) {
      sprite_files.push_back(a);
    } else {
      std::fprintf(stderr, "artc: unexpected argument %s\n", a.c_str());
      return 2;
    }
  }

  std::vector<uint8_t> sheet(kSheet, 0);
  std::vector<bool> seen(113, false);
  for (const auto& f : sprite_files) read_sprites(f, sheet, seen);
  std::vector<uint8_t> font0 = bold.empty() ? std::vector<uint8_t>(kFont, 0) : read_font(bold);
  std::vector<uint8_t> font1 = thin.empty() ? std::vector<uint8_t>(kFont, 0) : read_font(thin);
  if (bold.empty() || thin.empty()) {
    for (int code = 0; code < 160; ++code) {
      if (bold.empty()) open_frame(font0, code);
      if (thin.empty()) open_frame(font1, code);
    }
  }
  std::vector<uint8_t> pic =
      title.empty() ? std::vector<uint8_t>(kTitleW * kTitleH, 96) : read_title(title);

  std::string tmp = out_path + ".tmp";
  std::FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "artc: cannot write %s\n", tmp.c_str());
    return 1;
  }
  std::fprintf(out, "// Generated by artc from src/data/art. Do not edit.\n");
  std::fprintf(out, "#include \"gfx/art_data.h\"\n\nnamespace art {\n\n");
  write_array(out, "sprite_sheet", "kSpriteSheetSize", sheet);
  write_array(out, "font_bold", "kFontSize", font0);
  write_array(out, "font_thin", "kFontSize", font1);
  write_array(out, "title_picture", "kTitlePictureSize", pic);
  std::fprintf(out, "}  // namespace art\n");
  bool ok = std::fclose(out) == 0;
  if (!ok || std::rename(tmp.c_str(), out_path.c_str()) != 0) {
    std::fprintf(stderr, "artc: cannot write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}
