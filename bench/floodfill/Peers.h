#pragma once
// The fills ours is measured against, each set up once per case so that the
// timed call is the library's fill and nothing else.
#include <cstdint>
#include <memory>
#include <vector>

#include <gd.h>
#include <opencv2/core.hpp>

#include "FillCases.h"
#include "Unit3.h"

namespace fillbench {

// cv::floodFill, 4-connected, exact match (no mask, lower and upper difference
// 0, fixed range), on a CV_32SC1 header over the bitmap's own words with the
// clip rectangle as region of interest. The storage is bottom-up, so the
// header's rows run from the bottom row up: the picture seen upside down,
// which has the same 4-connected areas.
class TOpenCvFill {
 public:
  TOpenCvFill(TXBitmap& bitmap, const TFillCase& c);
  void Fill();

 private:
  cv::Mat region_;
  cv::Point seed_;
};

// gdImageFill on a true-colour image holding the same words (gd keeps its own
// rows, so it has its own copy, restored from a saved one). gd has no clip for
// fills; the wall ring of every case picture stops it where ours stops. For a
// pattern it fills with gdTiled and an 8 x 8 tile holding the fill word where
// the pattern bit is set and the open word elsewhere (gd writes every tiled
// pixel, so a tile pixel that keeps the picture must hold what is there).
class TGdFill {
 public:
  TGdFill(const TFillCase& c, const std::uint8_t (&pattern)[8]);
  ~TGdFill();
  TGdFill(const TGdFill&) = delete;
  TGdFill& operator=(const TGdFill&) = delete;

  void Restore(std::int32_t firstRow, std::int32_t lastRow);
  void Fill();
  std::vector<std::uint32_t> Words() const;  // row 0 first

 private:
  gdImagePtr image_ = nullptr;
  gdImagePtr tile_ = nullptr;
  std::vector<std::uint32_t> saved_;
  std::int32_t x_, y_;
};

// The floor: two vectorised read-modify-write passes over the clip rectangle,
// shaped like the fill's preparation and pattern passes, without the walk.
void FloorPasses(TXBitmap& bitmap);

}  // namespace fillbench
