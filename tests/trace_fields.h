// The fields of a trace line, flattened to path and value ("players[1].score",
// "250"), to say which of them differ between two lines.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace trace_fields {

using Field = std::pair<std::string, std::string>;  // path, value as written

namespace detail {

// Reads the trace's JSON: objects, arrays, numbers and strings, no spaces.
struct Reader {
  const std::string& s;
  std::vector<Field>& out;
  size_t i = 0;

  std::string text() {  // at an opening quote; leaves i after the closing one
    const size_t from = ++i;
    while (i < s.size() && s[i] != '"') i += s[i] == '\\' ? 2 : 1;
    const std::string t = s.substr(from, i - from);
    ++i;
    return t;
  }
  void value(const std::string& path) {
    if (i >= s.size()) return;
    const size_t from = i;
    if (s[i] == '{' || s[i] == '[') {
      const bool object = s[i] == '{';
      const char close = object ? '}' : ']';
      ++i;
      int n = 0;
      while (i < s.size() && s[i] != close) {
        if (s[i] == ',') {
          ++i;
        } else if (object && s[i] == '"') {
          const std::string key = text();
          if (i < s.size() && s[i] == ':') ++i;
          value(path.empty() ? key : path + "." + key);
        } else if (!object) {
          value(path + "[" + std::to_string(n++) + "]");
        } else {
          ++i;  // not the trace's shape: step over it
        }
      }
      ++i;
      return;
    }
    if (s[i] == '"') {
      text();
    } else {
      while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']') ++i;
    }
    if (i == from) ++i;
    out.emplace_back(path, s.substr(from, i - from));
  }
};

}  // namespace detail

inline std::vector<Field> flatten(const std::string& line) {
  std::vector<Field> out;
  detail::Reader r{line, out};
  r.value("");
  return out;
}

// The fields whose values differ, in the order of the line; a field that
// only one line has shows "(none)" for the other.
struct Difference {
  std::string path, expected, got;
};
inline std::vector<Difference> differences(const std::string& expected, const std::string& got) {
  const std::vector<Field> a = flatten(expected), b = flatten(got);
  std::vector<Difference> out;
  size_t j = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (j < b.size() && b[j].first == a[i].first) {
      if (b[j].second != a[i].second) out.push_back({a[i].first, a[i].second, b[j].second});
      ++j;
    } else {
      out.push_back({a[i].first, a[i].second, "(none)"});
    }
  }
  for (; j < b.size(); ++j) out.push_back({b[j].first, "(none)", b[j].second});
  return out;
}

}  // namespace trace_fields
