#pragma once
// A scope window's side of the front-panel requests that does nothing and answers neutrally.
// A test derives its recording host from it and overrides only what it observes.
#include "scope/acquisition/front_panel_requests.h"
#include "tests/support/scope_window_host_base.h"

namespace testing_support {

class HoteDispatcheurVide : public THoteDispatcheur, public HoteFenetreOscilloVide {
 public:
  bool configurationEnCours() override { return false; }
  bool basculeEnCours() override { return false; }
  void retireFocus() override {}
  bool modeGL() override { return false; }
  void recomposeEcran(int /*mode*/) override {}
  void prepareTV1() override {}
  void changeSensDecl(int /*sens*/) override {}
  void prepareComposantsDeclenchement() override {}
  void changeUSeuilPosition(int /*position*/) override {}
  void changePretrig(float /*taux*/, bool /*applique*/) override {}
  void MAJTPretrigApp(int /*trame*/, float /*taux*/) override {}
  float tauxPretrigApp() override { return 0; }
  void appliqueDecalBal(float /*facteur*/) override {}
  void changeCanalSynchro(int /*canal*/) override {}
  void setBalayageX(int /*index*/) override {}
  void setEchSpectreX(int /*index*/) override {}
  void setDecalBal(bool /*actif*/) override {}
  void setCurseursVisibles(bool /*visibles*/, bool /*enAcquisition*/) override {}
  void reglageHistorique(int /*index*/) override {}
  void MEMORISESERIES() override {}
  void setAjouterLesCourbes(int /*mode*/, bool /*ajouter*/) override {}
  void prepareCBAjouterCourbes() override {}
  void controleFamille(const TDemandeControle& /*demande*/, bool /*enAcquisition*/) override {}
  void controleAnalyse(const TDemandeControle& /*demande*/, bool /*enAcquisition*/) override {}
  void setIdxNouvResSpectre(int /*index*/) override {}
  void setEchtSpectre(int /*index*/, bool /*MAJPostCentral*/) override {}
  void PrepareGLLspectreC() override {}
  void setSignauxAffSpec(int /*canal*/, bool /*affiche*/) override {}
  void setModeSpectreAvecSansSIGNAUX(bool /*dessin*/) override {}
  void typeEchelleFreqSpectre(int /*type*/) override {}
  void SetTypeEchelleFreqSPEC(int /*type*/) override {}
  void MAJActivationComposantsSpectre() override {}
  void activeBoutonsDessinSpectre(bool /*actifs*/) override {}
  void changeTypeSpectre(int /*type*/) override {}
  void EnvoiSpectreSurGBF() override {}
  void MAJCourbesGL() override {}
  void effaceCourbesGL() override {}
  void centrageFrequenceSpectre() override {}
  void setPosFrequenceSPEC(int /*position*/) override {}
  void changePostSpec(int /*position*/) override {}
  void enfonceDiagramme(TControleAnalyse /*bouton*/) override {}
  void setModesBode(bool /*gain*/, bool /*phase*/, bool /*nyquist*/, bool /*black*/) override {}
  void setModesZ(bool /*re*/, bool /*im*/, bool /*mod*/, bool /*phi*/, bool /*nyquist*/) override {}
  void setBodeTypeEch(int /*typeEchFreq*/, int /*typeEchGain*/) override {}
  void setZTypeEch(int /*typeEchFreq*/, int /*typeEchZZ*/) override {}
  void SetUnitePhase(int /*unite*/) override {}
  void MAJBode() override {}
  void MAJZ() override {}
  void dessineBode() override {}
  void DessineZ() override {}
  void MAJCurseurs(bool /*priorite*/) override {}
  void dessineGL() override {}
  void changePointCritique(bool /*voir*/) override {}
  void redessineBode() override {}
  void setNyquistOrthoEcran(bool /*impedance*/, bool /*ortho*/) override {}
  float zoomEchFIBZ() override { return 1; }
  void setZoomFreqBodeZ(float /*zoom*/) override {}
  void changeVoieEntreeBode(int /*voie*/) override {}
  void ChangeVoieZ(int /*vz*/, int /*vActivee*/) override {}
  void activeVoiesZ() override {}
  void reinitialiseCalques() override {}
  void redessineMarques(bool /*avecPretrig*/) override {}
  void marquesCanalSynchroGL(int /*canal*/) override {}
  void ecritEditSeuil(const QString& /*texte*/) override {}
  void ecritEditPretrig(const QString& /*texte*/) override {}
  void positionTBUSeuil(int /*position*/) override {}
  void popupEcran(TControle /*source*/, const QPoint& /*client*/) override {}
  void etatBoutonsPermanent(bool /*permanent*/) override {}
  void activeSBGererMesures() override {}
  void boutonsHistorique(bool /*suivant*/, bool /*precedent*/) override {}
  int typeDeclBoutons() override { return 0; }
};

}  // namespace testing_support
