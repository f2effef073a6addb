#include "measurements/render/legend_axes.h"

#include "scope/cursors/coordinate_transforms.h"

namespace {

int Type(int t) { return t == 0 ? 0 : 1; }

TAxeLegende Frequence(const TDonnees& dm, const TEcranOscillo& e) {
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
      return {fz + 2,
              Frequence(dm, e),
              {[&](float v) { return yeBodeDB(v, 0, e, dm); }, [&](float y) { return ggBodeDB(y, 0, e, dm); }}};
    case 1:
      return {fz,
              Frequence(dm, e),
              {[&](float v) { return yeBodePhase(v, 0, e, dm); }, [&](float y) { return phiBodePhase(y, 0, e, dm); }}};
    case 2:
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
