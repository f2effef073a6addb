#pragma once
// Stored records for the tests of the series table, its settings and legends: sweep series of
// zero samples, each drawn, spectra of flat lines, Bode series of 20 points a decade from 10 Hz,
// and impedance series of a capacitor.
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

// An impedance record of n series "Z0", "Z1" … of a 1 µF capacitor, ten points from 100 Hz to
// 10 kHz: Im Z from -1600 to -16 Ω, Re Z a fraction of an ohm of noise; the Nyquist diagram
// alone shown.
inline TDonnees ImpedancesDeCondensateurs(int n) {
  TDonnees d;
  d.modeGeneral = 4;
  d.ZDispoDo = true;
  d.ModesZ = {false, false, false, false, true};
  for (int k = 0; k < n; ++k) {
    TSerieZ s;
    s.nbVZ = 10;
    for (int i = 0; i < s.nbVZ; ++i) {
      TEZ p;
      p.fr2 = 100.0f * std::pow(10.0f, i / 4.5f);
      p.ImZ = -1.0f / (2 * 3.14159265f * p.fr2 * 1e-6f);
      p.ReZ = (i % 2 == 0 ? 1.0f : -1.0f) * (0.5f + 0.1f * static_cast<float>(k));
      p.ZZ = std::hypot(p.ReZ, p.ImZ);
      s.VZ.push_back(p);
    }
    s.ReZMinVM = -0.5f - 0.1f * static_cast<float>(k);
    s.ReZMaxVM = 0.5f + 0.1f * static_cast<float>(k);
    s.ImZMinVM = s.VZ.front().ImZ;
    s.ImZMaxVM = s.VZ.back().ImZ;
    s.ZZMinVM = -s.ImZMaxVM;
    s.ZZMaxVM = -s.ImZMinVM;
    s.kMinB = 0;
    s.kMaxB_ = s.nbVZ - 1;
    s.sEnteteCMZ = s.sEnteteBase = QStringLiteral("Z%1").arg(k);
    s.posCDZ = k;
    d.CMZ.push_back(s);
    d.CDZ.push_back(k);
  }
  d.nbCourbesZ = n;
  d.nbCDZ = n;
  return d;
}

// A spectrum record of n series "S0", "S1" … of `points` samples of 0.5 V and lines of 1 mV
// every `pas` hertz, each with a signal scale of its own; `type` and `mode2` the kind of spectrum
// and the one-series or all-series table.
inline TDonnees Spectre(int n, int points, double pas, int type = 0, int mode2 = 0) {
  TDonnees d;
  d.modeGeneral = 2;
  d.spectreDispoDo = true;
  d.TypeSpectre = type;
  d.modeSpectre2 = mode2;
  d.nbVMS = n;
  d.nbPtsDoS = points;
  d.pasFDo = pas;
  d.dtDoS = 1e-4;
  d.dureeTotaleDoSX = points * 1e-4;
  for (int k = 0; k < n; ++k) {
    TVoieMesureeSpectre v;
    v.tvA[0].assign(static_cast<std::size_t>(points), 0.5f);
    v.SPAmpl.assign(static_cast<std::size_t>(points), 0.001);
    v.SPPhiX.assign(static_cast<std::size_t>(points), 0.1);
    v.sEnteteVMS = v.sEnteteBase = QStringLiteral("S%1").arg(k);
    v.normeC = 2.0f + k;
    v.posVD = k;
    d.VMS.push_back(v);
    d.CDS.push_back(k);
    d.SSD_.push_back(false);
  }
  d.nbCDS = n;
  return d;
}

}  // namespace series_test
