/*
 * Pairs each Bode or impedance diagram with the forward and inverse transforms that the record's
 * scale types call for, and computes the diagram's inner rectangle on the page. The legend layout
 * asks for both with the same diagram number, so the numbering has to agree between the axes and
 * the rectangles. The choice of linear or logarithmic functions and the slot k are fixed when the
 * axes are built, while the conversions themselves read the record and the screen model at each
 * call. Both objects must therefore outlive the axes.
 */
#include "measurements/render/legend_axes.h"

#include "scope/cursors/coordinate_transforms.h"

namespace {

// Keeps the anchor slot within 0 to 3: a raw scale type of 2 would give 2 + 2 = 4 on a logarithmic
// gain axis.
int Type(int t) { return t == 0 ? 0 : 1; }

// The diagram x1..x2 by y1..y2 of the screen's model within its margins (left, right, top,
// bottom), placed on the page.
QRect Interieur(const TEcranOscillo& e, int x1, int x2, int y1, int y2, int gauche, int droite, int haut, int bas) {
  // The margins are added in the model's own coordinates, before fzmbX and fzmbY, so they are
  // scaled with the diagram; the page offset is added last.
  const QRect r(QPoint(e.posXO + e.fzmbX(static_cast<float>(x1 + gauche)), e.posYO + e.fzmbY(static_cast<float>(y1 + haut))),
                QPoint(e.posXO + e.fzmbX(static_cast<float>(x2 - droite)), e.posYO + e.fzmbY(static_cast<float>(y2 - bas))));
  // Margins wider than the diagram put the second corner before the first. Returning a null
  // rectangle lets DansDiagramme recognise the case and leave the box alone.
  return r.isValid() ? r : QRect();
}

TAxeLegende Frequence(const TDonnees& dm, const TEcranOscillo& e) {
  // The lambdas capture reference parameters, so they stay bound to the caller's objects after
  // this function has returned.
  if (Type(dm.typeEchBodeZFreq) == 0)
    return {[&](float f) { return xeBodeZLin(f, e, dm); }, [&](float x) { return frBodeZLin(x, e, dm); }};
  return {[&](float f) { return xeBodeZLog(f, e, dm); }, [&](float x) { return frBodeZLog(x, e, dm); }};
}

}  // namespace

TAxesLegende AxesLegendeBode(const TDonnees& dm, const TEcranOscillo& e, int d) {
  const int fz = Type(dm.typeEchBodeZFreq), g = Type(dm.typeEchBodeGain);
  switch (d) {
    case 0:
      if (g == 0)
        return {fz,
                Frequence(dm, e),
                {[&](float v) { return yeBodeLin(v, 0, e, dm); }, [&](float y) { return trBodeLin(y, 0, e, dm); }}};
      // The decibel scale uses the upper pair of slots: 2 with a linear frequency axis, 3 with a
      // logarithmic one.
      return {fz + 2,
              Frequence(dm, e),
              {[&](float v) { return yeBodeDB(v, 0, e, dm); }, [&](float y) { return ggBodeDB(y, 0, e, dm); }}};
    case 1:
      // The phase has a single ordinate scale, so only the frequency type chooses between slots 0
      // and 1.
      return {fz,
              Frequence(dm, e),
              {[&](float v) { return yeBodePhase(v, 0, e, dm); }, [&](float y) { return phiBodePhase(y, 0, e, dm); }}};
    case 2:
      // Neither axis carries the frequency here, so one slot serves whatever the record's scale
      // types are.
      return {0,
              {[&](float v) { return xeBodeNyqRe(v, e, dm); }, [&](float x) { return trBodeNyqRe(x, e, dm); }},
              {[&](float v) { return yeBodeNyqIm(v, 0, e, dm); }, [&](float y) { return trBodeNyqIm(y, 0, e, dm); }}};
    default:
      return {
          0,
          {[&](float v) { return xeBodeBlackPhase(v, e, dm); }, [&](float x) { return phiBodeBlackPhase(x, e, dm); }},
          {[&](float v) { return yeBodeBlackdB(v, 0, e, dm); }, [&](float y) { return ggBodeBlackdB(y, 0, e, dm); }}};
  }
}

TAxesLegende AxesLegendeZ(const TDonnees& dm, const TEcranOscillo& e, int d) {
  const int fz = Type(dm.typeEchBodeZFreq), zz = Type(dm.typeEchZZ);
  switch (d) {
    case 0:
    case 1:
    case 2:
      // The three diagrams share their ordinate transforms; their legends differ only by the entry
      // d that the caller picks in the record.
      if (zz == 0)
        return {fz, Frequence(dm, e), {[&](float v) { return yeZLinZ(v, e); }, [&](float y) { return ZZLinZ(y, e); }}};
      return {
          fz + 2, Frequence(dm, e), {[&](float v) { return yeZLogZ(v, e); }, [&](float y) { return ZZLogZ(y, e); }}};
    case 3:
      return {fz, Frequence(dm, e), {[&](float v) { return yeZPhiZ(v, e); }, [&](float y) { return phiZZ(y, e); }}};
    default:
      return {0,
              {[&](float v) { return xeZNyqRe(v, e); }, [&](float x) { return ReZNyq(x, e); }},
              {[&](float v) { return yeZNyqIm(v, e); }, [&](float y) { return ImZNyq(y, e); }}};
  }
}

QRect InterieurDiagrammeBode(const TEcranOscillo& e, int d) {
  const int x1 = e.xeBodeGainPhaseZ1, x2 = e.xeBodeGainPhaseZ2;
  switch (d) {
    case 0:
      return Interieur(e, x1, x2, e.yeBodeGain1, e.yeBodeGain2, e.mGauBodeGain, e.mDroBodeGain, e.mSupBodeGain,
                       e.mInfBodeGain);
    case 1:
      return Interieur(e, x1, x2, e.yeBodePhase1, e.yeBodePhase2, e.mGauBodePhase, e.mDroBodePhase, e.mSupBodePhase,
                       e.mInfBodePhase);
    case 2:
      return Interieur(e, e.xeBodeNyq1, e.xeBodeNyq2, e.yeBodeNyq1, e.yeBodeNyq2, e.mGauBodeNyq, e.mDroBodeNyq,
                       e.mSupBodeNyq, e.mInfBodeNyq);
    default:
      return Interieur(e, e.xeBodeBlack1, e.xeBodeBlack2, e.yeBodeBlack1, e.yeBodeBlack2, e.mGauBodeBlack,
                       e.mDroBodeBlack, e.mSupBodeBlack, e.mInfBodeBlack);
  }
}

QRect InterieurDiagrammeZ(const TEcranOscillo& e, int d) {
  const int x1 = e.xeBodeGainPhaseZ1, x2 = e.xeBodeGainPhaseZ2;
  switch (d) {
    case 0:
    case 1:
    case 2: return Interieur(e, x1, x2, e.yeZZ1, e.yeZZ2, e.mGauZZ, e.mDroZZ, e.mSupZZ, e.mInfZZ);
    case 3: return Interieur(e, x1, x2, e.yeZPhi1, e.yeZPhi2, e.mGauZPhi, e.mDroZPhi, e.mSupZPhi, e.mInfZPhi);
    default:
      return Interieur(e, e.xeZNyq1, e.xeZNyq2, e.yeZNyq1, e.yeZNyq2, e.mGauZNyq, e.mDroZNyq, e.mSupZNyq, e.mInfZNyq);
  }
}
