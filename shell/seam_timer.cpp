#include "shell/seam_timer.h"

#include "platform/time_seam.h"

TMinuterieSeam::TMinuterieSeam(std::int64_t intervalleMs, QObject* parent)
    : QObject(parent), intervalleMs_(intervalleMs > 0 ? intervalleMs : 1) {
  timer_.setInterval(static_cast<int>(intervalleMs_));
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Verifie(); });
}

void TMinuterieSeam::Demarre() {
  actif_ = true;
  echeance_ = platform::GetTickCount() + intervalleMs_;
  timer_.start();
}

void TMinuterieSeam::Arrete() {
  actif_ = false;
  timer_.stop();
}

void TMinuterieSeam::Verifie() {
  while (actif_ && platform::GetTickCount() >= echeance_) {
    echeance_ += intervalleMs_;
    if (handler_) handler_();
  }
}
