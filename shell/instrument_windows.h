#pragma once
// The windows that the shell creates for the active unit (the scope window, one generator
// window per generator output) and the windows created after the control bar (dialogs,
// measurement window, print windows, floating measurements, image saving). The program's
// instrument windows (TFenetresMesures over the scope's TFenetresOscillo) implement every
// operation.
#include <QImage>
#include <QString>

#include "platform/canvas/colour.h"
#include <optional>

#include "shell/colour_set_preview.h"
#include "shell/loop_exit_codes.h"
#include "shell/preferences.h"

class TCentrale;
class TFenetresCapture;
class TFenetresMosaique;

// What the control bar's commands read of the scope's acquisition.
struct TEtatAcquisitionOscillo {
  bool aec = false;            // an acquisition call runs
  bool modePermanent = false;  // continuous mode
  int modeBalayage = 0;        // 0 slow, 1 fast sweep
  bool bodeZEnCours = false;   // a Bode or impedance run is in progress
  bool modePE = false;         // full screen
};

class TFenetresInstrument {
 public:
  virtual ~TFenetresInstrument() = default;

  // ==== requests: the program acts on them; a test base may leave them empty
  // Apply a start-up settings text; raise std::exception when the text cannot be applied.
  virtual void AppliqueReglageOscillo(const QString& texte) = 0;
  virtual void AppliqueReglageGBF(int n, const QString& texte) = 0;
  // The scope after an empty start-up text: reset, and that state memorised.
  virtual void RAZOscillo() = 0;
  // The scope once its start-up text is applied: settings-history buttons off, the time sweep,
  // its texts.
  virtual void InitialiseOscilloscope() = 0;
  virtual void MontreOscilloscope() = 0;
  virtual void MontreGBF(int n) = 0;
  // The sensors on the new unit's inputs read once, before its first acquisition.
  virtual void PresenceCapteursInitialeOscillo() = 0;
  // The bar's full-screen button, down (full screen asked for) or up after the click.
  virtual void PleinEcranOscillo(bool down) = 0;
  // Enables or disables the instrument windows (inactive program: false); enabling also makes
  // the scope's general modes available, the analysers as far as the unit offers them.
  virtual void ActiveFenetres(bool actives) = 0;
  virtual void EffaceEcranOscillo() = 0;
  // Around the confirmation: the scope's timers suspended, then restored when the change is
  // abandoned, with continuous mode as it was before the request.
  virtual void SuspendMinuteriesOscillo(bool suspendues) = 0;
  virtual void RestaureModePermanent() = 0;
  // The scope's acquisition timer on: continuous mode starts (again) when it is chosen.
  virtual void DemarreAcquisitionOscillo() = 0;
  // Frees generator window n, then the scope window; each writes its settings first.
  virtual void LibereGBF(int n) = 0;
  virtual void LibereOscilloscope() = 0;

  // The windows created after the control bar, in their order, and their freeing in the
  // reverse order (each writes its settings).
  virtual void CreeFenetresSecondaires() = 0;
  virtual void LibereFenetresSecondaires() = 0;
  // A printer was read: the print-options window, then the printing-progress window.
  virtual void CreeFenetresImpression() = 0;
  // After the printer: the floating measurements window, then the image-saving window.
  virtual void CreeFenetresMesuresEtImage() = 0;
  // No printer is installed: the measurement window's print button shows `hint`.
  virtual void ImprimanteAbsente(const QString& hint) = 0;
  // The end of the start-up: sensors, acquisition timer (not when the program is inactive).
  virtual void FinDemarrage(bool renonce) = 0;
  // A line in the measurement window's message field, shown at once (nothing without the window).
  virtual void MessageFenetreMesures(const QString& texte) = 0;

  // ---- The control bar's commands.
  // Hands an exit code to the scope's acquisition loop, which leaves and serves it; the unit's
  // periodic acquisition is stopped with it.
  virtual void PosteCodeSortieOscillo(TCodeSortie code) = 0;
  // The loop quits once the frame being recorded is complete.
  virtual void QuitterEnFinDeTrame() = 0;
  // The capture is taken once the frame is complete (and the loop leaves on the capture code).
  virtual void CaptureEnFinDeTrame() = 0;
  // The scope's own actions that the bar's tools call.
  virtual void LanceAcquisitionOscillo() = 0;
  virtual void GererMesuresOscillo() = 0;
  // Before the options: the full-screen menu item's caption and the continuous mode kept.
  virtual void PrepareOptionsOscillo() = 0;
  virtual void OptionsOscillo() = 0;
  // Showing and hiding (with a fade where the windows fade).
  virtual void MontreOscilloAvecFondu() = 0;
  virtual void CacheOscilloAvecFondu() = 0;
  virtual void AmeneOscilloDevant() = 0;
  // The scope's screen window (full screen and the OpenGL display).
  virtual void AmeneEcranPleinEcranDevant() = 0;
  virtual void MontreFicheEcranOscillo(bool visible) = 0;
  virtual void CacheGBFAvecFondu(int n) = 0;
  virtual void AmeneGBFDevant(int n) = 0;
  // The language switch: the texts of the instrument and secondary windows.
  virtual void MAJTextesFenetres() = 0;

