// Our flood fill side by side with OpenCV's and libgd's on the same pictures,
// and with the floor of two plain passes over the clip rectangle. Each fill is
// timed on its own: the picture is restored before it, outside the measured
// span, and the benchmark library gets the fill's time as manual time. Before
// anything is timed, every fill runs once and must leave the same picture.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FillCases.h"
#include "FillCode.h"
#include "Peers.h"
#include "Unit3.h"

using namespace fillbench;

namespace {

struct TBench {
  TFillCase c;
  TXBitmap bitmap;
  std::vector<std::uint32_t> saved;  // the storage, lowest address first
  std::unique_ptr<TOpenCvFill> opencv;
  std::unique_ptr<TGdFill> gd;
  std::int64_t reached = 0;
  std::int32_t firstRow = 0, lastRow = -1;  // the rows a fill changes

  explicit TBench(TFillCase fillCase) : c(std::move(fillCase)) {
    bitmap.SetWidth(c.width);
    bitmap.SetHeight(c.height);
    for (std::int32_t y = 0; y < c.height; ++y)
      std::memcpy(bitmap.ScanLine(y), c.words.data() + std::size_t(y) * c.width, std::size_t(c.width) * 4);
    const std::uint32_t* low = bitmap.ScanLine(c.height - 1);
    saved.assign(low, low + c.words.size());
    bitmap.SetClipRect(c.clip);
    bitmap.SetFillColor(0xCA6633);
    bitmap.SetFillLevel(2);
    bitmap.SetFillPattern(c.pattern);
    if (c.pattern == 15) opencv = std::make_unique<TOpenCvFill>(bitmap, c);
    gd = std::make_unique<TGdFill>(c, bitmap.PatternBits);
  }

  // Only the rows the fill changes: a one-pixel fill must not pay for copying
  // the whole picture back, or the run would take hours.
  void Restore() {
    const std::size_t first = std::size_t(c.height - 1 - lastRow) * c.width;
    const std::size_t count = std::size_t(lastRow - firstRow + 1) * c.width;
    std::memcpy(bitmap.ScanLine(c.height - 1) + first, saved.data() + first, count * 4);
  }
  void Ours() { bitmap.FloodFill(c.x, c.y); }

  std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> out(c.words.size());
    for (std::int32_t y = 0; y < c.height; ++y)
      std::memcpy(out.data() + std::size_t(y) * c.width, bitmap.ScanLine(y), std::size_t(c.width) * 4);
    return out;
  }

  // Runs every fill once; false when any leaves a different picture.
  bool Check() {
    const std::uint8_t pattern = c.pattern;
    bitmap.SetFillPattern(15);
    Ours();
    const std::vector<std::uint32_t> solid = Picture();
    for (std::size_t i = 0; i < solid.size(); ++i) {
      if (solid[i] != FillWord) continue;
      ++reached;
      if (lastRow < 0) firstRow = static_cast<std::int32_t>(i / c.width);
      lastRow = static_cast<std::int32_t>(i / c.width);
    }
    bitmap.SetFillPattern(pattern);
    if (lastRow < 0) return false;
    Restore();
    Ours();
    const std::vector<std::uint32_t> ours = Picture();
    bool same = true;
    auto compare = [&](const char* peer, const std::vector<std::uint32_t>& theirs) {
      std::size_t differ = 0;
      for (std::size_t i = 0; i < ours.size(); ++i) differ += ours[i] != theirs[i];
      if (differ) std::fprintf(stderr, "%s: %s leaves %zu pixels different from ours\n", c.name.c_str(), peer, differ);
      same = same && differ == 0;
    };
    if (opencv) {
      Restore();
      opencv->Fill();
      compare("OpenCV", Picture());
    }
    gd->Fill();
    compare("libgd", gd->Words());
    Restore();
    gd->Restore(firstRow, lastRow);
    if (Picture() != c.words || gd->Words() != c.words) {
      std::fprintf(stderr, "%s: restoring the changed rows does not give the picture back\n", c.name.c_str());
      same = false;
    }
    return same;
  }
};

// One fill, restored before and timed alone; seconds.
template <class TRestore, class TFill>
double TimeOneFill(TRestore restore, TFill fill) {
  restore();
  const auto start = std::chrono::steady_clock::now();
  fill();
  const auto end = std::chrono::steady_clock::now();
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(end - start).count();
}

// Each iteration times our fill and the same fill by OpenCV, by libgd and the
// floor, so that the load of a shared machine falls on all of them alike; every
// other iteration the peers go first, so that none of them always meets the
// caches the one before it left. The benchmark's time is ours; the others are
// counters (microseconds per fill).
void BenchCase(benchmark::State& state, TBench* b) {
  double opencv = 0, gd = 0, floor = 0;
  auto peers = [&] {
    if (b->opencv) opencv += TimeOneFill([b] { b->Restore(); }, [b] { b->opencv->Fill(); });
    gd += TimeOneFill([b] { b->gd->Restore(b->firstRow, b->lastRow); }, [b] { b->gd->Fill(); });
    floor += TimeOneFill([b] { b->Restore(); }, [b] { FloorPasses(b->bitmap); });
  };
  bool peersFirst = false;
  for (auto _ : state) {
    if (peersFirst) peers();
    state.SetIterationTime(TimeOneFill([b] { b->Restore(); }, [b] { b->Ours(); }));
    if (!peersFirst) peers();
    peersFirst = !peersFirst;
  }
  const double n = static_cast<double>(state.iterations());
  if (b->opencv) state.counters["OpenCV_us"] = opencv / n * 1e6;
  state.counters["libgd_us"] = gd / n * 1e6;
  state.counters["floor_us"] = floor / n * 1e6;
}

