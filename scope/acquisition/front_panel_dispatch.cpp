// The shared handlers of the front panel: every control's click and change, the track bars'
// release and the keys.
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_window.h"

void TFicheOscillo_QL7_001::Changements(QObject* Sender) {
  if (acquisitionX) acquisitionX->Changements(Sender);
}

void TFicheOscillo_QL7_001::TrackBarMouseUp(QObject* Sender) {
  auto* tb = dynamic_cast<TTrackBarWidget*>(Sender);
  if (tb == nullptr) return;
  if (tb->BoutonRelache == Qt::RightButton) {
    Aide(Sender);
    return;
  }
  if (tb->BoutonRelache != Qt::LeftButton || acquisitionX == nullptr) return;
  if (tb == TBPretrig || tb == TBUSeuilX || tb == TBDecalBAL) {
    acquisitionX->RelachementBarre(Sender);
    return;
  }
  // The bars whose change applied at once: their setting is memorised when they are let go.
  const int code = tb->Tag % 10000;
  const bool position = code >= 800 && code < 804;
  const bool decalage = code >= 2300 && code < 2304;
  if (position || decalage || tb == TBPosTSpec || tb == TBPosFreqSPEC || tb == TBLimitationUe ||
      tb == TBLimitationUeZ)
    acquisitionX->MemoriserReglages();
}

void TFicheOscillo_QL7_001::FormKeyUp(QObject* /*Sender*/) {}
