// The GDI coordinate transforms: every member of every kind (own screen, given screen, stored
// record) in one table, each row stating the member's origin, its direction and its scale as
// the rule gives them. The checks run over the table: rounding of the scaled term alone, the
// round trips, the zoom, the degenerate scales; then the few identities that tie the kinds.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scope/cursors/coordinate_transforms.h"
#include "scope/cursors/pixel_rounding.h"
#include "scope/cursors/spectrum_frequency_index.h"
#include "scope/cursors/window_transforms.h"

namespace {

using E = long double;

// One member and its inverse, with what the rule says of them: pixel = origine + sens × R(terme),
// terme = (value − valeur0) ÷ unite (linear members) or the given function (logarithmic axis).
struct Membre {
  // A row is read through four data: origine is the pixel where the term is zero, sens is +1 for
  // columns and -1 for rows (which grow downwards as values rise), valeur0 is the value lying on
  // origine, and unite is the value spanned by one pixel. With origine 311, sens -1, valeur0 0.25
  // and unite 1/32, the value 0.3125 has the term 2 and falls on row 309.
  std::string nom;
  std::function<int(float)> pixel;
  std::function<float(float)> inverse;  // empty where the member has no inverse
  std::function<float(float)> reel;     // the unrounded form, where there is one
  int origine = 0;
  int sens = +1;
  E valeur0 = 0, unite = 1;
  std::function<E(E)> termeLog;   // set for the logarithmic axis
  std::function<E(E)> valeurLog;  // its inverse
  bool zoome = true;              // the screen's zoom enters (false for the own-screen kind)
  E portee = 400;                 // the terms tried either side of the origin, in pixels

  // termeLog takes precedence when it is set; valeur0 and unite are then not read. Terme and
  // ValeurDe must stay inverses of each other, since the checks choose a term, turn it into a
  // value and compare the resulting pixel with that term.
  E Terme(E v) const { return termeLog ? termeLog(v) : (v - valeur0) / unite; }
  // The value is narrowed to float because the members take floats. The term actually met can
  // therefore differ slightly from t, and a check on drawn values has to recompute it with Terme
  // instead of reusing t.
  float ValeurDe(E t) const { return static_cast<float>(valeurLog ? valeurLog(t) : valeur0 + t * unite); }
};

// The geometry of a screen, a record and the window's channels. Exacte: scales that are powers
// of two, so that a chosen term is met exactly; else drawn at random from the generator.
struct Geometrie {
  TEcranOscillo e;        // a given screen, with its offset and zoom
  TEcranOscillo eo;       // the window's own screen: no offset, zoom 1
  TDonnees dm;
  TEtatCanauxOscillo canaux;

