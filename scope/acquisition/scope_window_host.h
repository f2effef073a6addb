#pragma once
// What both the acquisition loop (THoteAcquisition) and the front-panel dispatcher
// (THoteDispatcheur) ask of the scope window, declared once. Both interfaces derive virtually
// from it, so that the window implementing both (TAcquisitionFenetre) implements each hook once.

class THoteFenetreOscillo {
 public:
  virtual ~THoteFenetreOscillo() = default;

  // ==== requests: the program acts on them; a test base may leave them empty
  // The window core's settings.
  virtual void setModeGeneral(int mode, bool avecTranslation) = 0;
  virtual void changeTypeDecl(int type) = 0;
  virtual void changeUSeuil(float volts, bool MAJTB) = 0;
  // The present settings pushed on the settings history.
  virtual void MemoriserReglages() = 0;
  // The screen and the buttons.
  virtual void dessinNormalEcran(bool avecBase) = 0;
  virtual void dessinEffacementEcran() = 0;
  virtual void activeSBMemoriser(bool actif) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  virtual bool ajouterCourbesEnfonce() = 0;  // SBAjouterCourbes_ down
};
