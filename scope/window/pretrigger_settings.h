#pragma once
// The pretrigger of the scope: the share of the displayed sweep shown before the trigger
// instant, and the points the unit must record ahead of it. In the fast sweep and the fast
// spectrum the unit also records hidden points before the displayed window (epsPC = 1); their
// count is added to the unit's pretrigger.
#include <cstdint>

class TCentrale;
struct TDonnees;

struct TPretrigger {
  float tauxPretrigApp = 0.0f;  // displayed pretrigger, 0..100 % of the displayed sweep
  std::int32_t nbPtsPA = 0;     // displayed pretrigger points
  std::int32_t nbPtsPC = 0;     // hidden points before the displayed window
  float tPretrigApp = 0.0f;     // nbPtsPA × sampling period
  std::int32_t epsPC = 0;       // 1 when hidden pretrigger points exist
};

// A pretrigger brought into 0..100 %.
float BornePretrig(float taux);

// The displayed pretrigger points of frame trame1 (`MAJTPretrigApp`): in the sweep and XY
// modes from the frame's point count, in the spectrum mode from the spectrum record's; other
// modes change nothing but the stored percentage.
void MAJTPretrigApp(TPretrigger& p, const TCentrale& u, const TDonnees& DM1, int trame1,
                    float tauxPretrigApp1);

// The displayed and hidden pretrigger points and the unit's pretrigger fields
// (`MAJValeursPretrig`): nbPtsPretrig = displayed + hidden points, tPretrig, tauxPretrig.
void MAJValeursPretrig(TPretrigger& p, TCentrale& u, const TDonnees& DM1, int trame1,
                       float tauxPretrigApp1);

// The pretrigger, clamped to 0..100 %, computed and handed to the unit (`changePretrig`
// without the controls, which the window writes from tauxPretrigApp).
void AppliquePretrig(TPretrigger& p, TCentrale& u, const TDonnees& DM1, float taux,
                     bool applique);
