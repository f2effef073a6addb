/*
 * Plays a DVD through a navigator that the block owns. Creation obtains the navigator, has it open
 * the volume and places the picture; the title, chapter, stop and menu commands then go straight
 * to it, while play first looks at m_eState to choose the calls.
 */
#include "platform/media/dvd_player_block.h"

#include <QWidget>

#include "platform/media/video_window.h"

TLecteurDVD::TLecteurDVD(TFlux* pFlux1, const QString& nom1, int idBF1, QWidget* hSurfaceRendu1,
                         QWidget* hFichePrincipale1)
    : TBlocFiltre(pFlux1, 0, nom1, idBF1) {
  Cree = false;
  hSurfaceRendu = hSurfaceRendu1;
  hFichePrincipale = hFichePrincipale1;
  PrepareFiltres();
  Cree = true;
}

TLecteurDVD::~TLecteurDVD() = default;

HRESULT TLecteurDVD::PrepareFiltres() {
  navigateur_ = media::NouveauNavigateurDVD();
  volume = media::VolumeDVD();
  // A failed build does not interrupt creation: its status stays in EtatConstruc, and Cree becomes
  // true either way.
  EtatConstruc = navigateur_->RenderDvdVideoVolume(volume);
  navigateur_->SetVideoClippingWindow(hSurfaceRendu);
  // The picture fills the video window; without that window, the window it draws into.
  QWidget* fenetre = FicheEcranVideo != nullptr ? static_cast<QWidget*>(FicheEcranVideo)
                                                : hSurfaceRendu;
  rectFraction = fenetre != nullptr ? QRect(0, 0, fenetre->width(), fenetre->height()) : QRect();
  navigateur_->SetVideoPosition(rectFraction);
  return S_OK;
}

HRESULT TLecteurDVD::play() {
  HRESULT r = S_OK;
  switch (m_eState) {
    case 0:
      return E_FAIL;
    case 2:
    case 3:
      r = navigateur_->Run();
      break;
    case 5:
      // The speed is set back to 1.0 before Run; the status kept is Run's.
      navigateur_->PlayForwards(1.0);
      r = navigateur_->Run();
      break;
    case 7:
      r = navigateur_->PlayForwards(1.0);
      break;
    default:
      return S_FALSE;  // nothing to do in this state
  }
  // S_OK and S_FALSE are both >= 0 and lead to state 4; a failure is negative and leaves m_eState
  // alone, so play can be tried again.
  if (r >= 0) m_eState = kEtatLecture;
  return r;
}

HRESULT TLecteurDVD::JoueTitre(int numTitre) { return navigateur_->PlayTitle(numTitre); }

HRESULT TLecteurDVD::JoueChapitreDansTitre(int numTitre, int numChapitre) {
  return navigateur_->PlayChapterInTitle(numTitre, numChapitre);
}

HRESULT TLecteurDVD::StopLecture() { return navigateur_->Stop(); }

HRESULT TLecteurDVD::AfficheMenu() { return navigateur_->ShowMenu(kMenuTitre, true); }