  Geometrie(std::mt19937* g, float zoom) {
    // The lower bound keeps drawn scales well away from zero, so divisions by them stay finite.
    // Zero scales are set by hand in the degenerate test.
    std::uniform_real_distribution<float> echelle(0.75f, 60.0f);
    std::uniform_int_distribution<int> ori(-300, 700);
    // A null generator selects the written value; otherwise that value is ignored and one is
    // drawn. Each call consumes the generator, so adding, removing or reordering calls changes
    // every later draw for a given seed.
    auto S = [&](float exacte) { return g == nullptr ? exacte : echelle(*g); };
    auto O = [&](int exacte) { return g == nullptr ? exacte : ori(*g); };
    // Both screens go through the same assignments but draw separately. They are equal here in the
    // exact geometry and different in a drawn one, so a member reading the wrong screen shows up
    // there.
    for (TEcranOscillo* s : {&e, &eo}) {
      TEcranOscillo& x = *s;
      x.xOriO = O(40), x.yOriO = O(300), x.xOriXYO = O(200);
      x.ppdOh = S(16), x.ppdOv = S(8);
      x.xOriSpecSpecLIN = O(30), x.ppdSPEC_HoriSPEC = S(32);
      x.yOriSpecX = O(400), x.ppdSPEC_VertSansC = S(4);
      x.yOriSpecS = O(350), x.ppdSPEC_VertSPEC = S(2);
      x.yOriSpecC = O(120), x.ppdSPEC_VertCourbe = S(8);
      x.xOriSpecCourbeX = O(25), x.ppdSPEC_HoriCOURBE = S(16);
      x.xOriBodeDbTrZ = O(50), x.fg1BodeZ = g == nullptr ? 2.0f : S(10), x.echBodeZFreqLog = S(64),
      x.echBodeZFreqLin = S(0.5f);
      x.yOriBodeGaindb = O(100), x.echBodedB = S(4), x.yOriBodeGainTr = O(110), x.echBodeTr = S(128);
      x.yOriBodePhase = O(260), x.echBodePhase = S(32);
      x.xOriBodeNyq = O(600), x.yOriBodeNyq = O(150), x.echBodeNyqReel = S(64), x.echBodeNyqImag = S(32);
      x.xOriBodeBlack = O(650), x.yOriBodeBlack = O(400), x.echBodeBlackPhase = S(16), x.echBodeBlackDB = S(2);
      x.yOriZZLog = O(500), x.echZZLog = S(32), x.yOriZZLin = O(520), x.echZZLin = S(0.25f);
      x.yOriZPhi = O(330), x.echZPhi = S(16), x.xOriZNyq = O(700), x.yOriZNyq = O(240);
      x.echZNyqRe = S(0.5f), x.echZNyqIm = S(0.125f);
    }
    // The own-screen rows state their origins and units without offset or zoom, which is right
    // only while these three values hold.
    eo.posXO = eo.posYO = 0;
    eo.zoomO = 1;
    e.posXO = O(7), e.posYO = O(11);
    // The zoom is passed in, not drawn. Two geometries built from equal seeds therefore differ in
    // nothing but the zoom, which the zoom test relies on.
    e.zoomO = zoom;
    dm.balayageDo = g == nullptr ? 0.25 : S(2) * 1e-3;
    dm.decalBalDo = g == nullptr ? 2 : S(1) / 10;
    dm.VM.resize(3);
    // The subtraction lets the position be negative: the exact value is 1.5 - 2 = -0.5 division.
    // With sensVM 0.5 and decalVM 1, the value on the origin is then 0.5 × 0.5 ÷ 1 = 0.25.
    for (TVoieMesuree& v : dm.VM) v.sensVM = S(0.5f), v.decalVM = g == nullptr ? 1 : S(1) / 20, v.posVertVM = S(1.5f) - 2;
    // The XY rows take VM[2] as their horizontal channel, so this index and theirs must change
    // together.
    dm.VoieAbsDo = 2;
    dm.FreqParDivSPEC_LIN_Do = S(1024);
    dm.posDivFreqSPEC_LIN_Do = 3;
    dm.VMS.resize(2);
    for (TVoieMesureeSpectre& v : dm.VMS) {
      v.sensVMS = S(0.5f), v.zoomOSpecVMS = g == nullptr ? 2 : S(1) / 20, v.posVertVMS = S(0.5f) - 1;
      v.normeC = S(0.25f);
    }
    dm.normeCComDo = S(4);
    dm.echTempsSpecDo = S(256);
    dm.posDivtSpecDo = 2;
    // In the exact geometry the four channels are identical, so a member that reads the wrong
    // channel still gives the right pixel. Only the drawn geometries, where each channel has its
    // own settings, can tell them apart.
    for (int c = 0; c < 4; ++c) {
      const auto i = static_cast<std::size_t>(c);
      canaux.sensX[i] = S(0.5f), canaux.coDecalSens[i] = g == nullptr ? 1 : S(1) / 20, canaux.posVertX[i] = S(2) - 3;
      canaux.sensSpec[i] = S(2), canaux.zoomOSpec[i] = g == nullptr ? 4 : S(1) / 20, canaux.posVertSpec[i] = S(1) - 2;
    }
    // This is the channel whose sensitivity and position the window's XY rows expect; they index
    // the channel arrays with 3 directly.
    canaux.CanalAbsPhys = 3;
  }
};

// A linear row.
Membre Lin(std::string nom, std::function<int(float)> px, std::function<float(float)> inv, E origine, int sens,
           E valeur0, E unite, bool zoome = true, std::function<float(float)> reel = {}) {
  // reel stays empty unless the caller gives one, and an empty inverse or reel makes the round
  // trips skip the checks that need it.
  Membre m;
  m.nom = std::move(nom);
  m.pixel = std::move(px);
  m.inverse = std::move(inv);
  m.reel = std::move(reel);
  // The origin arrives as a long double because the callers add offsets held as E. It is a sum of
  // whole numbers, so the cast loses nothing.
  m.origine = static_cast<int>(origine);
  m.sens = sens;
  m.valeur0 = valeur0;
  m.unite = unite;
  m.zoome = zoome;
  return m;
}

// The logarithmic frequency axis: terme = log10(f ÷ fg1) × zoom × scale.
Membre Log(std::string nom, std::function<int(float)> px, std::function<float(float)> inv, E origine, E fg1,
           E echelle, bool zoome, std::function<float(float)> reel = {}) {
  // The 0 and 1 given for valeur0 and unite are placeholders to satisfy Lin; the two functions set
  // below replace them.
  Membre m = Lin(std::move(nom), std::move(px), std::move(inv), origine, +1, 0, 1, zoome, std::move(reel));
  // fg1 and echelle are captured by value because they are parameters, gone by the time the row is
  // used. With fg1 = 2 and 128 pixels a decade, 20 Hz gives log10(10) × 128 = 128 pixels.
  m.termeLog = [fg1, echelle](E f) { return std::log10(f / fg1) * echelle; };
  m.valeurLog = [fg1, echelle](E t) { return fg1 * std::pow(10.0L, t / echelle); };
  // The reach follows the scale, since a fixed 400 pixels on a narrow axis would span a huge
  // number of decades: at 0.75 pixel a decade it would ask for powers of ten beyond 500, which a
  // float cannot hold.
  m.portee = 4 * echelle;  // four decades either side of fg1
  return m;
}

// Every member with a screen argument: the stored-record kind and the given-screen kind.
std::vector<Membre> MembresEcranDonne(const Geometrie& g) {
  // The rows' functions refer to g through these references, so g must outlive the rows. The
  // origins and units are computed once, here: changing g afterwards would leave them stale, so a
  // geometry must be final before its rows are built.
  const TEcranOscillo& e = g.e;
  const TDonnees& dm = g.dm;
  // The window's transforms, kept alive by the rows that call them.
  const auto fenetre = std::make_shared<TTransformationsOscillo>(g.eo, g.dm, g.canaux);
  // Holding these as long double carries the expected origins and units in the wider type, so that
  // their own rounding stays small beside that of the float members under test.
  const E z = e.zoomO, X = e.posXO, Y = e.posYO;
  const TVoieMesuree& v1 = dm.VM[1];
  const TVoieMesuree& va = dm.VM[2];
  const TVoieMesureeSpectre& s1 = dm.VMS[1];
  const auto& k = g.canaux;
  // The voltage that lies on the origin: the position in divisions is added to U × decalVM ÷
  // sensVM, and the sum is zero at this value. A positive position thus puts the origin at a
  // negative voltage.
  auto vm = [](const TVoieMesuree& v) { return -static_cast<E>(v.posVertVM) * v.sensVM / v.decalVM; };
  std::vector<Membre> m;
  // Time sweep.
  m.push_back(Lin("xeOsc(t, ecran, DM)", [&](float v) { return xeOsc(v, e, dm); },
                  [&](float p) { return trOsc(p, e, dm); }, X + e.xOriO, +1, 0,
                  dm.balayageDo / (z * e.ppdOh * dm.decalBalDo), true, [&](float v) { return xeOSCr(v, e, dm); }));
  // In the exact geometry at zoom 2, one pixel is 0.5 ÷ (1 × 2 × 8) = 1/32 of the value's unit.
  // Zoom and pixels per division divide the unit, so raising either spreads the trace.
  m.push_back(Lin("yeOsc(U, VM, ecran)", [&](float v) { return yeOsc(v, v1, e); },
                  [&](float p) { return U1rOsc(p, v1, e); }, Y + e.yOriO, -1, vm(v1),
                  static_cast<E>(v1.sensVM) / (v1.decalVM * z * e.ppdOv), true,
                  [&](float v) { return yeOscr(v, v1, e); }));
  m.push_back(Lin("xeOsc(t, ecran) of the window", [&e, fenetre](float v) { return fenetre->xeOsc(v, e); },
                  [&e, fenetre](float p) { return fenetre->trOsc(p, e); }, X + e.xOriO, +1, 0,
                  dm.balayageDo / (z * e.ppdOh * dm.decalBalDo)));
  // This row and the window's XY row pass no inverse, so only their direct pixels are checked.
  m.push_back(Lin("yeOsc(U, c, ecran) of the window", [&e, fenetre](float v) { return fenetre->yeOsc(v, 2, e); }, {}, Y + e.yOriO, -1,
                  -static_cast<E>(k.posVertX[2]) * k.sensX[2] / k.coDecalSens[2],
                  static_cast<E>(k.sensX[2]) / (k.coDecalSens[2] * z * e.ppdOv)));
  // XY.
  const E uXY = static_cast<E>(va.sensVM) / (va.decalVM * z * e.ppdOh);
  m.push_back(Lin("xeOscXY(U, VMA, ecran)", [&](float v) { return xeOscXY(v, va, e); },
                  [&](float p) { return U1rOscXY(p, va, e); }, X + e.xOriXYO, +1, vm(va), uXY));
  // The record form finds the horizontal channel itself through VoieAbsDo, while the inverse must
  // be handed that channel. Origin and unit are the same as in the row above, which ties the two
  // forms together.
  m.push_back(Lin("xeOscXY(U, DM, ecran)", [&](float v) { return xeOscXY(v, dm, e); },
                  [&](float p) { return U1rOscXY(p, dm.VM[static_cast<std::size_t>(dm.VoieAbsDo)], e); },
                  X + e.xOriXYO, +1, vm(va), uXY));
  m.push_back(Lin("xeOscXY(U, ecran) of the window", [&e, fenetre](float v) { return fenetre->xeOscXY(v, e); }, {}, X + e.xOriXYO,
                  +1, -static_cast<E>(k.posVertX[3]) * k.sensX[3] / k.coDecalSens[3],
                  static_cast<E>(k.sensX[3]) / (k.coDecalSens[3] * z * e.ppdOh)));
  // Spectrum.
  m.push_back(Lin("xeSpecLIN(f, ecran, DM)", [&](float v) { return xeSpecLIN(v, e, dm); },
                  [&](float p) { return frSpecLIN(p, e, dm); }, X + e.xOriSpecSpecLIN, +1,
                  static_cast<E>(dm.posDivFreqSPEC_LIN_Do) * dm.FreqParDivSPEC_LIN_Do,
                  dm.FreqParDivSPEC_LIN_Do / (static_cast<E>(e.ppdSPEC_HoriSPEC) * z)));
  // Same rule as for the scope voltages, with the spectrum zoom in the place of decalVM: 0.5 × 0.5
  // ÷ 2 = 0.125 lies on the origin in the exact geometry. yeSpec and yeSpecS share it and differ
  // in origin row and pixels per division.
  const E vs0 = -static_cast<E>(s1.posVertVMS) * s1.sensVMS / s1.zoomOSpecVMS;
  m.push_back(Lin("yeSpec(U, ecran, VM, DM)", [&](float v) { return yeSpec(v, e, s1, dm); },
                  [&](float p) { return UrSpec(p, e, s1, dm); }, Y + e.yOriSpecX, -1, vs0,
                  static_cast<E>(s1.sensVMS) / (s1.zoomOSpecVMS * e.ppdSPEC_VertSansC * z)));
  m.push_back(Lin("yeSpecS(U, ecran, VM, DM)", [&](float v) { return yeSpecS(v, e, s1, dm); },
                  [&](float p) { return UrSpecS(p, e, s1, dm); }, Y + e.yOriSpecS, -1, vs0,
                  static_cast<E>(s1.sensVMS) / (s1.zoomOSpecVMS * e.ppdSPEC_VertSPEC * z)));
  m.push_back(Lin("yeSpecC(U, voie, ecran, DM)", [&](float v) { return yeSpecC(v, 1, e, dm); },
                  [&](float p) { return UrSpecC(p, 1, e, dm); }, Y + e.yOriSpecC, -1, 0,
                  static_cast<E>(s1.normeC) / (e.ppdSPEC_VertCourbe * z)));
  // Here the record's common normeCComDo replaces the channel's own normeC. In the exact geometry
  // at zoom 2 a pixel is worth 4 ÷ 16 = 0.25 instead of 0.25 ÷ 16, so using one norm for the other
  // is visible at once.
  m.push_back(Lin("yeSpecC(U, ecran, DM) common scale", [&](float v) { return yeSpecC(v, e, dm); }, {},
                  Y + e.yOriSpecC, -1, 0, static_cast<E>(dm.normeCComDo) / (e.ppdSPEC_VertCourbe * z)));
  // The shift is given in divisions, so it is first turned into pixels and then into time: 2 × 16
  // ÷ 256 = 0.125 lies on the origin. The zoom multiplies the shifted result and therefore does
  // not enter valeur0.
  m.push_back(Lin("xeSpecC(t, ecran, DM)", [&](float v) { return xeSpecC(v, e, dm); },
                  [&](float p) { return trSpecC(p, e, dm); }, X + e.xOriSpecCourbeX, +1,
                  static_cast<E>(dm.posDivtSpecDo) * e.ppdSPEC_HoriCOURBE / dm.echTempsSpecDo,
                  1 / (static_cast<E>(dm.echTempsSpecDo) * z)));
  // Bode.
  m.push_back(Log("xeBodeZLog(f, ecran, DM)", [&](float v) { return xeBodeZLog(v, e, dm); },
                  [&](float p) { return frBodeZLog(p, e, dm); }, X + e.xOriBodeDbTrZ, e.fg1BodeZ,
                  z * e.echBodeZFreqLog, true, [&](float v) { return xeBodeZLogr(v, e, dm); }));
  // The linear axis shares the logarithmic one's origin, and fg1 lies on it in both. At half a
  // pixel per hertz and zoom 2, 12 Hz is (12 - 2) × 1 = 10 pixels to the right of the 2 Hz origin.
  m.push_back(Lin("xeBodeZLin(f, ecran, DM)", [&](float v) { return xeBodeZLin(v, e, dm); },
                  [&](float p) { return frBodeZLin(p, e, dm); }, X + e.xOriBodeDbTrZ, +1, e.fg1BodeZ,
                  1 / (z * e.echBodeZFreqLin), true, [&](float v) { return xeBodeZLinr(v, e, dm); }));
  auto yB = [&](std::string n, int (*px)(float, int, const TEcranOscillo&, const TDonnees&),
                float (*inv)(float, int, const TEcranOscillo&, const TDonnees&), int ori, float ech) {
    // px and inv are copied into the row because they are parameters of yB and end with its call;
    // the screen and the record are reached by reference and belong to g. Channel 1 is passed, but
    // the expected unit has no channel factor.
    m.push_back(Lin(std::move(n), [&, px](float v) { return px(v, 1, e, dm); },
                    [&, inv](float p) { return inv(p, 1, e, dm); }, Y + ori, -1, 0, 1 / (z * ech)));
  };
  auto xB = [&](std::string n, int (*px)(float, const TEcranOscillo&, const TDonnees&),
                float (*inv)(float, const TEcranOscillo&, const TDonnees&), int ori, float ech) {
    // Columns grow to the right with the value, hence +1 and the horizontal offset X, where yB has
    // -1 and Y.
    m.push_back(Lin(std::move(n), [&, px](float v) { return px(v, e, dm); }, [&, inv](float p) { return inv(p, e, dm); },
                    X + ori, +1, 0, 1 / (z * ech)));
  };
  yB("yeBodeDB(g, voie, ecran, DM)", yeBodeDB, ggBodeDB, e.yOriBodeGaindb, e.echBodedB);
  yB("yeBodeLin(tr, voie, ecran, DM)", yeBodeLin, trBodeLin, e.yOriBodeGainTr, e.echBodeTr);
  yB("yeBodePhase(phi, voie, ecran, DM)", yeBodePhase, phiBodePhase, e.yOriBodePhase, e.echBodePhase);
  xB("xeBodeNyqRe(re, ecran, DM)", xeBodeNyqRe, trBodeNyqRe, e.xOriBodeNyq, e.echBodeNyqReel);
  yB("yeBodeNyqIm(im, voie, ecran, DM)", yeBodeNyqIm, trBodeNyqIm, e.yOriBodeNyq, e.echBodeNyqImag);
  xB("xeBodeBlackPhase(phi, ecran, DM)", xeBodeBlackPhase, phiBodeBlackPhase, e.xOriBodeBlack, e.echBodeBlackPhase);
  yB("yeBodeBlackdB(g, voie, ecran, DM)", yeBodeBlackdB, ggBodeBlackdB, e.yOriBodeBlack, e.echBodeBlackDB);
  // Impedance.
  m.push_back(Lin("yeZLogZ(logZ, ecran)", [&](float v) { return yeZLogZ(v, e); }, [&](float p) { return ZZLogZ(p, e); },
                  Y + e.yOriZZLog, -1, 0, 1 / (z * e.echZZLog), true, [&](float v) { return yeZLogZr(v, e); }));
  m.push_back(Lin("yeZLinZ(Z, ecran)", [&](float v) { return yeZLinZ(v, e); }, [&](float p) { return ZZLinZ(p, e); },
                  Y + e.yOriZZLin, -1, 0, 1 / (z * e.echZZLin), true, [&](float v) { return yeZLinZr(v, e); }));
  m.push_back(Lin("yeZPhiZ(phi, ecran)", [&](float v) { return yeZPhiZ(v, e); }, [&](float p) { return phiZZ(p, e); },
                  Y + e.yOriZPhi, -1, 0, 1 / (z * e.echZPhi)));
  m.push_back(Lin("xeZNyqRe(re, ecran)", [&](float v) { return xeZNyqRe(v, e); }, [&](float p) { return ReZNyq(p, e); },
                  X + e.xOriZNyq, +1, 0, 1 / (z * e.echZNyqRe)));
  m.push_back(Lin("yeZNyqIm(im, ecran)", [&](float v) { return yeZNyqIm(v, e); }, [&](float p) { return ImZNyq(p, e); },
                  Y + e.yOriZNyq, -1, 0, 1 / (z * e.echZNyqIm)));
  return m;
}

// Every own-screen member: the window's screen EcranO (no offset, zoom 1), its settings, DM1.
std::vector<Membre> MembresPropres(const Geometrie& g) {
  // The expected values below leave out posXO, posYO and zoomO altogether. That matches the
  // members whether or not they read these fields, because this screen has them at 0, 0 and 1.
  const TEcranOscillo& e = g.eo;
  const TDonnees& dm = g.dm;
  const auto& k = g.canaux;
  // The rows copy the shared pointer, so the object lives as long as any of them, even after they
  // are moved into another list. g itself must still outlive the rows.
  auto t = std::make_shared<TTransformationsOscillo>(g.eo, g.dm, g.canaux);
  std::vector<Membre> m;
  m.push_back(Lin("yeOsc(U, c)", [t](float v) { return t->yeOsc(v, 1); }, [t](float p) { return t->U1rOsc(p, 1); },
                  e.yOriO, -1, -static_cast<E>(k.posVertX[1]) * k.sensX[1] / k.coDecalSens[1],
                  static_cast<E>(k.sensX[1]) / (k.coDecalSens[1] * e.ppdOv), false,
                  [t](float v) { return t->yeOscr(v, 1); }));
  m.push_back(Lin("xeOsc(t)", [t](float v) { return t->xeOsc(v); }, [t](float p) { return t->trOsc(p); }, e.xOriO, +1,
                  0, dm.balayageDo / (e.ppdOh * dm.decalBalDo), false, [t](float v) { return t->xeOSCr(v); }));
  m.push_back(Lin("xeOscXY(U)", [t](float v) { return t->xeOscXY(v); }, [t](float p) { return t->U1rOscXY(p); },
                  e.xOriXYO, +1, -static_cast<E>(k.posVertX[3]) * k.sensX[3] / k.coDecalSens[3],
                  static_cast<E>(k.sensX[3]) / (k.coDecalSens[3] * e.ppdOh), false));
  m.push_back(Lin("xeSpecLIN(f)", [t](float v) { return t->xeSpecLIN(v); }, [t](float p) { return t->frSpecLIN(p); },
                  e.xOriSpecSpecLIN, +1, static_cast<E>(dm.posDivFreqSPEC_LIN_Do) * dm.FreqParDivSPEC_LIN_Do,
                  dm.FreqParDivSPEC_LIN_Do / static_cast<E>(e.ppdSPEC_HoriSPEC), false));
  // Channel 2 is used for the spectrum, 1 for the sweep and 3 for XY, so in a drawn geometry each
  // group depends on different settings.
  const E vs0 = -static_cast<E>(k.posVertSpec[2]) * k.sensSpec[2] / k.zoomOSpec[2];
  m.push_back(Lin("yeSpec(U, c)", [t](float v) { return t->yeSpec(v, 2); }, [t](float p) { return t->UrSpec(p, 2); },
                  e.yOriSpecX, -1, vs0, static_cast<E>(k.sensSpec[2]) / (k.zoomOSpec[2] * e.ppdSPEC_VertSansC), false));
  m.push_back(Lin("yeSpecS(U, c)", [t](float v) { return t->yeSpecS(v, 2); }, [t](float p) { return t->UrSpecS(p, 2); },
                  e.yOriSpecS, -1, vs0, static_cast<E>(k.sensSpec[2]) / (k.zoomOSpec[2] * e.ppdSPEC_VertSPEC), false));
  m.push_back(Log("xeBodeZLog(f)", [t](float v) { return t->xeBodeZLog(v); }, [t](float p) { return t->frBodeZLog(p); },
                  e.xOriBodeDbTrZ, e.fg1BodeZ, e.echBodeZFreqLog, false));
  m.push_back(Lin("xeBodeZLin(f)", [t](float v) { return t->xeBodeZLin(v); }, [t](float p) { return t->frBodeZLin(p); },
                  e.xOriBodeDbTrZ, +1, e.fg1BodeZ, 1 / static_cast<E>(e.echBodeZFreqLin), false));
  m.push_back(Lin("yeBodeDB(g, voie)", [t](float v) { return t->yeBodeDB(v, 2); }, [t](float p) { return t->ggBodeDB(p, 2); },
                  e.yOriBodeGaindb, -1, 0, 1 / static_cast<E>(e.echBodedB), false));
  m.push_back(Lin("yeBodeLin(tr, voie)", [t](float v) { return t->yeBodeLin(v, 0); },
                  [t](float p) { return t->trBodeLin(p, 0); }, e.yOriBodeGainTr, -1, 0, 1 / static_cast<E>(e.echBodeTr), false));
  m.push_back(Lin("yeBodePhase(phi, voie)", [t](float v) { return t->yeBodePhase(v, 1); },
                  [t](float p) { return t->phiBodePhase(p, 1); }, e.yOriBodePhase, -1, 0,
                  1 / static_cast<E>(e.echBodePhase), false));
  m.push_back(Lin("xeBodeNyqRe(re) / TrBodeNyqRe", [t](float v) { return t->xeBodeNyqRe(v); },
                  [t](float p) { return t->TrBodeNyqRe(p); }, e.xOriBodeNyq, +1, 0, 1 / static_cast<E>(e.echBodeNyqReel), false));
  m.push_back(Lin("yeBodeNyqIm(im, voie)", [t](float v) { return t->yeBodeNyqIm(v, 3); },
                  [t](float p) { return t->trBodeNyqIm(p, 3); }, e.yOriBodeNyq, -1, 0,
                  1 / static_cast<E>(e.echBodeNyqImag), false));
  m.push_back(Lin("xeBodeBlackPhase(phi)", [t](float v) { return t->xeBodeBlackPhase(v); },
                  [t](float p) { return t->phiBodeBlackPhase(p); }, e.xOriBodeBlack, +1, 0,
                  1 / static_cast<E>(e.echBodeBlackPhase), false));
  m.push_back(Lin("yeBodeBlackdB(g, voie)", [t](float v) { return t->yeBodeBlackdB(v, 0); },
                  [t](float p) { return t->ggBodeBlackdB(p, 0); }, e.yOriBodeBlack, -1, 0,
                  1 / static_cast<E>(e.echBodeBlackDB), false));
  m.push_back(Lin("yeZLogZ(logZ)", [t](float v) { return t->yeZLogZ(v); }, [t](float p) { return t->ZZLogZ(p); },
                  e.yOriZZLog, -1, 0, 1 / static_cast<E>(e.echZZLog), false));
  m.push_back(Lin("yeZLinZ(Z)", [t](float v) { return t->yeZLinZ(v); }, [t](float p) { return t->ZZLinZ(p); },
                  e.yOriZZLin, -1, 0, 1 / static_cast<E>(e.echZZLin), false));
  m.push_back(Lin("yeZPhiZ(phi)", [t](float v) { return t->yeZPhiZ(v); }, [t](float p) { return t->phiZZ(p); },
                  e.yOriZPhi, -1, 0, 1 / static_cast<E>(e.echZPhi), false));
  m.push_back(Lin("xeZNyqRe(re)", [t](float v) { return t->xeZNyqRe(v); }, [t](float p) { return t->ReZNyq(p); },
                  e.xOriZNyq, +1, 0, 1 / static_cast<E>(e.echZNyqRe), false));
  m.push_back(Lin("yeZNyqIm(im)", [t](float v) { return t->yeZNyqIm(v); }, [t](float p) { return t->ImZNyq(p); },
                  e.yOriZNyq, -1, 0, 1 / static_cast<E>(e.echZNyqIm), false));
  return m;
}

std::vector<Membre> TousLesMembres(const Geometrie& g) {
  std::vector<Membre> m = MembresEcranDonne(g);
  for (Membre& p : MembresPropres(g)) m.push_back(std::move(p));
  return m;
}

// ---- Rounding ---------------------------------------------------------------------------------

TEST(TransformationsGDI, TheScaledTermAloneIsRoundedHalvesToEvenThenTheOriginAdded) {
  const Geometrie g(nullptr, 2);
  // Scaled terms worked by hand: the origin never takes part in the rounding.
  const struct {
    E terme;
    int pixels;
  } cas[] = {{0, 0}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {1.25, 1}, {7.75, 8}};
  // The exact geometry matters here: with scales that are powers of two, the value for a term of
  // 2.5 is held exactly by a float and the member meets a true half. A drawn scale would land just
  // beside it and the tie rule would go untested.
  for (const Membre& m : TousLesMembres(g)) {
    if (m.termeLog) continue;  // a logarithm meets no chosen term exactly
    SCOPED_TRACE(m.nom);
    // For yeOsc on the given screen the origin is 11 + 300 = 311, so a term of 2.5 must give 311 -
    // 2 = 309. Rounding the whole sum 308.5 to even would give 308, which is how this check tells
    // the two orders apart.
    for (const auto& c : cas) EXPECT_EQ(m.pixel(m.ValeurDe(c.terme)), m.origine + m.sens * c.pixels) << c.terme;
  }
  // R(2.5) + 1 = 3: an origin of 1 with a term of exactly 2.5 pixels.
  TEcranOscillo e;
  e.xOriO = 1, e.ppdOh = 4, e.zoomO = 1;
  TDonnees dm;
  dm.balayageDo = 1, dm.decalBalDo = 1;
  // 0.625 × 4 = 2.5 rounds to 2, and the origin makes 3. Rounding the sum 3.5 would give 4. The
  // fields not set here keep their defaults, and the expected value needs the offset among them to
  // be 0.
  EXPECT_EQ(xeOsc(0.625f, e, dm), 3);
  EXPECT_EQ(xeOsc(0.875f, e, dm), 5);  // R(3.5) + 1
}

// ---- Round trips --------------------------------------------------------------------------------

TEST(TransformationsGDI, RoundTripsOverRandomGeometries) {
  // One generator serves the geometries and the values tried, so adding a row or changing the
  // number of trials alters every later geometry. A failure is reproduced only by running the loop
  // from its start.
  std::mt19937 gen(20261213);
  for (int essai = 0; essai < 12; ++essai) {
    const Geometrie g(&gen, essai % 2 == 0 ? 1.0f : 2.0f);
    for (const Membre& m : TousLesMembres(g)) {
      SCOPED_TRACE(m.nom + " geometry " + std::to_string(essai));
      if (m.inverse) {
        // A whole pixel to its value and back: the same pixel.
        const int n = static_cast<int>(m.portee);
        // The step gives about forty pixels whatever the reach: for 400 it is 21, which makes 39
        // pixels. For a logarithmic axis of 0.75 pixel a decade the reach is 3 and the step 1, so
        // all seven pixels are tried.
        for (int p = m.origine - n; p <= m.origine + n; p += 1 + n / 20) EXPECT_EQ(m.pixel(m.inverse(static_cast<float>(p))), p);
      }
      std::uniform_real_distribution<double> termes(static_cast<double>(-m.portee), static_cast<double>(m.portee));
      for (int i = 0; i < 20; ++i) {
        const float v = m.ValeurDe(termes(gen));
        // The term is recomputed from the narrowed value, since comparing with the drawn term
        // would charge the member for the test's own rounding to float.
        const E t = m.Terme(v);
        // The pixel is the scaled term rounded, from its origin.
        EXPECT_LE(std::fabs(m.sens * (m.pixel(v) - m.origine) - t), 0.5L + 1e-3L) << v;
        // A value to its pixel and back: within half a pixel's worth.
        if (m.inverse) {
          // The inverse of a whole pixel has the rounded term, which is at most half a pixel from
          // the original. The extra thousandth leaves room for single-precision error when the
          // term is close to a half.
          EXPECT_LE(std::fabs(m.Terme(m.inverse(static_cast<float>(m.pixel(v)))) - t), 0.5L + 1e-3L) << v;
        }
        // The unrounded forms invert within the single's precision.
        if (m.reel && m.inverse) {
          const E retour = m.Terme(m.inverse(m.reel(v)));
          // The unrounded coordinate includes the origin, so its float spacing depends on the size
          // of both origin and term; a tolerance on the term alone would be too strict near zero.
          // For a term of 400 and an origin of 600 it is about 0.0076 pixel.
          EXPECT_NEAR(static_cast<double>(retour), static_cast<double>(t),
                      64 * FLT_EPSILON * (std::fabs(static_cast<double>(t)) + std::abs(m.origine) + 1))
              << v;
        }
      }
    }
  }
}

// ---- Zoom ----------------------------------------------------------------------------------------

TEST(TransformationsGDI, AZoomOfTwoDoublesEveryDistanceFromTheOrigins) {
  std::mt19937 gen(44);
  const Geometrie g1(&gen, 1.0f);
  // A second generator with the same seed is needed because the first has already advanced. Both
  // geometries then have the same origins and scales.
  std::mt19937 memeTirage(44);
  const Geometrie g2(&memeTirage, 2.0f);
  // The own-screen rows are left out because no zoom enters them and their distances would not
  // double.
  const std::vector<Membre> m1 = MembresEcranDonne(g1), m2 = MembresEcranDonne(g2);
  ASSERT_EQ(m1.size(), m2.size());
  for (std::size_t i = 0; i < m1.size(); ++i) {
    SCOPED_TRACE(m1[i].nom);
    // Whole pixels are chosen because rounding breaks the doubling otherwise: a term of 2.5 gives
    // 2 at zoom 1 but 5 at zoom 2. Both signs are tried, to cover both sides of the origin.
    for (int pixels : {3, -7, 40}) {
      const float v = m1[i].ValeurDe(pixels);  // a whole number of pixels at zoom 1
      EXPECT_EQ(m1[i].pixel(v) - m1[i].origine, m1[i].sens * pixels);
      EXPECT_EQ(m2[i].pixel(v) - m2[i].origine, 2 * m1[i].sens * pixels);
    }
  }
}

// ---- Identities between the kinds ---------------------------------------------------------------

TEST(TransformationsGDI, OnTheWindowsScreenTheOwnAndGivenFormsAgree) {
  std::mt19937 gen(7);
  // The given form adds the offset and applies the zoom of the screen it receives. Here that is
  // eo, with offset 0 and zoom 1, so the two forms must give the same pixel.
  const Geometrie g(&gen, 1.0f);
  const TTransformationsOscillo t(g.eo, g.dm, g.canaux);
  std::uniform_real_distribution<float> u(-5, 5), temps(-0.01f, 0.05f), px(-200, 900);
  for (int i = 0; i < 200; ++i) {
    const float v = u(gen), s = temps(gen), p = px(gen);
    EXPECT_EQ(t.yeOsc(v, 1), t.yeOsc(v, 1, g.eo)) << v;
    EXPECT_EQ(t.xeOsc(s), t.xeOsc(s, g.eo)) << s;
    // The inverses return floats and may order their operations differently, so they are compared
    // within a few units in the last place; the pixels above must be identical.
    EXPECT_FLOAT_EQ(t.trOsc(p), t.trOsc(p, g.eo)) << p;
  }
  EXPECT_EQ(t.xeOsc(0), g.eo.xOriO);
  EXPECT_EQ(t.trOsc(static_cast<float>(g.eo.xOriO)), 0.0f);
}

TEST(TransformationsGDI, OwnSweepFormsLeaveOutOffsetAndZoomWhereTheyAlwaysDid) {
  std::mt19937 gen(8);
  Geometrie g(&gen, 1.0f);
  // A window screen that (against its rule) had an offset and a zoom: own xeOsc ignores both,
  // own yeOsc ignores the zoom.
  g.eo.posXO = 13, g.eo.posYO = 17, g.eo.zoomO = 3;
  const TTransformationsOscillo t(g.eo, g.dm, g.canaux);
  // The factor after 5 is the time of one pixel without zoom, so s has a term of 5. If offset and
  // zoom entered, the result would be 13 + 15 from xOriO instead of 5.
  const float s = static_cast<float>(5 * g.dm.balayageDo / (g.eo.ppdOh * g.dm.decalBalDo));
  EXPECT_EQ(t.xeOsc(s), g.eo.xOriO + 5);
  // This voltage lies on the origin, so the four pixels added below are the whole term.
  const float u = -g.canaux.posVertX[1] * g.canaux.sensX[1] / g.canaux.coDecalSens[1];
  // The vertical offset 17 does count here, unlike the horizontal one in xeOsc. Were the zoom of 3
  // applied, the trace would be 12 pixels up instead of 4.
  EXPECT_EQ(t.yeOsc(u + 4 * g.canaux.sensX[1] / (g.canaux.coDecalSens[1] * g.eo.ppdOv), 1), 17 + g.eo.yOriO - 4);
}

TEST(TransformationsGDI, RaisingTheVerticalPositionByOneMovesUpByOneZoomedDivision) {
  Geometrie g(nullptr, 2);
  for (const bool propre : {true, false}) {
    SCOPED_TRACE(propre ? "own screen" : "given screen, zoom 2");
    const TEcranOscillo& e = propre ? g.eo : g.e;
    // The transforms are rebuilt on each call, so the second reading uses the changed position
    // whatever the object keeps from its arguments.
    auto y = [&] {
      const TTransformationsOscillo t(g.eo, g.dm, g.canaux);
      return propre ? t.yeOsc(0.75f, 0) : t.yeOsc(0.75f, 0, e);
    };
    const int avant = y();
    g.canaux.posVertX[0] += 1;
    // On the own screen 0.75 is 1.5 divisions less 1, or 4 pixels up, row 296; after the change it
    // is 12 up, row 288: a difference of 8 × 1. At zoom 2 the rows are 303 and 287, a difference
    // of 16. Rows grow downwards, so the earlier one is larger.
    EXPECT_EQ(avant - y(), static_cast<int>(e.ppdOv * e.zoomO));
    // Undone so that the second pass starts from the same position as the first.
    g.canaux.posVertX[0] -= 1;
  }
  // And with nothing on the channel, zero volts sits on the origin.
  g.canaux.posVertX[0] = 0;
  const TTransformationsOscillo t(g.eo, g.dm, g.canaux);
  EXPECT_EQ(t.yeOsc(0, 0, g.e), g.e.posYO + g.e.yOriO);
}

TEST(TransformationsGDI, SpectrumAndAnalyserOrigins) {
  std::mt19937 gen(9);
  const Geometrie g(&gen, 2);
  const TEcranOscillo& e = g.e;
  // The frequency shift in divisions times the frequency per division makes the term zero, so
  // neither the zoom nor the pixels per division can move this point.
  EXPECT_EQ(xeSpecLIN(static_cast<float>(g.dm.posDivFreqSPEC_LIN_Do) * g.dm.FreqParDivSPEC_LIN_Do, e, g.dm),
            e.posXO + e.xOriSpecSpecLIN);
  // Ten times fg1 is one decade to the right: R(zoomO × echBodeZFreqLog) from the origin.
  EXPECT_EQ(xeBodeZLog(10 * e.fg1BodeZ, e, g.dm),
            e.posXO + e.xOriBodeDbTrZ + static_cast<int>(std::nearbyint(static_cast<double>(e.zoomO) * e.echBodeZFreqLog)));
  EXPECT_EQ(xeBodeZLog(e.fg1BodeZ, e, g.dm), e.posXO + e.xOriBodeDbTrZ);
  // One hand-worked decade: fg1 = 2 Hz, 2.5 pixels a decade: R(2.5) = 2.
  TEcranOscillo d;
  d.fg1BodeZ = 2, d.echBodeZFreqLog = 2.5f, d.xOriBodeDbTrZ = 10, d.posXO = 1;
  // log10(20 ÷ 2) × 2.5 = 2.5 rounds to 2, and 1 + 10 + 2 = 13; rounding halves up would give 14.
  // The result relies on the default zoom of d being 1.
  EXPECT_EQ(xeBodeZLog(20, d, g.dm), 13);
  // The channel and the record do not enter the Bode members.
  TDonnees autre;
  autre.balayageDo = 7;
  for (float gain : {-20.0f, 0.0f, 3.3f}) {
    // Channel 3 has no entry in the record's three-element VM, so these members must go on
    // ignoring the channel; indexing by it would run past the end.
    EXPECT_EQ(yeBodeDB(gain, 0, e, g.dm), yeBodeDB(gain, 3, e, g.dm));
    EXPECT_EQ(yeBodeDB(gain, 0, e, g.dm), yeBodeDB(gain, 0, e, autre));
    EXPECT_EQ(yeBodePhase(gain, 0, e, g.dm), yeBodePhase(gain, 2, e, autre));
    EXPECT_EQ(xeBodeNyqRe(gain, e, g.dm), xeBodeNyqRe(gain, e, autre));
  }
  // The logarithmic impedance axis: 0 is the row of 1 ohm, and the inverse is a decimal logarithm.
  EXPECT_EQ(yeZLogZ(0, e), e.posYO + e.yOriZZLog);
  const float log470 = std::log10(470.0f);
  // The unrounded row goes in, so only float error remains and the tolerance can be tight. What
  // comes back is about 2.672, the logarithm, and not 470: a caller wanting ohms has to raise ten
  // to it.
  EXPECT_NEAR(ZZLogZ(yeZLogZr(log470, e), e), log470, 1e-3);
}

// ---- Degenerate scales ------------------------------------------------------------------------------

TEST(TransformationsGDI, AZeroScaleOrANonPositiveFrequencyNeverGivesAnUndefinedPixel) {
  // Every scale of the screen, the record and the channels at zero: every pixel is a defined
  // integer at the limit on its side (an infinite term) or at the origin (0 ÷ 0).
  Geometrie g(nullptr, 1);
  // Both screens are cleared, as the rows of one kind read e and those of the other eo. The record
  // and channel settings are cleared below for the same reason: stored-record rows read the
  // former, window rows the latter.
  for (TEcranOscillo* s : {&g.e, &g.eo}) {
    TEcranOscillo& x = *s;
    x.ppdOh = x.ppdOv = x.ppdSPEC_HoriSPEC = x.ppdSPEC_VertSansC = x.ppdSPEC_VertSPEC = 0;
    x.echZZLog = x.echZZLin = x.echBodedB = 0;
  }
  g.dm.balayageDo = 0, g.dm.FreqParDivSPEC_LIN_Do = 0, g.dm.normeCComDo = 0, g.dm.echTempsSpecDo = 0;
  for (TVoieMesuree& v : g.dm.VM) v.sensVM = 0;
  for (TVoieMesureeSpectre& v : g.dm.VMS) v.sensVMS = 0, v.normeC = 0;
  g.canaux.sensX.fill(0), g.canaux.sensSpec.fill(0);
  const int limite = static_cast<int>(pixels::kPixelLimite);
  // The rows are built after the clearing, and some of their units are now 0 or infinite. That
  // does no harm because only pixel is called here, never Terme or ValeurDe.
  for (const Membre& m : TousLesMembres(g)) {
    SCOPED_TRACE(m.nom);
    // Negative, zero and positive values reach each side of a division by zero and the 0 ÷ 0 case.
    // NaN and infinity also test the rows whose scales were not cleared, such as the Bode gain
    // ratio.
    for (float v : {-3.0f, 0.0f, 5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
      const int p = m.pixel(v);
      EXPECT_LE(std::abs(p), limite) << v;
    }
  }
  // A time on a zero time base lies at the limit on its side; a NaN term leaves the pixel on its
  // origin.
  const Geometrie b(nullptr, 1);
  TDonnees arret;
  arret.balayageDo = 0, arret.decalBalDo = 1;
  // The expected value is the limit itself and not the limit plus the origin of 47, so the bound
  // holds for the final pixel.
  EXPECT_EQ(xeOsc(1, b.e, arret), limite);
  EXPECT_EQ(xeOsc(-1, b.e, arret), -limite);
  // This call uses the sound time base of b.dm, so the NaN comes from the time alone. In the next
  // one it comes from 0 ÷ 0 on the stopped time base.
  EXPECT_EQ(xeOsc(std::numeric_limits<float>::quiet_NaN(), b.e, b.dm), b.e.posXO + b.e.xOriO);
  EXPECT_EQ(xeOsc(0, b.e, arret), b.e.posXO + b.e.xOriO);
  // The frequency axis of the analysers: 0 Hz and below lie at the far left.
  EXPECT_EQ(xeBodeZLog(0, g.e, g.dm), -limite);
  EXPECT_EQ(xeBodeZLog(-5, g.e, g.dm), -limite);
  // The spectrum below the signals gives 0 when its computation fails.
  EXPECT_EQ(yeSpecS(1, g.e, g.dm.VMS[0], g.dm), 0);
  EXPECT_EQ(yeSpecS(0, g.e, g.dm.VMS[0], g.dm), 0);
}

// ---- Frequency index of the spectrum's logarithmic axis ------------------------------------------

TEST(IndexFrequenceSpectre, StepsOfTheOneToNineSequence) {
  // Each decade has nine steps and 0.1 is index 0, so d × 10^n has the index 9 × (n + 1) + d - 1:
  // for 20 that is 18 + 1 = 19. Frequencies between steps take the step below, so 25 gives 19 and
  // 1999 gives 36, the index of 1000.
  const struct {
    long double f;
    int idx;
  } cas[] = {{1, 9}, {2, 10}, {9, 17}, {10, 18}, {25, 19}, {0.1L, 0}, {0.3L, 2}, {1e3L, 36}, {1999, 36}};
  for (const auto& c : cas) EXPECT_EQ(freqSpecVersIdx(c.f), c.idx) << static_cast<double>(c.f);
  const struct {
    int idx;
    long double f;
  } inverse[] = {{0, 0.1L}, {9, 1}, {19, 20}, {17, 9}, {36, 1000}};
  // A tolerance is needed because 0.1 has no exact binary form. The frequency returned is that of
  // the step, so 25 Hz goes to index 19 and comes back as 20.
  for (const auto& c : inverse) EXPECT_NEAR(static_cast<double>(IndexSpecVersFreq(c.idx)), static_cast<double>(c.f), 1e-12);
  // Every step's frequency comes back to its index.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(freqSpecVersIdx(IndexSpecVersFreq(i)), i);
}

TEST(IndexFrequenceSpectre, AFrequencyWithoutLogarithmGivesIndexZero) {
  // Index 0 is also the proper index of 0.1, so a caller cannot recognise a rejected frequency
  // from the result and must test the frequency first. Infinity is included because its logarithm
  // is not a finite number to turn into an index.
  for (long double f : {0.0L, -1.0L, -0.0L, std::numeric_limits<long double>::quiet_NaN(),
                        std::numeric_limits<long double>::infinity()})
    EXPECT_EQ(freqSpecVersIdx(f), 0) << static_cast<double>(f);
}

}  // namespace
