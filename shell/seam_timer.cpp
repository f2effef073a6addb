#include "shell/seam_timer.h"

#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/time_seam.h"

namespace {

std::vector<TMinuterieSeam*>& Actives() {
  static std::vector<TMinuterieSeam*> actives;
  return actives;
}

void Retire(TMinuterieSeam* t) {
  auto& a = Actives();
  a.erase(std::remove(a.begin(), a.end(), t), a.end());
}

}  // namespace

TMinuterieSeam::TMinuterieSeam(std::int64_t intervalleMs, QObject* parent)
    : QObject(parent), intervalleMs_(intervalleMs > 0 ? intervalleMs : 1) {
  timer_.setInterval(static_cast<int>(intervalleMs_));
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Verifie(); });
}

TMinuterieSeam::~TMinuterieSeam() { Retire(this); }

void TMinuterieSeam::Demarre() {
  if (!actif_) Actives().push_back(this);
  actif_ = true;
  echeance_ = platform::GetTickCount() + intervalleMs_;
  timer_.start();
}

void TMinuterieSeam::Arrete() {
  if (actif_) Retire(this);
  actif_ = false;
  timer_.stop();
}

void TMinuterieSeam::Verifie() {
  // A handler may free the timer with its owner (a window freed while the handler pumps the
  // messages): the loop ends there.
  const QPointer<TMinuterieSeam> vivante(this);
  while (actif_ && platform::GetTickCount() >= echeance_) {
    echeance_ += intervalleMs_;
    if (handler_) handler_();
    if (vivante.isNull()) return;
  }
}

void TMinuterieSeam::VerifieActives() {
  // A handler may stop or free timers of the list: each is checked only while it is still in it.
  const std::vector<TMinuterieSeam*> copie = Actives();
  for (TMinuterieSeam* t : copie) {
    const auto& a = Actives();
    if (std::find(a.begin(), a.end(), t) != a.end()) t->Verifie();
  }
}