struct TTimes {
  double ours = 0, opencv = 0, gd = 0, floor = 0;  // microseconds per fill
};

struct TSpread {
  TTimes median, min, max;  // over the repetitions
};

// Shows only the median of the repetitions, and keeps it with the fastest and
// the slowest repetition for the summary.
class TMedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> medians;
    for (const Run& run : runs) {
      TSpread& spread = times[run.run_name.function_name];
      TTimes* t = run.aggregate_name == "median" ? &spread.median
                  : run.aggregate_name == "min"  ? &spread.min
                  : run.aggregate_name == "max"  ? &spread.max
                                                 : nullptr;
      if (!t) continue;
      if (t == &spread.median) medians.push_back(run);
      t->ours = run.GetAdjustedRealTime();
      auto counter = [&](const char* name) {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? 0.0 : it->second.value;
      };
      t->opencv = counter("OpenCV_us");
      t->gd = counter("libgd_us");
      t->floor = counter("floor_us");
    }
    if (!medians.empty()) ConsoleReporter::ReportRuns(medians);
  }
  std::map<std::string, TSpread> times;
};

struct TGoal {
  double opencv = 0, gd = 0;  // 0: no goal
};

// Our time over the peer's, at most.
TGoal GoalFor(const std::string& name) {
  static const std::map<std::string, TGoal> goals = {
      {"checkerboard", {2.0, 0}},   {"cells-8", {2.0, 0}},         {"line-art", {1.2, 0}},
      {"empty-centre", {0.45, 0}},  {"empty-corner", {0.45, 0}},   {"serpentine-h", {0.25, 0}},
      {"serpentine-v", {0.5, 0}},   {"spiral", {0.22, 0}},         {"comb", {0.18, 0}},
      {"empty-4000x3000", {1.0, 0}}, {"maze", {0.68, 0}},           {"random-30", {0.68, 0}},
      {"random-40", {0.68, 0}},     {"empty-centre/pattern-0", {0, 0.10}}, {"maze/pattern-7", {0, 0.31}},
      {"line-art/pattern-3", {0, 0.85}}};
  const auto it = goals.find(name);
  return it == goals.end() ? TGoal{} : it->second;
}

void PrintSummary(const std::vector<std::unique_ptr<TBench>>& benches, const std::map<std::string, TSpread>& times) {
  auto text = [](double v, const char* format) {
    char s[32];
    if (v <= 0) return std::string("-");
    std::snprintf(s, sizeof s, format, v);
    return std::string(s);
  };
  auto range = [&](double lo, double hi) { return lo > 0 ? text(lo, "%.1f") + "-" + text(hi, "%.1f") : std::string("-"); };
  std::printf("\nFlood fill, median time per fill (us) and the fastest-slowest repetition; ratios are our median"
              " over theirs\n");
  std::printf("%-24s %8s %9s %15s %7s %9s %15s %9s %9s %8s %7s %7s  %s\n", "case", "pixels", "ours", "ours min-max",
              "Mpx/s", "OpenCV", "OpenCV min-max", "libgd", "floor", "/OpenCV", "/libgd", "/floor", "goal");
  for (const auto& b : benches) {
    const std::string& n = b->c.name;
    const auto it = times.find(n);
    if (it == times.end()) continue;
    const TTimes& m = it->second.median;
    const double ours = m.ours, cv = m.opencv, gd = m.gd, fl = m.floor;
    const TGoal goal = GoalFor(n);
    std::string verdict;
    if (goal.opencv > 0 && cv > 0)
      verdict += std::string(ours / cv <= goal.opencv ? "met" : "MISSED") + " /OpenCV<=" + text(goal.opencv, "%.2f") + " ";
    if (goal.gd > 0 && gd > 0)
      verdict += std::string(ours / gd <= goal.gd ? "met" : "MISSED") + " /libgd<=" + text(goal.gd, "%.2f");
    std::printf("%-24s %8lld %9s %15s %7s %9s %15s %9s %9s %8s %7s %7s  %s\n", n.c_str(),
                static_cast<long long>(b->reached), text(ours, "%.1f").c_str(),
                range(it->second.min.ours, it->second.max.ours).c_str(), text(b->reached / ours, "%.0f").c_str(),
                text(cv, "%.1f").c_str(), range(it->second.min.opencv, it->second.max.opencv).c_str(),
                text(gd, "%.1f").c_str(), text(fl, "%.1f").c_str(), text(cv > 0 ? ours / cv : 0, "%.3f").c_str(),
                text(gd > 0 ? ours / gd : 0, "%.3f").c_str(), text(fl > 0 ? ours / fl : 0, "%.2f").c_str(),
                verdict.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Which build of the fill this processor runs; TINTWELL_FILL_CLONES=OFF at
  // configure time gives the plain x86-64 one everywhere.
  benchmark::AddCustomContext("fill build", flood_fill::FillBuildName());
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<std::unique_ptr<TBench>> benches;
  bool same = true;
  for (TFillCase& c : MakeFillCases()) {
    benches.push_back(std::make_unique<TBench>(std::move(c)));
    same = benches.back()->Check() && same;
  }
  if (!same) {
    std::fprintf(stderr, "the fills do not reach the same pixels; nothing timed\n");
    return 1;
  }

  for (const auto& owned : benches) {
    TBench* b = owned.get();
    benchmark::RegisterBenchmark(b->c.name.c_str(), [b](benchmark::State& s) { BenchCase(s, b); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        // A fill of a few pixels takes microseconds: more of them per
        // repetition, so that one slow moment weighs less.
        ->MinTime(b->reached < 1000 ? 1.0 : 0.2)
        ->Repetitions(9)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
  }

  TMedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(benches, reporter.times);
  benchmark::Shutdown();
  return 0;
}
