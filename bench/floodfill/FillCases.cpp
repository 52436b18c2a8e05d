// Picture generators for the fill benchmarks; all seeded, so every run sees the
// same pictures.
#include "FillCases.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>

namespace fillbench {
namespace {

// A canvas of pixel words, row 0 first. At and Open do no bounds check, so their callers keep the
// coordinates inside; Wall drops points outside, and LineArt needs that for circles that reach
// over the edge.
class TPicture {
 public:
  TPicture(std::int32_t w, std::int32_t h, std::uint32_t fill) : w_(w), h_(h), words_(std::size_t(w) * h, fill) {}
  std::uint32_t& At(std::int32_t x, std::int32_t y) { return words_[std::size_t(y) * w_ + x]; }
  bool Inside(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  void Wall(std::int32_t x, std::int32_t y) {
    if (Inside(x, y)) At(x, y) = WallWord;
  }
  void Open(std::int32_t x, std::int32_t y) { At(x, y) = OpenWord; }
  // Right and Bottom are exclusive, so the far walls land on Right - 1 and Bottom - 1. The
  // rectangle must be non-empty and lie inside the picture, since At does not check.
  void Ring(const TRect& r) {
    for (std::int32_t x = r.Left; x < r.Right; ++x) At(x, r.Top) = At(x, r.Bottom - 1) = WallWord;
    for (std::int32_t y = r.Top; y < r.Bottom; ++y) At(r.Left, y) = At(r.Right - 1, y) = WallWord;
  }
  std::int32_t Width() const { return w_; }
  std::int32_t Height() const { return h_; }
  // Moves the words out, so the picture must not be drawn on or read afterwards.
  std::vector<std::uint32_t> Take() { return std::move(words_); }

 private:
  std::int32_t w_, h_;
  std::vector<std::uint32_t> words_;
};

// The ring overwrites whatever the generator left on the border, so the seed has to be an inner
// pixel. Width and height are read, and the ring drawn, before Take empties the picture.
TFillCase Finish(std::string name, TPicture& p, std::int32_t x, std::int32_t y) {
  TFillCase c;
  c.name = std::move(name);
  c.width = p.Width();
  c.height = p.Height();
  c.clip = {0, 0, c.width, c.height};
  p.Ring(c.clip);
  c.x = x;
  c.y = y;
  c.words = p.Take();
  return c;
}

// An open pixel of the largest 4-connected open area, the one nearest the centre.
std::pair<std::int32_t, std::int32_t> SeedInLargestArea(TPicture& p) {
  const std::int32_t w = p.Width(), h = p.Height();
  std::vector<std::int32_t> label(std::size_t(w) * h, -1);
  std::vector<std::int32_t> size, stack;
  for (std::int32_t start = 0; start < w * h; ++start) {
    if (label[start] >= 0 || p.At(start % w, start / w) != OpenWord) continue;
    const std::int32_t id = static_cast<std::int32_t>(size.size());
    size.push_back(0);
    stack.push_back(start);
    // Labelled when pushed, not when popped, so that no pixel enters the stack twice and size
    // counts each one once.
    label[start] = id;
    while (!stack.empty()) {
      const std::int32_t i = stack.back();
      stack.pop_back();
      ++size[id];
      const std::int32_t x = i % w, y = i / w;
      const std::int32_t nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (!p.Inside(nx[k], ny[k])) continue;
        const std::int32_t j = ny[k] * w + nx[k];
        if (label[j] < 0 && p.At(nx[k], ny[k]) == OpenWord) {
          label[j] = id;
          stack.push_back(j);
        }
      }
    }
  }
  // The first of equally large areas wins. With no open pixel at all this gives 0, which no label
  // matches, and the centre is returned.
  const std::int32_t largest = static_cast<std::int32_t>(std::max_element(size.begin(), size.end()) - size.begin());
  std::int64_t best = -1;
  std::pair<std::int32_t, std::int32_t> seed{w / 2, h / 2};
  for (std::int32_t i = 0; i < w * h; ++i) {
    if (label[i] != largest) continue;
    const std::int64_t dx = i % w - w / 2, dy = i / w - h / 2, d = dx * dx + dy * dy;
    // The strict comparison keeps the first pixel in row order when several are equally near.
    if (best < 0 || d < best) best = d, seed = {i % w, i / w};
  }
  return seed;
}

// Walls on every even row, each with a one-pixel gap at alternate ends.
TFillCase HorizontalSerpentine() {
  TPicture p(801, 601, OpenWord);
  // Row 2 has its gap at x = 799 and row 4 at x = 1, so the only way down runs the full width of
  // each open row in turn.
  for (std::int32_t y = 2; y < 600; y += 2)
    for (std::int32_t x = 1; x < 800; ++x)
      if (x != (y % 4 == 2 ? 799 : 1)) p.Wall(x, y);
  return Finish("serpentine-h", p, 1, 1);
}

// The horizontal serpentine with its axes swapped: the wall in column 2 has its gap at y = 599,
// the one in column 4 at y = 1. Along the corridors each row offers a fill just one open pixel at
// a time.
TFillCase VerticalSerpentine() {
  TPicture p(801, 601, OpenWord);
  for (std::int32_t x = 2; x < 800; x += 2)
    for (std::int32_t y = 1; y < 600; ++y)
      if (y != (x % 4 == 2 ? 599 : 1)) p.Wall(x, y);
  return Finish("serpentine-v", p, 1, 1);
}

// A perfect maze (one path between any two cells) carved by a depth-first
// search: cells on odd coordinates, corridors one pixel wide.
TFillCase Maze() {
  TPicture p(801, 601, WallWord);
  std::mt19937 rng(801601);
  // Cell (cx, cy) is pixel (2 * cx + 1, 2 * cy + 1), so 400 by 300 cells end at (799, 599), just
  // inside the ring.
  const std::int32_t cw = 400, ch = 300;
  std::vector<bool> seen(std::size_t(cw) * ch);
  std::vector<std::pair<std::int32_t, std::int32_t>> stack{{0, 0}};
  seen[0] = true;
  p.Open(1, 1);
  while (!stack.empty()) {
    const auto [cx, cy] = stack.back();
    std::pair<std::int32_t, std::int32_t> next[4];
    int n = 0;
    const std::int32_t dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const std::int32_t nx = cx + dx[k], ny = cy + dy[k];
      if (nx >= 0 && ny >= 0 && nx < cw && ny < ch && !seen[ny * cw + nx]) next[n++] = {nx, ny};
    }
    // A dead end: step back to the previous cell. The stack runs empty only after every cell has
    // been visited.
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    // The C++ standard fixes the output of mt19937, so a plain remainder picks the same neighbour
    // with any standard library.
    const auto [nx, ny] = next[rng() % n];
    seen[ny * cw + nx] = true;
    // The midpoint of the two cell pixels: for cells (3, 5) and (4, 5), at pixels (7, 11) and (9,
    // 11), it is (8, 11).
    p.Open(cx + nx + 1, cy + ny + 1);  // the wall between the two cells
    p.Open(2 * nx + 1, 2 * ny + 1);
    stack.push_back({nx, ny});
  }
  return Finish("maze", p, 1, 1);
}

// One open bottom row with one-pixel teeth on every odd column above it.
TFillCase Comb() {
  TPicture p(801, 601, OpenWord);
  for (std::int32_t x = 2; x < 800; x += 2)
    for (std::int32_t y = 1; y < 599; ++y) p.Wall(x, y);
  // Column 400 is a wall down to row 598, so the seed must sit in the open row 599, from which the
  // fill climbs into every gap.
  return Finish("comb", p, 400, 599);
}

// A clockwise square spiral of one-pixel corridor and one-pixel wall, from the
// top-left inner corner to the middle.
TFillCase Spiral() {
  TPicture p(801, 601, WallWord);
  auto inner = [&](std::int32_t x, std::int32_t y) { return x >= 1 && y >= 1 && x < 800 && y < 600; };
  const std::int32_t dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  std::int32_t x = 1, y = 1, d = 0;
  p.Open(x, y);
  // A step needs a wall pixel ahead that is not followed by an open one, or it would break into
  // the previous turn of the spiral. Coming up column 1, the corridor stops at row 3 because row 1
  // is open, which leaves row 2 as wall. A second pixel outside the inner area does not block, so
  // the corridor may run along the ring.
  auto canMove = [&](int k) {
    const std::int32_t x1 = x + dx[k], y1 = y + dy[k], x2 = x1 + dx[k], y2 = y1 + dy[k];
    return inner(x1, y1) && p.At(x1, y1) != OpenWord && !(inner(x2, y2) && p.At(x2, y2) == OpenWord);
  };
  for (;;) {
    if (!canMove(d)) {
      // With y growing downwards, the order right, down, left, up turns clockwise. If the way
      // after one turn is blocked too, the spiral has reached its middle.
      d = (d + 1) % 4;
      if (!canMove(d)) break;
    }
    x += dx[d];
    y += dy[d];
    p.Open(x, y);
  }
  return Finish("spiral", p, 1, 1);
}

TFillCase RandomBlocked(std::string name, int percent) {
  TPicture p(801, 601, OpenWord);
  std::mt19937 rng(static_cast<std::uint32_t>(percent));
  for (std::int32_t y = 1; y < 600; ++y)
    for (std::int32_t x = 1; x < 800; ++x)
      if (static_cast<int>(rng() % 100) < percent) p.Wall(x, y);
  // Drawn before the seed search, although Finish draws it again: open border pixels would
  // otherwise join areas that the ring separates, or be chosen as the seed.
  p.Ring({0, 0, 801, 601});
  const auto [sx, sy] = SeedInLargestArea(p);
  return Finish(std::move(name), p, sx, sy);
}

// The seed's coordinates add up to 700, an even sum, so it is open, and its four neighbours are
// walls: the fill reaches exactly one pixel.
TFillCase Checkerboard() {
  TPicture p(801, 601, OpenWord);
  for (std::int32_t y = 0; y < 601; ++y)
    for (std::int32_t x = 0; x < 801; ++x)
      if ((x + y) % 2) p.Wall(x, y);
  return Finish("checkerboard", p, 400, 300);
}

// Walls on every eighth row and column leave cells of 7 by 7 pixels. The seed is the middle of the
// cell from (401, 297) to (407, 303), so a fill reaches 49 pixels.
TFillCase Cells8() {
  TPicture p(801, 601, OpenWord);
  for (std::int32_t y = 0; y < 601; ++y)
    for (std::int32_t x = 0; x < 801; ++x)
      if (x % 8 == 0 || y % 8 == 0) p.Wall(x, y);
  return Finish("cells-8", p, 404, 300);
}

// One-pixel circles (midpoint) and lines (Bresenham): 8-connected outlines,
// which a 4-connected fill cannot slip through.
TFillCase LineArt() {
  TPicture p(801, 601, OpenWord);
  // One generator feeds all the shapes in sequence, so an added or reordered draw changes every
  // shape after it.
  std::mt19937 rng(2024);
  auto uniform = [&](std::int32_t lo, std::int32_t hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng); };
  for (int i = 0; i < 40; ++i) {
    const std::int32_t cx = uniform(0, 800), cy = uniform(0, 600), r = uniform(15, 160);
    // The sign of e tells whether the midpoint between the two candidate pixels lies inside the
    // circle; if so, x stays. For r = 15, e runs -14, -11, -6, 1, so x is 15 for y = 0 to 3 and 14
    // at y = 4.
    std::int32_t x = r, y = 0, e = 1 - r;
    while (x >= y) {
      const std::int32_t px[8] = {x, y, -y, -x, -x, -y, y, x}, py[8] = {y, x, x, y, -y, -x, -x, -y};
      for (int k = 0; k < 8; ++k) p.Wall(cx + px[k], cy + py[k]);
      ++y;
      if (e < 0) {
        e += 2 * y + 1;
      } else {
        --x;
        e += 2 * (y - x) + 1;
      }
    }
  }
  for (int i = 0; i < 40; ++i) {
    std::int32_t x0 = uniform(0, 800), y0 = uniform(0, 600);
    const std::int32_t x1 = uniform(0, 800), y1 = uniform(0, 600);
    const std::int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    std::int32_t e = dx + dy;
    for (;;) {
      p.Wall(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      // Taken before either step, so both tests see the same error and a diagonal step can pass
      // both. From (0, 0) to (3, 1) the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
      const std::int32_t e2 = 2 * e;
      if (e2 >= dy) e += dy, x0 += sx;
      if (e2 <= dx) e += dx, y0 += sy;
    }
  }
  p.Ring({0, 0, 801, 601});
  const auto [sx, sy] = SeedInLargestArea(p);
  return Finish("line-art", p, sx, sy);
}

TFillCase Empty(std::string name, std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y) {
  TPicture p(w, h, OpenWord);
  return Finish(std::move(name), p, x, y);
}

// Takes the case by value, so the solid case in the list keeps its name and pattern.
TFillCase WithPattern(TFillCase c, std::uint8_t pattern) {
  c.name += "/pattern-" + std::to_string(pattern);
  c.pattern = pattern;
  return c;
}

}  // namespace

