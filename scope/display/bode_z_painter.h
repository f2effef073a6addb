#pragma once
// The Bode and impedance branches of the curve painter: every drawn frequency-response series
// in each diagram the record shows (gain, phase, Nyquist and Black; real part, imaginary part,
// modulus, phase and Nyquist of the impedance). A measurement gap breaks a curve; the real and
// imaginary parts of the impedance are dashed, the pattern running on across points. The
// painter writes back the pixel positions that the spots and read-outs use.
#include <QPointF>
#include <functional>

#include "platform/canvas/canvas.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/display/screen_model.h"

class TAffichageOscillo;

// The Bode (mode 3) or impedance (mode 4) branch; the caller has set the whole screen's clip,
// the pen and the brush, and removes the clip afterwards.
void DessineBodeZO(TAffichageOscillo& affichage, platform::TCanvas& canvas1, TEcranOscillo& ecran,
                   TDonnees& DM, const TParamDessinOsc& pDessin);

// A curve over the index range [premier, dernier] of a series, broken at its invalid points:
// the first valid point, searched from premier, must lie below limiteRecherche, else nothing is
// drawn; it gets a MoveTo; later valid points get a LineTo after a valid point, a MoveTo after
// an invalid one. apresLigne is told the end of every LineTo.
void PolyligneBrisee(platform::TCanvas& canvas, int premier, int limiteRecherche, int dernier,
                     const std::function<bool(int)>& valide, const std::function<QPoint(int)>& point,
                     const std::function<void(QPoint)>& apresLigne = {});

// The dashed curve through real pixel positions: dashes of longueur pixels every periode
// pixels, running on across points; an invalid point ends the sequence and the next valid one
// starts a new dash. Dashes that would not advance (a length below half a pixel, a period
// shorter than the dash, no number) give a solid curve.
void PolyligneTiretee(platform::TCanvas& canvas, int premier, int dernier, float longueur, float periode,
                      const std::function<bool(int)>& valide, const std::function<QPointF(int)>& point);
