/*
 * Joins the tool bar to the modes and commands behind it. Clicks arrive as signals carrying a
 * button number and go to the commands or to the general modes; help requests go straight to the
 * command host. After each command or mode click the buttons are set again from the record and the
 * sub-modes, so they show the state reached rather than the click.
 */
#include "measurements/window/window_tools.h"

#include "platform/numerics.h"

// modesGeneraux and commandes receive sousModes, so it must stay declared before them in the
// class: members are built in declaration order.
TOutilsMesures::TOutilsMesures(TDonnees& dm, THoteSousModes& hoteSousModes, THoteModesGeneraux& hoteModes,
                               THoteCommandes& hoteCommandes, QWidget* parentBarre, TDrapeauxApercu& drapeaux)
    : sousModes(dm, hoteSousModes),
      modesGeneraux(dm, sousModes, hoteModes, drapeaux),
      commandes(dm, sousModes, hoteCommandes, drapeaux),
      barre(new TBarreOutilsMesures(parentBarre, drapeaux)),
      dm_(dm) {
  QObject::connect(barre, &TBarreOutilsMesures::commande, barre, [this](int b) {
    commandes.SBEnregistrerRW3Click(static_cast<TBoutonOutil>(b));
    MontreEtat();
  });
  QObject::connect(barre, &TBarreOutilsMesures::aide, barre,
                   [&hoteCommandes](int sujet) { hoteCommandes.aide(sujet); });
  QObject::connect(barre, &TBarreOutilsMesures::modeOuVue, barre, [this](int b) {
    const auto bouton = static_cast<TBoutonOutil>(b);
    modesGeneraux.CBModeGeneralChange(bouton, barre->bouton(bouton)->isChecked());
    MontreEtat();
  });
}

void TOutilsMesures::PrepareOutils(float codimH, bool libreOfficeInstalle, bool openOfficeInstalle) {
  // Cut, not rounded: codimH 1.25 gives 32.5 and 3.75, hence a button of 32 and a gap of 3.
  larBtn = platform::Trunc32(codimH * 26);
  espaBtn = platform::Trunc32(codimH * 3);
  barre->PrepareOutils(larBtn, espaBtn, libreOfficeInstalle, openOfficeInstalle);
}

void TOutilsMesures::MontreEtat() {
  barre->MontreSousMode(sousModes.modeExpGeneral);
  // An empty hint leaves the button's present tool tip in place.
  if (!sousModes.hintSBImprimer.isEmpty()) barre->bouton(SBImprimer)->setToolTip(sousModes.hintSBImprimer);
  if (!sousModes.hintSBenregistrerImage.isEmpty())
    barre->bouton(SBenregistrerImage)->setToolTip(sousModes.hintSBenregistrerImage);
  barre->MontrePanneauxMode(dm_.modeGeneral);
  const TEtatBoutonsModes e = EtatBoutonsModes(dm_);
  // Relies on the five mode buttons following one another in TBoutonOutil from SBModeBalayage, in
  // the order of the modes.
  for (int k = 0; k < 5; ++k) {
    TBoutonFaces* b = barre->bouton(static_cast<TBoutonOutil>(SBModeBalayage + k));
    b->setEnabled(e.actif[static_cast<std::size_t>(k)]);
    b->setChecked(k == e.modeEnfonce);
  }
}

// The mode buttons come from the record, the view buttons from `e`. The loops need four
// consecutive values from SBBodeGain and five from SBZReZ.
void TOutilsMesures::MontreBoutons(const TEtatBoutonsModes& e) {
  MontreEtat();
  const auto coche = [this](TBoutonOutil b, bool enfonce) { barre->bouton(b)->setChecked(enfonce); };
  for (int k = 0; k < 4; ++k) coche(static_cast<TBoutonOutil>(SBBodeGain + k), e.vuesBode[static_cast<std::size_t>(k)]);
  for (int k = 0; k < 5; ++k) coche(static_cast<TBoutonOutil>(SBZReZ + k), e.vuesZ[static_cast<std::size_t>(k)]);
  coche(SBGAinDB, e.SBGAinDB);
  coche(SBH, e.SBH);
  coche(SBFreqLog, e.SBFreqLog);
  coche(SBFreqLin, e.SBFreqLin);
  coche(SBZLogZ, e.SBZLogZ);
  coche(SBZZ, e.SBZZ);
  coche(SBFreqLogZ, e.SBFreqLogZ);
  coche(SBFreqLinZ, e.SBFreqLinZ);
}