// The names are also the keys under which the benchmark looks up its goals and times, so renaming
// a case here means renaming it there.
std::vector<TFillCase> MakeFillCases() {
  std::vector<TFillCase> cases;
  cases.push_back(Empty("empty-centre", 801, 601, 400, 300));
  cases.push_back(Empty("empty-corner", 801, 601, 3, 3));
  cases.push_back(HorizontalSerpentine());
  cases.push_back(VerticalSerpentine());
  cases.push_back(Maze());
  cases.push_back(Comb());
  cases.push_back(Spiral());
  cases.push_back(RandomBlocked("random-30", 30));
  cases.push_back(RandomBlocked("random-40", 40));
  cases.push_back(Checkerboard());
  cases.push_back(Cells8());
  cases.push_back(LineArt());
  {
    // A 64 x 64 clip in the middle of the empty picture, its ring drawn as wall.
    TFillCase c = Empty("clip-64", 801, 601, 400, 300);
    // Finish has already ringed the whole picture; the smaller clip needs a ring of its own, on
    // columns 368 and 431 and rows 268 and 331. That leaves 62 by 62 open pixels around the seed.
    c.clip = {368, 268, 432, 332};
    for (std::int32_t x = 0; x < 801; ++x)
      for (std::int32_t y = 0; y < 601; ++y) {
        const bool ring = (x == 368 || x == 431) ? (y >= 268 && y < 332) : ((y == 268 || y == 331) && x >= 368 && x < 432);
        if (ring) c.words[std::size_t(y) * 801 + x] = WallWord;
      }
    cases.push_back(std::move(c));
  }
  cases.push_back(Empty("empty-4000x3000", 4000, 3000, 2000, 1500));
  // These indices depend on the order above: 0 is empty-centre, 4 the maze and 11 the line art.
  cases.push_back(WithPattern(cases[0], 0));
  cases.push_back(WithPattern(cases[4], 7));
  cases.push_back(WithPattern(cases[11], 3));
  return cases;
}

}  // namespace fillbench
