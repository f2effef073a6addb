#include "devices/ql7/simulator/acquisition_engine.h"

#include <algorithm>

#include "devices/ql7/simulator/simulated_time.h"

namespace ql7sim {

AcquisitionEngine::AcquisitionEngine(Echantillonneur echantillonneur)
    : echantillonneur_(std::move(echantillonneur)) {}

void AcquisitionEngine::Demarre(const ReglagesAcquisition& reglages, std::int64_t maintenant) {
  r_ = reglages;
  r_.periodeTicks =
      std::clamp<std::int64_t>(r_.periodeTicks, kTicksPasAcquisition, kPeriodeTicksMax);
  r_.nbPts = std::max<std::int64_t>(r_.nbPts, 0);
  r_.nbPretrig = std::max<std::int64_t>(r_.nbPretrig, 0);
  debut_ = maintenant;
  enCours_ = true;
  termine_ = r_.ordre.empty() || (r_.nbPts == 0 && !r_.continu);
  OublieTrame();
  prochainExamen_ = r_.nbPretrig;
  switch (r_.mode) {
    case ModeDeclenchement::Aucun:
      indexDecl_ = r_.nbPretrig;
      break;
    case ModeDeclenchement::Externe:
      if (r_.retardExterneTicks >= 0) {
        // The first instant at or after the step; the delay is what the unit reports.
        const std::int64_t arme = Instant(r_.nbPretrig);
        const std::int64_t front = arme + r_.retardExterneTicks;
        const std::int64_t k =
            r_.nbPretrig + (r_.retardExterneTicks + r_.periodeTicks - 1) / r_.periodeTicks;
        indexDecl_ = k;
        retardExterne_ = Instant(k) - front;
      }
      break;
    case ModeDeclenchement::Seuil:
      break;
  }
}

void AcquisitionEngine::Repos() {
  enCours_ = false;
  termine_ = false;
  OublieTrame();
  fifo_.clear();
}

void AcquisitionEngine::OublieTrame() {
  arme_ = false;
  indexDecl_.reset();
  declenche_ = false;
  motPre_ = 0;
  motPost_ = 0;
  retardExterne_ = 0;
  prochainInstantTrame_ = 0;
  deborde_ = false;
}

bool AcquisitionEngine::ChercheSeuil(std::int64_t limite, std::int64_t budget) {
  const int h = std::max(r_.hysteresis, 0);
  for (std::int64_t n = 0; n < budget && Instant(prochainExamen_) <= limite; ++n) {
    const std::int64_t k = prochainExamen_++;
    const int code = echantillonneur_(r_.source, Instant(k));
    const bool franchi = r_.montant ? code >= r_.seuil : code <= r_.seuil;
    if (arme_ && franchi) {
      // Armed on an earlier instant, so k - 1 was examined and lies on the other side.
      indexDecl_ = k;
      motPost_ = static_cast<std::uint16_t>(code << 4);
      motPre_ = static_cast<std::uint16_t>(echantillonneur_(r_.source, Instant(k - 1)) << 4);
      return true;
    }
    if (r_.montant ? code < r_.seuil - h : code > r_.seuil + h) arme_ = true;
  }
  return false;
}

void AcquisitionEngine::AvanceJusqua(std::int64_t tick) {
  if (!Actif()) return;
  if (!indexDecl_ && r_.mode == ModeDeclenchement::Seuil) {
    if (!ChercheSeuil(tick, kInstantsRechercheMax) && Instant(prochainExamen_) <= tick) {
      // Too long a step to examine every instant: the search resumes after it, unarmed.
      prochainExamen_ = (tick - debut_) / r_.periodeTicks + 1;
      arme_ = false;
    }
  }
  if (indexDecl_ && !declenche_ && Instant(*indexDecl_) <= tick) declenche_ = true;
  if (declenche_) Preleve(tick);
}

void AcquisitionEngine::Preleve(std::int64_t tick) {
  const std::int64_t base = *indexDecl_ - r_.nbPretrig;
  const std::size_t nbVoies = r_.ordre.size();
  while ((r_.continu || prochainInstantTrame_ < r_.nbPts) &&
         Instant(base + prochainInstantTrame_) <= tick) {
    if (fifo_.size() + nbVoies > kCapaciteFifo) {
      // Full: the instants due by now are lost.
      deborde_ = true;
      const std::int64_t dernier = (tick - Instant(base)) / r_.periodeTicks;
      prochainInstantTrame_ = r_.continu ? dernier + 1 : std::min(dernier + 1, r_.nbPts);
      break;
    }
    const std::int64_t instant = Instant(base + prochainInstantTrame_);
    for (const int entree : r_.ordre) {
      fifo_.push_back(static_cast<std::uint16_t>(echantillonneur_(entree, instant) << 4));
    }
    ++prochainInstantTrame_;
  }
  if (!r_.continu && prochainInstantTrame_ >= r_.nbPts) termine_ = true;
}

std::int64_t AcquisitionEngine::EcheanceBloc(std::int64_t maintenant, std::size_t bloc) {
  if (!Actif()) return maintenant;
  if (!indexDecl_) {
    if (r_.mode != ModeDeclenchement::Seuil)
      return maintenant;  // an external step that never comes
    if (!ChercheSeuil(kTicksMax, kInstantsRechercheMax)) {
      return std::max(maintenant, Instant(prochainExamen_ - 1));
    }
  }
  const std::int64_t declenchement = Instant(*indexDecl_);
  if (fifo_.size() >= bloc) return std::max(maintenant, declenchement);
  const std::int64_t manque = static_cast<std::int64_t>(bloc - fifo_.size());
  const std::int64_t nbVoies = static_cast<std::int64_t>(r_.ordre.size());
  std::int64_t dernier = prochainInstantTrame_ + (manque + nbVoies - 1) / nbVoies - 1;
  if (!r_.continu) dernier = std::min(dernier, r_.nbPts - 1);
  const std::int64_t base = *indexDecl_ - r_.nbPretrig;
  return std::max({maintenant, declenchement, Instant(base + dernier)});
}

std::int32_t AcquisitionEngine::Lit(std::uint16_t* destination, std::size_t bloc) {
  if (destination == nullptr || fifo_.empty()) return 0;
  bloc = std::clamp<std::size_t>(bloc, 1, 256);
  if (fifo_.size() < bloc && Actif()) return 0;
  const std::size_t n = std::min(bloc, fifo_.size());
  std::copy_n(fifo_.begin(), n, destination);
  fifo_.erase(fifo_.begin(), fifo_.begin() + static_cast<std::ptrdiff_t>(n));
  return static_cast<std::int32_t>(n);
}

}  // namespace ql7sim
