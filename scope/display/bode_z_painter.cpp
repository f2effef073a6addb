// The Bode and impedance branches of the curve painter.
#include "scope/display/bode_z_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_display.h"

void PolyligneBrisee(platform::TCanvas& canvas, int premier, int limiteRecherche, int dernier,
                     const std::function<bool(int)>& valide, const std::function<QPoint(int)>& point,
                     const std::function<void(QPoint)>& apresLigne) {
  int i = premier;
  while (i < limiteRecherche && !valide(i)) ++i;
  // limiteRecherche is exclusive, while dernier is inclusive. With premier 0, limiteRecherche 5
  // and dernier 9, a series valid only from 5 on draws nothing. A first valid point at dernier is
  // dropped too, as no line could follow it.
  if (i >= limiteRecherche || i >= dernier) return;
  canvas.MoveTo(point(i).x(), point(i).y());
  bool precedentValide = true;
  for (++i; i <= dernier; ++i) {
    // An invalid point only marks the break. With points 2, 3, 5 and 6 valid and 4 invalid, the
    // calls are MoveTo 2, LineTo 3, MoveTo 5, LineTo 6. A valid point alone between two invalid
    // ones leaves no line and is not reported to apresLigne.
    if (!valide(i)) {
      precedentValide = false;
      continue;
    }
    const QPoint p = point(i);
    if (precedentValide) {
      canvas.LineTo(p.x(), p.y());
      if (apresLigne) apresLigne(p);
    } else {
      canvas.MoveTo(p.x(), p.y());
    }
    precedentValide = true;
  }
}

namespace {

QPoint ArrondiPointTiret(QPointF p) { return {platform::Round32(p.x()), platform::Round32(p.y())}; }

// Each dash sets its own start, so gaps need no pen movement. Only the ends are rounded; the walk
// itself stays in real positions and gathers no rounding error.
void SegmentTiret(platform::TCanvas& c, QPointF a, QPointF b) {
  const QPoint pa = ArrondiPointTiret(a), pb = ArrondiPointTiret(b);
  c.MoveTo(pa.x(), pa.y());
  c.LineTo(pb.x(), pb.y());
}

}  // namespace

void PolyligneTiretee(platform::TCanvas& canvas, int premier, int dernier, float longueur, float periode,
                      const std::function<bool(int)>& valide, const std::function<QPointF(int)>& point) {
  // Every dash and gap must move the walk on, or it would never reach the next point.
  const bool tirets = std::isfinite(longueur) && std::isfinite(periode) && longueur >= 0.5f && periode >= longueur;
  // reste is the length still to go in the present dash or gap, and baisse tells which of the two
  // it is. Both outlive a segment, which is what carries the pattern across points.
  double reste = longueur;
  bool baisse = true;
  bool precedentValide = false;
  QPointF p0;
  for (int i = premier; i <= dernier; ++i) {
    if (!valide(i)) {
      precedentValide = false;
      continue;
    }
    const QPointF p1 = point(i);
    // The first point after a break only sets the start of the next segment and resets the pattern
    // to a full dash.
    if (!precedentValide) {
      reste = longueur;
      baisse = true;
      p0 = p1;
      precedentValide = true;
      continue;
    }
    if (!tirets) {
      SegmentTiret(canvas, p0, p1);
      p0 = p1;
      continue;
    }
    const QPointF d = p1 - p0;
    const double norme = std::hypot(d.x(), d.y());
    const QPointF u = d / norme;
    QPointF cur = p0;
    for (;;) {
      QPointF q = cur + reste * u;
      // The end test looks at x only (the points advance in frequency); a test that fails (two
      // equal points) ends the segment too.
      if (!(q.x() < p1.x())) {
        q = p1;
        if (baisse) SegmentTiret(canvas, cur, q);
        // The part walked is taken off, so the next segment finishes the same dash or gap. With
        // longueur 6 and periode 10, a horizontal segment from 0 to 8 draws 0 to 6 and uses 2 of
        // the gap's 4 pixels; the segment from 8 to 20 then skips to 10 and draws 10 to 16.
        reste -= std::hypot(q.x() - cur.x(), q.y() - cur.y());
        break;
      }
      if (baisse) SegmentTiret(canvas, cur, q);
      cur = q;
      baisse = !baisse;
      // A gap is the period less the dash, and may be 0 when the two are equal; the walk still
      // advances through the dashes.
      reste = baisse ? longueur : periode - longueur;
    }
    p0 = p1;
  }
}

