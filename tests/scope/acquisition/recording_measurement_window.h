/*
 * Stands in for the measurement window behind TLienFenetreMesures, so that a test can see what the
 * scope asks of it. The accessors hand out references to public members, which the scope and the
 * test therefore share. Most operations do nothing but pass their name and arguments to note(),
 * which appends one line to appels. A test sets the answers and the hook before the scope runs,
 * then reads appels or appelsDe().
 */
#pragma once
// A measurement window for tests: its record and three screens, and the operations the scope
// calls on it written down in order; its modal showing answers with a chosen result (or throws).
#include <QString>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "scope/acquisition/measurement_window_link.h"

class TFenetreMesuresEnregistreuse : public TLienFenetreMesures {
 public:
  TDonnees dm2;
  TEcranOscillo ecranExp, ecranEnr, ecranImp;
  TEtatFenetreMesures etat_;
  // Entries look like "MAJEntetesX(3)", or the bare name when there are no arguments. Flags are
  // written as 1 or 0.
  QStringList appels;
  int statut = kImprimantePresente;
  int resultatModal = kResultatSeries;
  bool leveException = false;
  // May stay empty. It runs inside montreModal, so it can look at the state the scope left before
  // the showing.
  std::function<void()> pendantModal;  // runs while the window is "shown"

  TDonnees& DM2() override { return dm2; }
  TEcranOscillo& ecranOExp() override { return ecranExp; }
  TEcranOscillo& ecranEnrI() override { return ecranEnr; }
  TEcranOscillo& ecranImpAp() override { return ecranImp; }
  TEtatFenetreMesures& etat() override { return etat_; }
  // The preferences' operations on the stored record and the transfer options: none here.
  void RAZDM(int /*mg1*/) override {}
  // Gives zeros whatever was set, as the setter keeps nothing.
  std::array<int, 3> optionsTransfert() override { return {0, 0, 0}; }
  void setOptionsTransfert(const std::array<int, 3>& /*options*/) override {}

  void MAJEntetesX(int numV1) override { note("MAJEntetesX", {numV1}); }
  void MAJLongEntetes() override { note("MAJLongEntetes"); }
  void PreparePosLegendesX() override { note("PreparePosLegendesX"); }
  void MAJTableau(bool avecRedim) override { note("MAJTableau", {avecRedim ? 1 : 0}); }
  void MAJidxVoies() override { note("MAJidxVoies"); }
  void PrepareExploitation() override { note("PrepareExploitation"); }
  void setModeGeneral(int mg1, int oCurseurs) override { note("setModeGeneral", {mg1, oCurseurs}); }
  void prepareIncertitudesX() override { note("prepareIncertitudesX"); }
  void preparePDOIni(int m, int n, bool b) override { note("preparePDOIni", {m, n, b ? 1 : 0}); }
  void preparePDOExpX(int m, int n, bool b) override { note("preparePDOExpX", {m, n, b ? 1 : 0}); }
  void preparePDOEnrC(int c, int q, int m, int n, bool b) override {
    note("preparePDOEnrC", {c, q, m, n, b ? 1 : 0});
  }
  void preparePDOImpCAp(int c, int q, int bt, int m, int n, bool b) override {
    note("preparePDOImpCAp", {c, q, bt, m, n, b ? 1 : 0});
  }
  void preparePDOEnrM(int c, int q) override { note("preparePDOEnrM", {c, q}); }
  void preparePDOEnrNG(int c, int q) override { note("preparePDOEnrNG", {c, q}); }
  void LectureParametresImprimante() override { note("LectureParametresImprimante"); }
  // Leaves no entry in appels, so a test cannot count these queries.
  int statutImprimante() override { return statut; }
  void activeSBImprimer(bool actif) override { note("activeSBImprimer", {actif ? 1 : 0}); }
  void elargitDUnPixel() override { note("elargitDUnPixel"); }
  void RAZArretApercus() override { note("RAZArretApercus"); }
  // The showing is noted first, then the hook runs, and the exception comes last: a test of the
  // failure still finds the entry and the hook's effects.
  int montreModal() override {
    note("montreModal");
    if (pendantModal) pendantModal();
    if (leveException) throw std::runtime_error("measurement window failed");
    return resultatModal;
  }
  bool visible() override { return false; }
  void fermeAvecResultat(int resultat) override { note("fermeAvecResultat", {resultat}); }

  // The calls whose name begins with `prefixe`, with their arguments.
  QStringList appelsDe(const QString& prefixe) const { return appels.filter(QRegularExpression("^" + prefixe)); }

 private:
  void note(const QString& nom, std::initializer_list<int> args = {}) {
    QStringList a;
    for (int v : args) a << QString::number(v);
    appels << (args.size() == 0 ? nom : nom + "(" + a.join(",") + ")");
  }
};
