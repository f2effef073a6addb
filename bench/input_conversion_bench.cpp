// The conversion of a sweep's codes into volts, on the QL7 driver over the simulator library:
// four inputs on four calibres (one differential), 40 004 codes a frame read in blocks of 256
// words, as the fast sweep reads them. Two ways over the same codes:
//   * ParCode, the reference: the unit's Ux asked for each code (the calibration looked up,
//     checked and bounded code by code);
//   * ParLecture: the input's conversion taken once for each block, then applied to its codes.
// Both must give the same volts (the benchmark stops with an error otherwise); the counter
// ns_per_code is the time per code.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "devices/ql7/ql7_driver.h"

namespace {

constexpr int kEntrees = 4;
constexpr std::size_t kCodes = 40004;
constexpr std::size_t kBloc = 256;

QString CheminSimulateur() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/libql7sim.so");
}

struct Banc {
  Banc() : unite(*new TQL7(CheminSimulateur(), 0)) {
    codes.resize(kCodes);
    std::uint32_t x = 12345;
    for (auto& c : codes) {
      x = x * 1664525u + 1013904223u;
      c = static_cast<int>(x >> 20);  // 0..4095
    }
    if (!unite.CentraleInstallee) return;
    for (int e = 0; e < kEntrees; ++e) unite.setCal(static_cast<std::uint8_t>(e), e, false);
    unite.setModeDiff(1, true, false);
    ok = true;
  }
  ~Banc() { unite.free(true); }  // which deletes the unit
  TQL7& unite;
  std::vector<int> codes;
  bool ok = false;
};

double ParCode(Banc& b, std::vector<double>& volts) {
  for (std::size_t k = 0; k < kCodes; ++k)
    volts[k] = b.unite.Ux(static_cast<int>(k % kEntrees), b.codes[k]);
  return volts[kCodes - 1];
}

double ParLecture(Banc& b, std::vector<double>& volts) {
  for (std::size_t debut = 0; debut < kCodes; debut += kBloc) {
    std::array<TConversionEntree, kEntrees> conversions;
    for (int e = 0; e < kEntrees; ++e) conversions[static_cast<std::size_t>(e)] = b.unite.ConversionEntree(e);
    const std::size_t fin = std::min(kCodes, debut + kBloc);
    for (std::size_t k = debut; k < fin; ++k) volts[k] = conversions[k % kEntrees](b.codes[k]);
  }
  return volts[kCodes - 1];
}

template <double (*Conversion)(Banc&, std::vector<double>&)>
void Convertit(benchmark::State& state) {
  Banc banc;
  if (!banc.ok) {
    state.SkipWithError("the QL7 simulator library is not next to the benchmark");
    return;
  }
  std::vector<double> attendu(kCodes), volts(kCodes);
  ParCode(banc, attendu);
  Conversion(banc, volts);
  for (std::size_t k = 0; k < kCodes; ++k) {
    if (std::bit_cast<std::uint64_t>(volts[k]) != std::bit_cast<std::uint64_t>(attendu[k])) {
      state.SkipWithError("the conversion differs from Ux");
      return;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(Conversion(banc, volts));
  state.counters["ns_per_code"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kCodes * 1e-9,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(Convertit<ParCode>)->Name("ParCode")->Unit(benchmark::kMicrosecond);
BENCHMARK(Convertit<ParLecture>)->Name("ParLecture")->Unit(benchmark::kMicrosecond);

}  // namespace