namespace {

// Holds references only, so it must not outlive the objects it is given; DessineBodeZO builds one
// for a single call. The screen is only read, while the record and the display state also receive
// positions.
class TPeintreBodeZ {
 public:
  TPeintreBodeZ(TAffichageOscillo& a, platform::TCanvas& c, TEcranOscillo& e, TDonnees& dm, const TParamDessinOsc& p)
      : a_(a), c_(c), e_(e), dm_(dm), p_(p) {}

  void bode() {
    // An empty first series counts as no measurement at all. A later empty series is harmless: its
    // upper bound becomes -1 and the curve search ends at once.
    if (dm_.nbCourbesBode == 0 || dm_.CMB.empty() || dm_.CMB[0].VBode.empty()) return;
    const int freq = dm_.typeEchBodeZFreq;
    const auto xFreq = [&](float f) { return freq == 0 ? xeBodeZLin(f, e_, dm_) : xeBodeZLog(f, e_, dm_); };
    // An unknown frequency scale suppresses the gain and phase curves only; Nyquist and Black have
    // no frequency axis and are still drawn.
    const bool freqConnue = freq == 0 || freq == 1;
    for (int diagramme = 0; diagramme < 4; ++diagramme) {
      if (!dm_.ModesBode[static_cast<std::size_t>(diagramme)]) continue;
      for (std::int32_t k = 0; k < dm_.nbCDB && static_cast<std::size_t>(k) < dm_.CDB.size(); ++k) {
        // CDB lists the series to draw as indices into CMB. The colour follows the series index v,
        // not the place k in the list, so a series keeps its colour when others are hidden.
        const std::int32_t v = dm_.CDB[static_cast<std::size_t>(k)];
        if (v < 0 || static_cast<std::size_t>(v) >= dm_.CMB.size()) continue;
        TSerieBode& s = dm_.CMB[static_cast<std::size_t>(v)];
        const int n = static_cast<int>(s.VBode.size());
        const auto pt = [&s](int i) -> const TEBode& { return s.VBode[static_cast<std::size_t>(i)]; };
        c_.Pen.Color = CouleurListe(p_.clsDBode, v);
        // Every range is held within the series' points.
        const int kMinB = std::max(s.kMinB, 0), kMaxB = std::min(s.kMaxB, n - 1);
        // With 50 points, a stored end of 80 becomes 49. The tests in the cases below compare the
        // stored bounds; a range that clamping leaves empty is caught by PolyligneBrisee.
        const int kMinR = std::max(s.kMinR, 0), kMaxR = std::min(s.kMaxR, n - 1);
        switch (diagramme) {
          case 0: {  // gain
            if (!freqConnue || s.kMinB >= s.kMaxB) break;
            if (dm_.typeEchBodeGain == 0)
              courbe(kMinB, kMaxB, kMaxB, [&](int i) { return Fini(pt(i).fr2, pt(i).tr) && pt(i).err == 0; },
                     [&](int i) { return QPoint(xFreq(pt(i).fr2), yeBodeLin(pt(i).tr, v, e_, dm_)); });
            else if (dm_.typeEchBodeGain == 1)
              courbe(kMinB, kMaxB, kMaxB, [&](int i) { return Fini(pt(i).fr2, pt(i).db) && pt(i).err == 0; },
                     [&](int i) { return QPoint(xFreq(pt(i).fr2), yeBodeDB(pt(i).db, v, e_, dm_)); });
            break;
          }
          case 1:  // phase
            if (!freqConnue || s.kMinB >= s.kMaxB || !s.CourbePhaseDessinee) break;
            courbe(kMinB, kMaxB, kMaxB, [&](int i) { return Fini(pt(i).fr2, pt(i).phi) && pt(i).err == 0; },
                   [&](int i) { return QPoint(xFreq(pt(i).fr2), yeBodePhase(pt(i).phi, v, e_, dm_)); });
            break;
          case 2:  // Nyquist: from kMinR to the end of the gain range
            if (s.kMinR >= s.kMaxR) break;
            // kMaxR limits only the search for the first point. With kMinR 10, kMaxR 20 and kMaxB
            // 40, a first valid point at 12 starts a curve that runs on to 40, but if 10 to 19 are
            // all invalid nothing is drawn.
            courbe(kMinR, kMaxR, kMaxB, [&](int i) { return Fini(pt(i).TrRe, pt(i).TrIm) && pt(i).err == 0; },
                   [&](int i) { return QPoint(xeBodeNyqRe(pt(i).TrRe, e_, dm_), yeBodeNyqIm(pt(i).TrIm, v, e_, dm_)); },
                   [&s](QPoint q) {
                     // Each line overwrites the spot, so it ends on the last point joined by a
                     // line. If no line is drawn, the former position remains.
                     s.xeSpotNyq = q.x();
                     s.yeSpotNyq = q.y();
                   });
            break;
          case 3:  // Black
            // Black plots gain against phase, so it depends on the same CourbePhaseDessinee flag
            // as the phase curve.
            if (s.kMinR >= s.kMaxR || !s.CourbePhaseDessinee) break;
            courbe(kMinR, kMaxR, kMaxB, [&](int i) { return Fini(pt(i).phi, pt(i).db) && pt(i).err == 0; },
                   [&](int i) { return QPoint(xeBodeBlackPhase(pt(i).phi, e_, dm_), yeBodeBlackdB(pt(i).db, v, e_, dm_)); },
                   [&s](QPoint q) {
                     s.xeSpotBlack = q.x();
                     s.yeSpotBlack = q.y();
                   });
            break;
          default:
            break;
        }
      }
    }
  }

