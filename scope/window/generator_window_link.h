#pragma once
// The generator windows as the scope reaches them. The generator windows sit above the scope
// (they ask it for its acquisition state and services through THoteGBF,
// scope/window/generator_host.h), so the scope knows them only through this interface: the
// generator library implements it, and the program installs the factory that creates them
// (TFenetresOscillo::InstalleFabriqueGBF). Without a factory the scope has no generator window.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/canvas/colour.h"

class QWidget;
class TCentrale;
class THoteGBF;
class TTXqOpenGL1;
class TVueBoutons3D;

namespace platform {
class SettingsStore;
}

// The measured Fourier series that the spectrum button sends to an output: its time window,
// the fundamental, the harmonics' amplitudes and phases (index 0 the DC level, k harmonic k),
// the largest harmonic amplitude, the count of harmonics, and the extremes of the measured
// series when there are any.
struct TSerieFourierMesuree {
  float dureeSpectre = 0;
  std::int64_t nbPts = 0;
  float FreqFond = 0;
  std::span<const double> amplF, phiF;
  float amplFMax = 0;
  std::int32_t nbF = 0;
  std::optional<float> min, max;
};

class TFenetreGBFOscillo {
 public:
  virtual ~TFenetreGBFOscillo() = default;

  // The window itself, shown, hidden, enabled, placed, raised and grabbed as any window.
  virtual QWidget& Fenetre() = 0;
  virtual const QWidget& Fenetre() const = 0;

  // ---- the pair of windows and the scope
  // The window of the other output (nullptr: none).
  virtual void setAutreFenetre(TFenetreGBFOscillo* autre) = 0;
  // The copy buttons settle for the number of outputs once the unit's windows exist.
  virtual void activeSBSurGBF(bool active1) = 0;
  // The scope window is freed: the window asks nothing of it any more.
  virtual void DetacheHote() = 0;

  // ---- showing, texts and look
  virtual void MontreAvecFondu() = 0;
  virtual void CacheAvecFondu() = 0;
  // The fade's steps due by now taken, for a loop that lets the messages run itself.
  virtual void VerifieFondu() = 0;
  virtual void MAJTextes() = 0;
  virtual void dimensionnementGeneral() = 0;
  virtual void dessineTousSB(bool SignauxSeuls) = 0;

  // ---- the options that the preferences and the mosaic set
  virtual int JeuCouleurs() const = 0;
  // Colour set idx taken and the window's colours prepared again.
  virtual void ChangeJeuCouleurs(int idx) = 0;
  // The size in percent (the one from before a tiling is the bar's mosaic's).
  virtual int OptionTaille() const = 0;
  virtual void setOptionTaille(int pourcentage) = 0;
  // The length of the settings history.
  virtual void setNbReglagesMax(int nb) = 0;
  // The bar's look of the self-drawn controls, 0 .. 3.
  virtual void setStyle(int style) = 0;
  // The value edits accept typing (true) or are read-only.
  virtual void activationEdits(bool active1) = 0;
  // The program made active or inactive: the window's controls and its on/off button.
  virtual void ActiveLogiciel(bool actif) = 0;

  // ---- settings
  // Memorises the current state, then applies a settings text ("RNM": nothing stored).
  virtual void reglageGBF(const QString& texte) = 0;
  virtual void MemoriserReglagesGBF() = 0;
  // The text of the settings shown now; nothing when they have no text form.
  virtual std::optional<QString> TexteReglagesCourants() const = 0;
  // The text of the newest memorised settings; empty when none is memorised or it has no text.
  virtual QString TexteDernierReglage() const = 0;

  // ---- what the scope's loop serves
  // The harmonic labels after a parameter change of the output.
  virtual void MAJComposantsHarmoX() = 0;
  virtual void setModeEmission(int modeEmission1, bool AMemoriser) = 0;
  // The output switched on or off by the loop (MiseEnRouteGBF and ArretGBF).
  virtual void MiseEnRouteParBoucle(int mode) = 0;
  virtual void ArretParBoucle() = 0;
  // The button that takes over the other output.
  virtual void activeModSurGBFBis(bool actif) = 0;
  // A measured Fourier series becomes the output's composed signal, the output switched on when
  // it was stopped; false when the output has no periodic signal (nothing changed).
  virtual bool EmetSerieFourier(const TSerieFourierMesuree& serie) = 0;
};

// What the scope window gives a generator window it creates.
struct TOscilloPourGBF {
  int nbReglagesGBFMax = 20;  // the scope's history length for the generators
  // The 3-D face renderer of style 3, and its view manager.
  TVueBoutons3D* vue3D = nullptr;
  std::unique_ptr<TTXqOpenGL1>* glBoutons = nullptr;
  THoteGBF* hote = nullptr;  // the scope and its loop
};

class TFabriqueFenetresGBF {
 public:
  virtual ~TFabriqueFenetresGBF() = default;
  // The window of output `numero` (1, 2) of the unit, its values read from `reglages`; `oscillo`
  // is nullptr when there is no scope window. nullptr when no window can be made.
  virtual std::unique_ptr<TFenetreGBFOscillo> CreeFenetreGBF(TCentrale* unite, int numero,
                                                             platform::SettingsStore& reglages,
                                                             const TOscilloPourGBF* oscillo) = 0;
};

// Generator window n (1, 2) of the running program while it exists, linked by the instrument
// windows when they create it (nullptr when there is none).
TFenetreGBFOscillo* FenetreGBF(int n);
void LieFenetreGBF(int n, TFenetreGBFOscillo* fenetre);
