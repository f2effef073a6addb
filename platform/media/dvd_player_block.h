#pragma once
// The DVD block (`TLecteurDVD`): unlike the other blocks it does not join its graph's pipeline;
// its navigator (dvd_navigator.h) builds a playback chain of its own for the DVD volume and draws
// into the window given at creation. Player states (`m_eState`) are the caller's: it sets them
// with setState, and a successful play moves to 4 (playing). No window of the program plays a
// DVD: nothing in it creates this block or sends it the commands below; only the tests do.
#include <QRect>
#include <QString>
#include <memory>

#include "platform/media/dvd_navigator.h"
#include "platform/media/filter_block.h"

class QWidget;

class TLecteurDVD : public TBlocFiltre {
 public:
  static constexpr int kMenuTitre = 2;
  static constexpr int kEtatLecture = 4;

  // create(pFlux1, nom1, idBF1, hSurfaceRendu1, hFichePrincipale1).
  TLecteurDVD(TFlux* pFlux1, const QString& nom1, int idBF1, QWidget* hSurfaceRendu1,
              QWidget* hFichePrincipale1);
  ~TLecteurDVD() override;

  QWidget* hSurfaceRendu = nullptr;
  QWidget* hFichePrincipale = nullptr;
  int EtatConstruc = 0;  // status of the volume's build, as the navigator reports it
  QString volume;        // the DVD volume read
  int m_eState = 0;
  QRect rectFraction;  // the video's destination rectangle in hSurfaceRendu

  HRESULT PrepareFiltres() override;
  HRESULT play();  // no caller in the program
  void setState(int etat1) { m_eState = etat1; }
  HRESULT JoueTitre(int numTitre);  // no caller in the program
  HRESULT JoueChapitreDansTitre(int numTitre, int numChapitre);  // no caller in the program
  HRESULT StopLecture();  // no caller in the program
  HRESULT AfficheMenu();  // no caller in the program

  media::INavigateurDVD* Navigateur() const { return navigateur_.get(); }

 private:
  std::unique_ptr<media::INavigateurDVD> navigateur_;
};