  void impedance() {
    if (dm_.nbCourbesZ == 0 || dm_.CMZ.empty() || dm_.CMZ[0].VZ.empty()) return;
    const int freq = dm_.typeEchBodeZFreq;
    const bool freqConnue = freq == 0 || freq == 1;
    const auto& modes = dm_.ModesZ;  // real part, imaginary part, modulus, phase, Nyquist
    // The x of every valid point of every series, before rounding; the read-outs use them.
    if ((modes[0] || modes[1] || modes[2] || modes[3]) && freqConnue) {
      // Covers the measured series, not just those listed in CDZ, and must run before the drawing
      // loop, which takes its abscissas from fr2E.
      for (std::int32_t v = 0; v < dm_.nbCourbesZ && static_cast<std::size_t>(v) < dm_.CMZ.size(); ++v) {
        TSerieZ& s = dm_.CMZ[static_cast<std::size_t>(v)];
        if (s.kMinB < 0) continue;
        const int fin = std::min(s.kMaxB_, static_cast<int>(s.VZ.size()) - 1);
        for (int i = s.kMinB; i <= fin; ++i) {
          TEZ& p = s.VZ[static_cast<std::size_t>(i)];
          // Points with err set keep their former fr2E; the validity tests below check err, so
          // that old value is not drawn.
          if (p.err == 0) p.fr2E = freq == 0 ? xeBodeZLinr(p.fr2, e_, dm_) : xeBodeZLogr(p.fr2, e_, dm_);
        }
      }
    }
    const int zz = dm_.typeEchZZ;
    const bool zzConnue = zz == 0 || zz == 1;
    // The values are indices into ModesZ. The modulus comes first, so the dashed real and
    // imaginary parts are drawn after it and lie over it.
    constexpr int kOrdre[5] = {2, 0, 1, 3, 4};  // modulus, real part, imaginary part, phase, Nyquist
    for (int diagramme : kOrdre) {
      if (!modes[static_cast<std::size_t>(diagramme)]) continue;
      for (std::int32_t k = 0; k < dm_.nbCDZ && static_cast<std::size_t>(k) < dm_.CDZ.size(); ++k) {
        const std::int32_t v = dm_.CDZ[static_cast<std::size_t>(k)];
        if (v < 0 || static_cast<std::size_t>(v) >= dm_.CMZ.size()) continue;
        TSerieZ& s = dm_.CMZ[static_cast<std::size_t>(v)];
        if (s.kMinB >= s.kMaxB_) continue;
        const int premier = std::max(s.kMinB, 0);
        const int dernier = std::min(s.kMaxB_, static_cast<int>(s.VZ.size()) - 1);
        const auto pt = [&s](int i) -> TEZ& { return s.VZ[static_cast<std::size_t>(i)]; };
        // Solid curves round the stored abscissa, the same one the dashed curves use unrounded, so
        // they line up on the frequency axis.
        const auto xE = [&](int i) { return platform::Round32(pt(i).fr2E); };
        c_.Pen.Color = CouleurListe(p_.clsDZ, v);
        switch (diagramme) {
          case 2:  // modulus
            if (!freqConnue || !zzConnue) break;
            if (zz == 0)
              courbe(premier, dernier, dernier, [&](int i) { return pt(i).err == 0 && Fini(pt(i).fr2E, pt(i).ZZ); },
                     [&](int i) { return QPoint(xE(i), yeZLinZ(pt(i).ZZ, e_)); });
            else
              courbe(premier, dernier, dernier, [&](int i) { return pt(i).err == 0 && Fini(pt(i).fr2E, pt(i).LogZZ); },
                     [&](int i) { return QPoint(xE(i), yeZLogZ(pt(i).LogZZ, e_)); });
            break;
          case 0:    // real part
          case 1: {  // imaginary part
            if (!freqConnue || !zzConnue) break;
            const bool reel = diagramme == 0;
            // The rows of the whole range are stored before drawing starts, because yE below reads
            // them back. Linear and logarithmic rows have separate fields, so those of the scale
            // not in use are left as they were.
            for (int i = premier; i <= dernier; ++i) {
              TEZ& p = pt(i);
              if (p.err != 0) continue;
              if (zz == 0)
                (reel ? p.ReZE : p.ImZE) = yeZLinZr(reel ? p.ReZ : p.ImZ, e_);
              else
                (reel ? p.LogReZE : p.LogImZE) = yeZLogZr(reel ? p.LogAbsReZ : p.LogAbsImZ, e_);
            }
            const auto yE = [&](int i) -> float {
              const TEZ& p = pt(i);
              if (zz == 0) return reel ? p.ReZE : p.ImZE;
              return reel ? p.LogReZE : p.LogImZE;
            };
            // Each part has its own dash length and period. Positions go in unrounded, so that the
            // pattern's length is measured along the true curve.
            PolyligneTiretee(c_, premier, dernier, reel ? e_.lpReZe : e_.lpImZe, reel ? e_.ppReZe : e_.ppImZe,
                             [&](int i) { return pt(i).err == 0 && Fini(pt(i).fr2E, yE(i)); },
                             [&](int i) { return QPointF(pt(i).fr2E, yE(i)); });
            break;
          }
          case 3:  // phase
            if (!freqConnue) break;
            courbe(premier, dernier, dernier, [&](int i) { return pt(i).err == 0 && Fini(pt(i).fr2E, pt(i).PhiZ); },
                   [&](int i) { return QPoint(xE(i), yeZPhiZ(pt(i).PhiZ, e_)); });
            break;
          case 4:  // Nyquist
            courbe(premier, dernier, dernier, [&](int i) { return pt(i).err == 0 && Fini(pt(i).ReZ, pt(i).ImZ); },
                   [&](int i) { return QPoint(xeZNyqRe(pt(i).ReZ, e_), yeZNyqIm(pt(i).ImZ, e_)); },
                   [this](QPoint q) {
                     // This spot belongs to the display state, not to the series as in the Bode
                     // diagrams: with several series, the last one to draw a line sets it.
                     a_.etat.xeSpotZ = q.x();
                     a_.etat.yeSpotZ = q.y();
                   });
            break;
          default:
            break;
        }
      }
    }
  }

