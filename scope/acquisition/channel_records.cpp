/*
 * Prepares the sample buffers and running extremes of a channel before a frame, then widens the
 * extremes sample by sample. PrepareTrames has to come before the first MAJExtremes, since it
 * seeds the extremes.
 */
#include "scope/acquisition/channel_records.h"

#include <algorithm>
#include <cmath>

QString TexteCourt8(const QString& texte) { return texte.left(8); }

namespace {

std::size_t TailleTrame(std::int64_t nbPts) {
  // 1024 points give 1025 elements. A negative count gives 1; cast directly, it would become a
  // huge size.
  return static_cast<std::size_t>(std::max<std::int64_t>(nbPts, 0) + 1);
}

}  // namespace

void InitialiseExtremes(TVoieMesuree& voie) {
  voie.max = kDepartMax;
  voie.min = kDepartMin;
}

void InitialiseExtremes(TVoieMesureeSpectre& voie) {
  voie.VMS1Max = kDepartMax;
  voie.VMS1Min = kDepartMin;
}

void PrepareTrames(TVoieMesuree& voie, std::int64_t nbPtsTrame0, std::int64_t nbPtsTrame1) {
  voie.tvA[0].assign(TailleTrame(nbPtsTrame0), 0.0f);
  voie.tvA[1].assign(TailleTrame(nbPtsTrame1), 0.0f);
  voie.axeVM = 0;
  voie.dessinee = true;
  InitialiseExtremes(voie);
}

void PrepareTrames(TVoieMesureeSpectre& voie, std::int64_t nbEchDo) {
  voie.tvA[0].assign(TailleTrame(nbEchDo), 0.0f);
  voie.tvA[1].assign(TailleTrame(nbEchDo), 0.0f);
  voie.dessinee = true;
  InitialiseExtremes(voie);
}

void MAJExtremes(TVoieMesuree& voie, float u) {
  if (std::isnan(u)) return;
  voie.max = std::max(voie.max, u);
  voie.min = std::min(voie.min, u);
}

void MAJExtremes(TVoieMesureeSpectre& voie, float u) {
  if (std::isnan(u)) return;
  // Only the running pair moves here; max and min of the spectrum channel stay untouched during
  // the frame.
  voie.VMS1Max = std::max(voie.VMS1Max, u);
  voie.VMS1Min = std::min(voie.VMS1Min, u);
}
