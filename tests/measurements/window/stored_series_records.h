#pragma once
// Stored records for the tests of the series table, its settings and legends: sweep series of
// zero samples, each drawn, and Bode series of 20 points a decade from 10 Hz.
#include <cmath>
#include <cstdint>
#include <vector>

#include "scope/acquisition/measurement_record.h"

namespace series_test {

// A sweep record of n drawn series "U0", "U1" … of `points` zero samples over `duree` seconds;
// series 0 is the XY abscissa.
inline TDonnees Balayage(int n, std::int64_t points, double duree) {
  TDonnees d;
  d.modeGeneral = 0;
  d.BalXYDispoDo = true;
  d.nbVM = n;
  d.nbPtsDo[0] = points;
  d.dureeTotaleDo = duree;
  d.dtDo = points > 0 ? duree / static_cast<double>(points) : 0;
  for (int k = 0; k < n; ++k) {
    TVoieMesuree v;
    v.tvA[0].assign(static_cast<std::size_t>(points), 0.0f);
    v.sEnteteVMX = v.sEnteteBase = QStringLiteral("U%1").arg(k);
    v.posVD = k;
    d.VM.push_back(v);
    d.VD.push_back(k);
  }
  d.nbVD = n;
  d.VoieAbsDo = 0;
  return d;
}

// A Bode record of one drawn series "NM//H0", "NM//H1" … for each count of points: point i at
// 10 Hz × 10^(i / 20), every point inside the drawn range.
inline TDonnees Bode(const std::vector<int>& points) {
  TDonnees d;
  d.modeGeneral = 3;
  d.BodeDispoDo = true;
  for (std::size_t k = 0; k < points.size(); ++k) {
    TSerieBode s;
    s.nbVBode = points[k];
    for (int i = 0; i < points[k]; ++i) {
      TEBode p;
      p.fr2 = 10.0f * std::pow(10.0f, i / 20.0f);
      p.tr = 1.0f / (1 + i);
      p.db = -static_cast<float>(i);
      p.phi = -0.01f * static_cast<float>(i);
      p.TrRe = 0.1f * static_cast<float>(i);
      p.TrIm = -0.2f * static_cast<float>(i);
      s.VBode.push_back(p);
    }
    s.kMinB = 0;
    s.kMaxB = points[k] - 1;
    s.sEnteteCMB = s.sEnteteBase = QStringLiteral("NM//H%1").arg(k);
    s.posCDB = static_cast<int>(k);
    d.CMB.push_back(s);
    d.CDB.push_back(static_cast<int>(k));
  }
  d.nbCourbesBode = static_cast<int>(points.size());
  d.nbCDB = d.nbCourbesBode;
  return d;
}

}  // namespace series_test