 private:
  // A point can have err at 0 and still hold an infinite or undefined value; the curves treat it
  // as a gap too.
  static bool Fini(float a, float b) { return std::isfinite(a) && std::isfinite(b); }
  static platform::TColor CouleurListe(const std::vector<platform::TColor>& l, std::int32_t i) {
    // A series beyond the end of the colour list is drawn in white.
    return i >= 0 && static_cast<std::size_t>(i) < l.size() ? l[static_cast<std::size_t>(i)] : platform::clWhite;
  }
  void courbe(int premier, int limite, int dernier, const std::function<bool(int)>& valide,
              const std::function<QPoint(int)>& point, const std::function<void(QPoint)>& apres = {}) {
    PolyligneBrisee(c_, premier, limite, dernier, valide, point, apres);
  }

  TAffichageOscillo& a_;
  platform::TCanvas& c_;
  TEcranOscillo& e_;
  TDonnees& dm_;
  const TParamDessinOsc& p_;
};

}  // namespace

void DessineBodeZO(TAffichageOscillo& affichage, platform::TCanvas& canvas1, TEcranOscillo& ecran, TDonnees& DM,
                   const TParamDessinOsc& pDessin) {
  TPeintreBodeZ peintre(affichage, canvas1, ecran, DM, pDessin);
  // In any other mode nothing is drawn.
  if (DM.modeGeneral == mgBode)
    peintre.bode();
  else if (DM.modeGeneral == mgZ)
    peintre.impedance();
}
