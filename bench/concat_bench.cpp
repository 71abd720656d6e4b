// The concatenation generator.
//
// BM_ConcatPerPiece: one evaluation building the argument's number of pieces
// (straight one-segment children of one point per piece, each child after the
// second doubling the pieces). `ns_per_piece` is the time of the evaluation
// over its pieces, the fastest of a few batches; `splines_made` the splines
// the host made for one evaluation, which grows with the children (a few per
// child) but not with the pieces each child is attached to.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>

#include "concat_scene.h"
#include "hostctl/scene.h"
#include "settled_timing.h"

namespace {

void BM_ConcatPerPiece(benchmark::State& state) {
  const auto pieces = static_cast<std::uint64_t>(state.range(0));
  // Two pieces from the first pairing, doubled by every child after it.
  const auto children = static_cast<LONG>(std::bit_width(pieces));
  const ConcatScene scene(children);
  if (!scene.ok()) {
    state.SkipWithError("the concatenation scene could not be made");
    return;
  }
  const std::int64_t before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
  scene.Evaluate();
  const auto splines_made = static_cast<double>(hostctl::NodesMade(HOST_OBJECT_SPLINE) - before);
  auto evaluate = [&scene] { scene.Evaluate(); };
  const int batch = pieces >= 10000 ? 1 : 16;
  double ns = 0.0;
  for (auto _ : state) ns = SettledNanosecondsPerCall(evaluate, batch, 3, 1);
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["ns_per_piece"] = ns / static_cast<double>(pieces);
  state.counters["splines_made"] = splines_made;
}
BENCHMARK(BM_ConcatPerPiece)->Arg(8)->Arg(128)->Arg(2048)->Arg(32768)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