  // ---- Configurations and preferences.
  // A configuration's scope text applied over the present settings (memorised first).
  virtual void AppliqueConfigurationOscillo(const QString& texte) = 0;
  // The unit prepared again once a configuration is applied.
  virtual void ReprepareCentraleConfiguration() = 0;
  // The preferences that the instrument and secondary windows hold (the bar fills in its own).
  virtual void OptionsPreferences(TOptionsPreferences& options) const = 0;
  virtual void ContextePreferences(TContextePreferences& contexte) const = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The scope window of the unit; false when this build has none.
  virtual bool CreeOscilloscope(TCentrale* unite) = 0;
  // Generator window n (1, 2) of the unit; false when this build has none.
  virtual bool CreeGBF(int n, TCentrale* unite) = 0;
  virtual bool OscilloscopeExiste() const = 0;
  virtual bool GBFExiste(int n) const = 0;
  // The scope's colour set (the bar's labels follow it); -1 without a scope window.
  virtual int JeuCouleursOscillo() const = 0;
  // In style 3: the lit background of the four faces of a lb x hb button over `coins`, rendered
  // by the scope into bmFond; false when the scope cannot render it.
  // The colours of colour set idx of the scope (numGBF 0) or of generator window numGBF (1, 2),
  // for the preview of the preferences; nothing for an unknown set.
  virtual std::optional<TApercuJeuCouleurs> JeuCouleursApercu(int idx, int numGBF) const = 0;
  virtual bool PrepareFondSBOscillo(int lb, int hb, platform::TColor coins, platform::TColor fd2,
                                    platform::TColor desactive, platform::TColor down, QImage& bmFond) = 0;
  // The unit change. Whether the scope is in continuous mode; whether its acquisition loop
  // runs now (a change never runs inside it).
  virtual bool ModePermanentOscillo() const = 0;
  // The scope's general mode (0 sweep, 1 XY, 2 spectrum, 3 Bode, 4 impedance); 0 without one.
  virtual int ModeGeneralOscillo() const = 0;
  virtual bool BoucleAcquisitionOscillo() const = 0;
  // A change is requested: a running loop is asked to leave with the unit-change code and
  // starts the bar's change timer itself (true); with no loop running, continuous mode is put
  // aside for the time of the change (false: the bar starts its timer).
  virtual bool DemandeChangementCentrale() = 0;
  // The printer's metrics, read right after the measurement window is created; the printer
  // status (0 read, 1 no printer, 2 an error). A build without a measurement window has no
  // printing: 1.
  virtual int LectureParametresImprimante() = 0;
  virtual TEtatAcquisitionOscillo EtatAcquisitionOscillo() const = 0;
  // The scope's generator output of the impedance set-up.
  virtual int VoieZSAOscillo() const = 0;
  // Whether the windows show.
  virtual bool OscilloVisible() const = 0;
  virtual bool GBFVisible(int n) const = 0;
  // The windows as the mosaic tiles them; nullptr when there are none.
  virtual TFenetresMosaique* FenetresMosaique() = 0;
  // The windows as the screen capture reads them; nullptr when there are none.
  virtual TFenetresCapture* FenetresCapture() = 0;
  // The measurement window's documents folder (the capture's file for the image editor goes
  // there); empty without the window.
  virtual QString DossierDocuments() const = 0;
  // The settings texts of the newest memorised settings: the scope's, and generator n's (empty
  // when it does not exist or holds none).
  virtual QString TexteReglagesOscillo() const = 0;
  virtual QString TexteReglagesGBF(int n) const = 0;
  // A first-format configuration's scope text in the present layout.
  virtual QString ConversionConfigV1V2(const QString& texte) const = 0;
  // Whether a configuration's scope text can be read as the active unit's settings.
  virtual bool ConfigurationOscilloLisible(const QString& texte) const = 0;
};
