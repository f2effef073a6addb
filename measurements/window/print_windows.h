#pragma once
// The print windows of the measurement window, created at start-up when a printer was read: the
// print-options window (the print sub-mode's side window) and the printing-progress window. This
// holds what they share with the measurement window: the printed page's scale, fit and block, the
// curve thickness, the composition options, the print preview they redraw (through the measurement
// window's preview flags and its tool bar's host), and the job that the Imprimer button starts on
// the chosen printer.
#include <QString>
#include <functional>
#include <memory>

#include "measurements/render/page_layout.h"
#include "measurements/render/printer_metrics.h"
#include "measurements/render/printing.h"
#include "measurements/window/print_options_window.h"
#include "measurements/window/print_progress_window.h"

class TFicheOscillo_QL7_GestionMesures;

class TFenetresImpression final : public THoteImprimerX, public THoteImpression {
 public:
  TFenetresImpression(TFicheOscillo_QL7_GestionMesures& mesures, TFournisseurImprimante& fournisseur,
                      TParametresImprimante& parametres);
  ~TFenetresImpression() override;

  TFicheOscillo_QL7_ImprimerX* ImprimerX() const { return imprimerX_.get(); }
  TFicheOscillo_QL7_MessageImpression* MessageImpression() const { return message_.get(); }
  void MAJTextes();

  // The help: the file's name (empty: no help) and how a topic is opened.
  QString FichierAideCHM;
  std::function<void(const QString& fichier, int sujet)> ouvreAide;
  // The printer of a job; by default a QPrinter on the chosen printer at its own resolution.
  std::function<std::unique_ptr<TImprimanteTravail>()> imprimanteTravail;
  // The active unit's standard sensitivities for the printed sensitivity lines.
  std::function<void(std::vector<QString>& textes, std::vector<float>& volts)> sensibilitesUnite;

  // The printed page's layout is the measurement window's one page (shared with the previews).
  TMiseEnPage& page;
  float EpCourbesMm = 0.2f;
  // The composition the printed page reads: the image-saving window's panels, lent to the
  // print-options window in the print sub-mode (the creation values without that window).
  TOptionsImage composition() const;

  // THoteImprimerX.
  TMiseEnPage& pageImpression() override { return page; }
  float& EpCourbes() override { return EpCourbesMm; }
  int modeGeneral() const override;
  // The preview's flags are the measurement window's; its drawing is the one the tool bar's print
  // button asks for.
  bool apercuEnCours() const override;
  void redessinerApercu() override;
  void abandonApercu(bool abandon) override;
  void dessineApercuImpGlobalOsc1() override;
  void ImprimeOsc() override;
  void erreurImpression(const QString& message) override;
  bool impressionEnCours() const override { return enCours_; }
  void fenetreCachee() override;
  void panneauxComposition() override;
  bool fichierAide() const override { return !FichierAideCHM.isEmpty(); }
  void aide(int sujet) override;

  // THoteImpression.
  int nbCopies() const override;
  QString nomImprimante() const override;
  void activeImprimer(bool actif) override;
  void copiesAUn() override;
  void montreSuivi(const QString& caption, const QString& titre, int copies, const QString& imprimante,
                   const QString& statut) override;
  void statutSuivi(const QString& statut) override;
  void finSuivi() override;
  void erreur(const QString& message) override;

 private:
  TFicheOscillo_QL7_GestionMesures& mesures_;
  TFournisseurImprimante& fournisseur_;
  TParametresImprimante& parametres_;
  std::unique_ptr<TFicheOscillo_QL7_ImprimerX> imprimerX_;
  std::unique_ptr<TFicheOscillo_QL7_MessageImpression> message_;
  bool enCours_ = false;
  // The file of the PDF printer: asked before each job, the last one proposed again.
  bool choisitFichierPdf();
  QString fichierPdf_;
};
