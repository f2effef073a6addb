#pragma once
// A window timer that reads its time from the time seam: each interval that has passed on the
// seam's clock fires the handler once. A Qt timer checks it while the event loop runs; waits
// that pump events through the seam call Verifie() themselves, so that tests on the fake clock
// see the timer fire exactly when the fake time passes.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

class TMinuterieSeam : public QObject {
 public:
  explicit TMinuterieSeam(std::int64_t intervalleMs, QObject* parent = nullptr);
  ~TMinuterieSeam() override;

  void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  void Demarre();  // the first tick falls one interval from now
  void Arrete();
  bool Actif() const { return actif_; }
  std::int64_t Intervalle() const { return intervalleMs_; }
  // Fires the handler once for each interval passed since the last tick (until it stops).
  void Verifie();
  // Verifie() on every running timer: for a wait that pumps events through the seam and ends on
  // what another window's timer does (a fade).
  static void VerifieActives();

 private:
  std::int64_t intervalleMs_;
  std::int64_t echeance_ = 0;
  bool actif_ = false;
  QTimer timer_;
  std::function<void()> handler_;
};
