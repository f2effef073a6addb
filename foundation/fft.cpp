#include "foundation/fft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/floating_point.h"

namespace {

// cos(π/4) to 15 decimals: the twiddle of the offsets b/4 and 3b/4 is (±1 - i) times this.
constexpr double kRacineDemi = 0.707106781186548;

// The middle stages run block by block, so that a block stays in the cache through all the
// stages whose groups fit in it: blocks of 2048 points (real and imaginary parts: 32 KB) for
// the first level of cache, then blocks of 32768 points (512 KB) for the second.
constexpr std::size_t kBlocsDeCache[] = {2048, 32768};

// Bit reversal of the group numbers, per order: the transform reads its data in bit-reversed
// order, eight points at a time; group g of eight (positions 8g to 8g + 7) takes the points
// renverse[g] + r × N/8 with r = 0, 4, 2, 6, 1, 5, 3, 7. Built once per order (N >= 16).
const std::vector<std::uint32_t>& groupesRenverses(int ordre) {
  static std::array<std::vector<std::uint32_t>, kOrdreFFTMax + 1> tables;
  static std::array<std::once_flag, kOrdreFFTMax + 1> construites;
  std::call_once(construites[static_cast<std::size_t>(ordre)], [ordre] {
    const int bits = ordre - 3;
    std::vector<std::uint32_t>& t = tables[static_cast<std::size_t>(ordre)];
    t.resize(std::size_t{1} << bits);
    for (std::uint32_t g = 0; g < t.size(); ++g) {
      std::uint32_t r = 0;
      for (int b = 0; b < bits; ++b) r |= ((g >> b) & 1u) << (bits - 1 - b);
      t[g] = r;
    }
  });
  return tables[static_cast<std::size_t>(ordre)];
}

// The exchanges of the bit-reversal loop, for the sizes below 16.
void renverseEnPlace(double* re, double* im, std::size_t n) {
  std::size_t j = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
    std::size_t k = n / 2;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

// One butterfly: element q = p - T, element p = p + T.
inline void papillon(double* re, double* im, std::size_t p, std::size_t q, double tr, double ti) {
  re[q] = re[p] - tr;
  im[q] = im[p] - ti;
  re[p] += tr;
  im[p] += ti;
}

// The four offsets whose twiddle is taken without the tables: T = w × x for
// w = 1, (1 - i)/√2, -i and (-1 - i)/√2.
inline void produitW1(double xr, double xi, double& tr, double& ti) {
  tr = xr;
  ti = xi;
}
inline void produitWQuart(double xr, double xi, double& tr, double& ti) {
  tr = (xr + xi) * kRacineDemi;
  ti = (xi - xr) * kRacineDemi;
}
inline void produitWDemi(double xr, double xi, double& tr, double& ti) {
  tr = xi;
  ti = -xr;
}
inline void produitWTroisQuarts(double xr, double xi, double& tr, double& ti) {
  tr = (xi - xr) * kRacineDemi;
  ti = -(xr + xi) * kRacineDemi;
}

template <void (*Produit)(double, double, double&, double&)>
inline void papillonSansTable(double* re, double* im, std::size_t p, std::size_t q) {
  double tr, ti;
  Produit(re[q], im[q], tr, ti);
  papillon(re, im, p, q, tr, ti);
}

// n butterflies with table twiddles (wr = cosine, wi = sine) on consecutive offsets.
inline void papillonsTables(double* __restrict rp, double* __restrict ip, double* __restrict rq,
                            double* __restrict iq, const double* __restrict wr,
                            const double* __restrict wi, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    const double xr = rq[k], xi = iq[k];
    const double tr = wr[k] * xr - wi[k] * xi;
    const double ti = wi[k] * xr + wr[k] * xi;
    const double yr = rp[k], yi = ip[k];
    rq[k] = yr - tr;
    iq[k] = yi - ti;
    rp[k] = yr + tr;
    ip[k] = yi + ti;
  }
}

// The same, reading from the work arrays and writing the scaled results into the data.
inline void papillonsTablesEchelle(const double* __restrict sp, const double* __restrict sip,
                                   const double* __restrict sq, const double* __restrict siq,
                                   double* __restrict rp, double* __restrict ip,
                                   double* __restrict rq, double* __restrict iq,
                                   const double* __restrict wr, const double* __restrict wi,
                                   std::size_t n, double fr, double fi) {
  for (std::size_t k = 0; k < n; ++k) {
    const double xr = sq[k], xi = siq[k];
    const double tr = wr[k] * xr - wi[k] * xi;
    const double ti = wi[k] * xr + wr[k] * xi;
    const double yr = sp[k], yi = sip[k];
    rq[k] = (yr - tr) * fr;
    iq[k] = (yi - ti) * fi;
    rp[k] = (yr + tr) * fr;
    ip[k] = (yi + ti) * fi;
  }
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PELMORAX_VECTORISE __attribute__((target_clones("avx2", "default")))
#else
#define PELMORAX_VECTORISE
#endif

// One stage of span b (b >= 1) over the groups that start in [debut, fin), in place. wr[j],
// wi[j] are the twiddles of offset j (used for the offsets other than 0, b/4, b/2 and 3b/4).
PELMORAX_VECTORISE
void etage(double* re, double* im, std::size_t debut, std::size_t fin, std::size_t b,
           const double* wr, const double* wi) {
  const std::size_t quart = b / 4, demi = b / 2, troisQuarts = 3 * (b / 4);
  for (std::size_t g = debut; g < fin; g += 2 * b) {
    double* r = re + g;
    double* i = im + g;
    papillonSansTable<produitW1>(r, i, 0, b);
    if (b < 2) continue;
    papillonSansTable<produitWDemi>(r, i, demi, demi + b);
    if (b < 4) continue;
    papillonSansTable<produitWQuart>(r, i, quart, quart + b);
    papillonSansTable<produitWTroisQuarts>(r, i, troisQuarts, troisQuarts + b);
    const std::size_t debuts[4] = {1, quart + 1, demi + 1, troisQuarts + 1};
    const std::size_t fins[4] = {quart, demi, troisQuarts, b};
    for (int s = 0; s < 4; ++s) {
      const std::size_t j = debuts[s];
      if (fins[s] > j)
        papillonsTables(r + j, i + j, r + j + b, i + j + b, wr + j, wi + j, fins[s] - j);
    }
  }
}

// The last stage (b = N/2, one group, N >= 16): reads the work arrays, writes the data scaled
// by fr (real parts) and fi (imaginary parts). The twiddles of offset j are the tables' entry j.
PELMORAX_VECTORISE
void dernierEtage(const double* sr, const double* si, double* re, double* im, std::size_t n,
                  const double* cosinus, const double* sinus, double fr, double fi) {
  const std::size_t b = n / 2;
  const std::size_t quart = b / 4, demi = b / 2, troisQuarts = 3 * (b / 4);
  auto special = [&](std::size_t p, void (*produit)(double, double, double&, double&)) {
    double tr, ti;
    produit(sr[p + b], si[p + b], tr, ti);
    re[p + b] = (sr[p] - tr) * fr;
    im[p + b] = (si[p] - ti) * fi;
    re[p] = (sr[p] + tr) * fr;
    im[p] = (si[p] + ti) * fi;
  };
  special(0, produitW1);
  special(quart, produitWQuart);
  special(demi, produitWDemi);
  special(troisQuarts, produitWTroisQuarts);
  const std::size_t debuts[4] = {1, quart + 1, demi + 1, troisQuarts + 1};
  const std::size_t fins[4] = {quart, demi, troisQuarts, b};
  for (int s = 0; s < 4; ++s) {
    const std::size_t j = debuts[s];
    if (fins[s] > j)
      papillonsTablesEchelle(sr + j, si + j, sr + j + b, si + j + b, re + j, im + j, re + j + b,
                             im + j + b, cosinus + j, sinus + j, fins[s] - j, fr, fi);
  }
}

// Bit reversal (with the negation of the imaginary parts for the inverse direction) and the
// first three stages (spans 1, 2 and 4, whose twiddles need no table), eight points at a time,
// from the data into the work arrays.
template <bool kInverse>
void renversementEtTroisEtages(const double* re, const double* im, double* sr, double* si,
                               std::size_t n, const std::vector<std::uint32_t>& renverse) {
  const std::size_t h = n / 8;
  const std::size_t ecarts[8] = {0, 4 * h, 2 * h, 6 * h, 1 * h, 5 * h, 3 * h, 7 * h};
  for (std::size_t g = 0; g < h; ++g) {
    const std::size_t base = renverse[g];
    double r[8], i[8];
    for (int k = 0; k < 8; ++k) {
      r[k] = re[base + ecarts[k]];
      i[k] = kInverse ? -im[base + ecarts[k]] : im[base + ecarts[k]];
    }
    // Span 1: w = 1.
    for (int p = 0; p < 8; p += 2) papillonSansTable<produitW1>(r, i, p, p + 1);
    // Span 2: offsets 0 (w = 1) and 1 (w = -i).
    for (int p = 0; p < 8; p += 4) {
      papillonSansTable<produitW1>(r, i, p, p + 2);
      papillonSansTable<produitWDemi>(r, i, p + 1, p + 3);
    }
    // Span 4: offsets 0, 1, 2 and 3 are 0, b/4, b/2 and 3b/4.
    papillonSansTable<produitW1>(r, i, 0, 4);
    papillonSansTable<produitWQuart>(r, i, 1, 5);
    papillonSansTable<produitWDemi>(r, i, 2, 6);
    papillonSansTable<produitWTroisQuarts>(r, i, 3, 7);
    double* dr = sr + 8 * g;
    double* di = si + 8 * g;
    for (int k = 0; k < 8; ++k) {
      dr[k] = r[k];
      di[k] = i[k];
    }
  }
}

// Work arrays and the twiddles of the middle stages gathered in contiguous runs: those of span
// b at [b, 2b), for 8 <= b <= N/4. Kept from call to call (one set per thread).
struct Travail {
  TNvector re, im;
  TNvector cosinus, sinus;
};

void rassemble(std::size_t n, const TNvector& sinus, const TNvector& cosinus, Travail& t) {
  // Span N/4 takes the tables' even entries; every smaller span takes every other twiddle of
  // the span above it (the same entries of the tables, read in order).
  std::size_t b = n / 4;
  if (b < 8) return;
  for (std::size_t j = 0; j < b; ++j) {
    t.cosinus[b + j] = cosinus[2 * j];
    t.sinus[b + j] = sinus[2 * j];
  }
  for (b /= 2; b >= 8; b /= 2) {
    for (std::size_t j = 0; j < b; ++j) {
      t.cosinus[b + j] = t.cosinus[2 * b + 2 * j];
      t.sinus[b + j] = t.sinus[2 * b + 2 * j];
    }
  }
}

// Sizes 2 to 8: the plain steps, in place. Their spans (1, 2 and 4) have only the four
// offsets whose twiddles need no table, so no table is read.
void petiteFFT(std::size_t n, bool inverse, double* re, double* im) {
  renverseEnPlace(re, im, n);
  if (inverse)
    for (std::size_t k = 0; k < n; ++k) im[k] = -im[k];
  for (std::size_t b = 1; b < n; b *= 2) etage(re, im, 0, n, b, nullptr, nullptr);
  const double echelle = 1.0 / std::sqrt(static_cast<double>(n));
  const double echelleImaginaire = inverse ? -echelle : echelle;
  for (std::size_t k = 0; k < n; ++k) {
    re[k] *= echelle;
    im[k] *= echelleImaginaire;
  }
}

}  // namespace

void DetermineOrdreFFT(int N, int& ordre, int& erreur) {
  if (N < 2) {
    erreur = 1;
    return;
  }
  for (int o = kOrdreFFTMin; o <= kOrdreFFTMax; ++o) {
    if (N == (1 << o)) {
      ordre = o;
      erreur = 0;
      return;
    }
  }
  erreur = 2;
}

void PrepareTablesFFT(int N, TNvector& sinus, TNvector& cosinus) {
  if (N < 2) return;
  const std::size_t n = static_cast<std::size_t>(N);
  if (sinus.size() < n) sinus.resize(n);
  if (cosinus.size() < n) cosinus.resize(n);
  // The step's cosine in extended precision, kept as a double; the recurrence then works in
  // extended precision and rounds every entry to a double as it stores it.
  const double c = static_cast<double>(std::cos(6.283185307179586L / static_cast<long double>(N)));
  const double s = static_cast<double>(-std::sqrt(1.0L - static_cast<long double>(c) * c));
  cosinus[0] = 1.0;
  sinus[0] = 0.0;
  cosinus[1] = c;
  sinus[1] = s;
  const long double cl = c, sl = s;
  for (std::size_t k = 2; k < n / 2; ++k) {
    const long double ck = cosinus[k - 1], sk = sinus[k - 1];
    cosinus[k] = static_cast<double>(cl * ck - sl * sk);
    sinus[k] = static_cast<double>(sl * ck + cl * sk);
  }
}

bool CalculeFFT(int ordre, int N, bool inverse, TNvector& reel, TNvector& imaginaire,
                const TNvector& sinus, const TNvector& cosinus) {
  if (ordre < kOrdreFFTMin || ordre > kOrdreFFTMax || N != (1 << ordre)) return false;
  const std::size_t n = static_cast<std::size_t>(N);
  if (reel.size() < n || imaginaire.size() < n || sinus.size() < n / 2 || cosinus.size() < n / 2)
    return false;
  double* re = reel.data();
  double* im = imaginaire.data();
  if (n < 16) {
    petiteFFT(n, inverse, re, im);
    return true;
  }

  // Every butterfly computes exactly what the plain stage-by-stage loops compute; only the
  // order in which independent butterflies run differs: the bit reversal and the first three
  // stages in one pass, the middle stages block by block while a block fits in the cache, and
  // the scaling folded into the last stage.
  thread_local Travail travail;
  if (travail.re.size() < n) {
    travail.re.resize(n);
    travail.im.resize(n);
    travail.cosinus.resize(n);
    travail.sinus.resize(n);
  }
  double* sr = travail.re.data();
  double* si = travail.im.data();
  const std::vector<std::uint32_t>& renverse = groupesRenverses(ordre);
  if (inverse)
    renversementEtTroisEtages<true>(re, im, sr, si, n, renverse);
  else
    renversementEtTroisEtages<false>(re, im, sr, si, n, renverse);

  rassemble(n, sinus, cosinus, travail);
  const double* wr = travail.cosinus.data();
  const double* wi = travail.sinus.data();
  std::size_t b = 8;  // the next span to run
  for (const std::size_t taille : kBlocsDeCache) {
    const std::size_t bloc = std::min(taille, n / 2);
    if (2 * b > bloc) continue;
    const std::size_t premier = b;
    for (std::size_t debut = 0; debut < n; debut += bloc)
      for (b = premier; 2 * b <= bloc; b *= 2)
        etage(sr, si, debut, debut + bloc, b, wr + b, wi + b);
  }
  for (; b <= n / 4; b *= 2) etage(sr, si, 0, n, b, wr + b, wi + b);

  const double echelle = 1.0 / std::sqrt(static_cast<double>(n));
  dernierEtage(sr, si, re, im, n, cosinus.data(), sinus.data(), echelle,
               inverse ? -echelle : echelle);
  return true;
}

void MasqueExceptionsFlottantes() { platform::MaskFloatingPointExceptions(); }
