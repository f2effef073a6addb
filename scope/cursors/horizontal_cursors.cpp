/*
 * Turns the two horizontal cursors into bounded pixel rows, voltages and texts. Both entry points
 * end in LecturesCurseursH: one starts from rows, the other first converts values to rows on the
 * present scale.
 */
#include "scope/cursors/horizontal_cursors.h"

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/screen_model.h"
#include "scope/window/channel_settings.h"

TLecturesCurseursH LecturesCurseursH(float yHaut, float yBas, const TVoieMesuree& vm,
                                     const TEcranOscillo& ecran, float incert,
                                     const QString& unite) {
  TLecturesCurseursH l;
  int haut = platform::Round32(yHaut);
  int bas = platform::Round32(yBas);
  // Bounding comes before the values are read, so that the texts describe the rows where the
  // cursors really stand.
  BorneCurseursHGDI(haut, bas, ecran.mSupO, ecran.mSupO + ecran.hauGO);
  l.yHaut = static_cast<float>(haut);
  l.yBas = static_cast<float>(bas);
  l.UMaxOY = U1rOsc(l.yHaut, vm, ecran);
  l.UMinOY = U1rOsc(l.yBas, vm, ecran);
  l.DeltaUOY = l.UMaxOY - l.UMinOY;
  l.sUMaxOY = FormateValeurIncertitude(unite, l.UMaxOY, incert);
  l.sUMinOY = FormateValeurIncertitude(unite, l.UMinOY, incert);
  // The difference carries the uncertainty of both readings: 0.1 on each gives 0.2 here.
  l.sDeltaUOY = FormateValeurIncertitude(unite, l.DeltaUOY, 2.0f * incert);
  return l;
}

TLecturesCurseursH CurseursHSuivent(double UMaxOY, double UMinOY, const TVoieMesuree& vm,
                                    const TEcranOscillo& ecran, float incert,
                                    const QString& unite) {
  // The values are read again from whole, bounded rows, so the results may differ slightly from
  // the values passed in.
  return LecturesCurseursH(yeOscr(static_cast<float>(UMaxOY), vm, ecran),
                           yeOscr(static_cast<float>(UMinOY), vm, ecran), vm, ecran, incert,
                           unite);
}
