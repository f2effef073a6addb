/*
 * Turns the passing of simulated time into a trigger-aligned stream of input codes. Sampling
 * instants are numbered from the start of the acquisition, and the trigger search, the frame and
 * the delays are all derived from that numbering. AvanceJusqua first settles the trigger index,
 * through ChercheSeuil in threshold mode, then Preleve queues runs of due instants without values.
 * Lit and Calcule have CalculeInstants turn the oldest runs into words, so the computed words
 * always precede the queued runs in time. Demarre must come first, since it fixes the settings
 * that every later step reads.
 */
#include "devices/ql7/simulator/acquisition_engine.h"

#include <algorithm>

#include "devices/ql7/simulator/simulated_time.h"

namespace ql7sim {

namespace {
// Instants whose values are computed at once, input by input.
constexpr std::int64_t kInstantsParBloc = 1024;
}  // namespace

AcquisitionEngine::AcquisitionEngine(Echantillonneur echantillonneur, BornesCodes bornes)
    : echantillonneur_(std::move(echantillonneur)), bornes_(std::move(bornes)) {}

void AcquisitionEngine::Demarre(const ReglagesAcquisition& reglages, std::int64_t maintenant) {
  // The instants still due belong to the settings that took them.
  Calcule();
  // Replacing the settings before the old instants were computed would give them the new inputs
  // and period, and would change EnAttente(), which multiplies by the number of inputs.
  r_ = reglages;
  r_.periodeTicks =
      std::clamp<std::int64_t>(r_.periodeTicks, kTicksPasAcquisition, kPeriodeTicksMax);
  r_.nbPts = std::max<std::int64_t>(r_.nbPts, 0);
  r_.nbPretrig = std::max<std::int64_t>(r_.nbPretrig, 0);
  debut_ = maintenant;
  enCours_ = true;
  // A frame without inputs or without instants is complete at once, so Actif() is false from the
  // start.
  termine_ = r_.ordre.empty() || (r_.nbPts == 0 && !r_.continu);
  OublieTrame();
  // The search starts after nbPretrig instants, so the first instant of the frame, trigger index
  // minus nbPretrig, never falls before the start.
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
        // Rounds the delay up to whole periods: with a period of 8 ticks and a delay of 20, (20 +
        // 7) / 8 = 3 periods, so the trigger instant comes 24 ticks after arming and the reported
        // delay is 4.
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
  Vide();
}

// Leaves the FIFO alone: values of the previous frame stay readable after Demarre, and only Repos
// empties the FIFO as well.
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

void AcquisitionEngine::Vide() {
  mots_.clear();
  lus_ = 0;
  instantsDus_.clear();
  instantsEnAttente_ = 0;
}

bool AcquisitionEngine::PasseSansCroiser(std::int64_t nombre) {
  const std::optional<std::pair<int, int>> bornes = bornes_ ? bornes_(r_.source) : std::nullopt;
  if (!bornes) return false;
  const auto [bas, haut] = *bornes;
  const int h = std::max(r_.hysteresis, 0);
  const bool peutFranchir = r_.montant ? haut >= r_.seuil : bas <= r_.seuil;
  const bool tousArment = r_.montant ? haut < r_.seuil - h : bas > r_.seuil + h;
  const bool aucunArme = r_.montant ? bas >= r_.seuil - h : haut <= r_.seuil + h;
  // A crossing needs an instant beyond the threshold after an armed one: none comes when no
  // code reaches the threshold, nor when nothing is armed and no code arms. Otherwise each
  // instant must be looked at.
  if (!peutFranchir && (tousArment || aucunArme)) {
    if (tousArment && nombre > 0) arme_ = true;
  } else if (!(!arme_ && aucunArme)) {
    return false;
  }
  prochainExamen_ += nombre;
  return true;
}

// False covers a search that ran out of instants, one that ran out of budget and a range skipped
// as a whole; the caller tells them apart by where prochainExamen_ stands.
bool AcquisitionEngine::ChercheSeuil(std::int64_t limite, std::int64_t budget) {
  if (budget <= 0 || Instant(prochainExamen_) > limite) return false;
  const std::int64_t examinables = (limite - Instant(prochainExamen_)) / r_.periodeTicks + 1;
  std::int64_t reste = std::min(budget, examinables);
  if (PasseSansCroiser(reste)) return false;
  const int h = std::max(r_.hysteresis, 0);
  while (reste > 0) {
    const std::int64_t n = std::min(reste, kInstantsParBloc);
    codes_.resize(static_cast<std::size_t>(n));
    echantillonneur_(r_.source, Instant(prochainExamen_), r_.periodeTicks, codes_.size(), codes_.data());
    for (std::int64_t j = 0; j < n; ++j) {
      const int code = codes_[static_cast<std::size_t>(j)];
      const bool franchi = r_.montant ? code >= r_.seuil : code <= r_.seuil;
      if (arme_ && franchi) {
        // Armed on an earlier instant, so k - 1 was examined and lies on the other side.
        const std::int64_t k = prochainExamen_ + j;
        indexDecl_ = k;
        prochainExamen_ = k + 1;
        motPost_ = static_cast<std::uint16_t>(code << 4);
        std::uint16_t avant = 0;
        // At the start of a block the preceding code is no longer in codes_, so it is sampled
        // again on its own.
        if (j > 0)
          avant = codes_[static_cast<std::size_t>(j - 1)];
        else
          echantillonneur_(r_.source, Instant(k - 1), r_.periodeTicks, 1, &avant);
        motPre_ = static_cast<std::uint16_t>(avant << 4);
        return true;
      }
      // Hysteresis keeps noise around the threshold from counting: rising at 2048 with hysteresis
      // 10, a code of 2037 arms but 2038 does not.
      if (r_.montant ? code < r_.seuil - h : code > r_.seuil + h) arme_ = true;
    }
    prochainExamen_ += n;
    reste -= n;
  }
  return false;
}

void AcquisitionEngine::AvanceJusqua(std::int64_t tick) {
  if (!Actif()) return;
  if (!indexDecl_ && r_.mode == ModeDeclenchement::Seuil) {
    // An instant still due after a failed search means that the budget ran out.
    if (!ChercheSeuil(tick, kInstantsRechercheMax) && Instant(prochainExamen_) <= tick) {
      // Too long a step to examine every instant: the search resumes after it, unarmed.
      prochainExamen_ = (tick - debut_) / r_.periodeTicks + 1;
      arme_ = false;
    }
  }
  // The index may be known ahead of time, from an external delay or from the search in
  // EcheanceBloc; the trigger counts only once time reaches it.
  if (indexDecl_ && !declenche_ && Instant(*indexDecl_) <= tick) declenche_ = true;
  if (declenche_) Preleve(tick);
}

void AcquisitionEngine::Preleve(std::int64_t tick) {
  const std::int64_t base = *indexDecl_ - r_.nbPretrig;
  const auto nbVoies = static_cast<std::int64_t>(r_.ordre.size());
  const bool reste = r_.continu || prochainInstantTrame_ < r_.nbPts;
  if (reste && nbVoies > 0 && Instant(base + prochainInstantTrame_) <= tick) {
    // The instants of the frame up to `tick`.
    const std::int64_t dus = (tick - Instant(base)) / r_.periodeTicks + 1;
    const std::int64_t fin = r_.continu ? dus : std::min(dus, r_.nbPts);
    // Only whole instants enter the FIFO, which keeps the interleaving aligned: 4 free places with
    // 3 inputs take one instant. The inner minimum keeps the unsigned subtraction from wrapping.
    const std::int64_t place =
        static_cast<std::int64_t>(kCapaciteFifo - std::min(EnAttente(), kCapaciteFifo)) / nbVoies;
    const std::int64_t pris = std::min(fin - prochainInstantTrame_, place);
    if (pris > 0) {
      const std::int64_t premier = Instant(base + prochainInstantTrame_);
      // Extends the last run when the new instants follow it without a gap; after an overflow the
      // gap forces a new run.
      if (!instantsDus_.empty() &&
          instantsDus_.back().tick + instantsDus_.back().nombre * r_.periodeTicks == premier) {
        instantsDus_.back().nombre += pris;
      } else {
        instantsDus_.push_back(Instants{premier, pris});
      }
      instantsEnAttente_ += static_cast<std::size_t>(pris);
      prochainInstantTrame_ += pris;
    }
    if (prochainInstantTrame_ < fin) {
      // Full: the instants due by now are lost.
      deborde_ = true;
      // Lost instants still count towards nbPts, so the frame ends on time with fewer values
      // delivered.
      prochainInstantTrame_ = fin;
    }
  }
  if (!r_.continu && prochainInstantTrame_ >= r_.nbPts) termine_ = true;
}

void AcquisitionEngine::CalculeInstants(std::int64_t instants) {
  const std::size_t nbVoies = r_.ordre.size();
  while (instants > 0 && !instantsDus_.empty()) {
    Instants& dus = instantsDus_.front();
    // Computes up to a full block even when fewer instants are asked for, so small reads do not
    // call the sampler each time. `instants` may then go negative, which ends the loop.
    const std::int64_t n = std::min({dus.nombre, std::max(instants, kInstantsParBloc)});
    const std::size_t depart = mots_.size();
    mots_.resize(depart + static_cast<std::size_t>(n) * nbVoies);
    codes_.resize(static_cast<std::size_t>(n));
    for (std::size_t v = 0; v < nbVoies; ++v) {
      echantillonneur_(r_.ordre[v], dus.tick, r_.periodeTicks, codes_.size(), codes_.data());
      // Input v of instant i lands at depart + i * nbVoies + v: with 3 inputs, input position 1 of
      // instant 2 is at offset 7.
      std::uint16_t* mot = mots_.data() + depart + v;
      for (const std::uint16_t code : codes_) {
        *mot = static_cast<std::uint16_t>(code << 4);
        mot += nbVoies;
      }
    }
    dus.tick += n * r_.periodeTicks;
    dus.nombre -= n;
    if (dus.nombre == 0) instantsDus_.pop_front();
    instantsEnAttente_ -= static_cast<std::size_t>(n);
    instants -= n;
  }
}

void AcquisitionEngine::Calcule() {
  CalculeInstants(static_cast<std::int64_t>(instantsEnAttente_));
}

std::int64_t AcquisitionEngine::EcheanceBloc(std::int64_t maintenant, std::size_t bloc) {
  if (!Actif()) return maintenant;
  if (!indexDecl_) {
    if (r_.mode != ModeDeclenchement::Seuil)
      return maintenant;  // an external step that never comes
    // The search runs ahead of current time and keeps its progress, so a later AvanceJusqua
    // resumes from it or uses the index found.
    if (!ChercheSeuil(kTicksMax, kInstantsRechercheMax)) {
      return std::max(maintenant, Instant(prochainExamen_ - 1));
    }
  }
  const std::int64_t declenchement = Instant(*indexDecl_);
  const std::size_t enAttente = EnAttente();
  if (enAttente >= bloc) return std::max(maintenant, declenchement);
  const std::int64_t manque = static_cast<std::int64_t>(bloc - enAttente);
  const std::int64_t nbVoies = static_cast<std::int64_t>(r_.ordre.size());
  // Rounds the missing values up to whole instants: 10 values with 4 inputs need 3 instants, the
  // last being prochainInstantTrame_ + 2.
  std::int64_t dernier = prochainInstantTrame_ + (manque + nbVoies - 1) / nbVoies - 1;
  if (!r_.continu) dernier = std::min(dernier, r_.nbPts - 1);
  const std::int64_t base = *indexDecl_ - r_.nbPretrig;
  // With a pretrigger the block's last instant may precede the trigger, yet nothing is delivered
  // before it, hence the maximum.
  return std::max({maintenant, declenchement, Instant(base + dernier)});
}

std::int32_t AcquisitionEngine::Lit(std::uint16_t* destination, std::size_t bloc) {
  const std::size_t enAttente = EnAttente();
  if (destination == nullptr || enAttente == 0) return 0;
  bloc = std::clamp<std::size_t>(bloc, 1, 256);
  // While the acquisition runs, a partial block is refused with 0; the remainder is handed out
  // only once it has ended.
  if (enAttente < bloc && Actif()) return 0;
  const std::size_t n = std::min(bloc, enAttente);
  const std::size_t prets = mots_.size() - lus_;
  if (prets < n) {
    const std::size_t nbVoies = std::max<std::size_t>(r_.ordre.size(), 1);
    CalculeInstants(static_cast<std::int64_t>((n - prets + nbVoies - 1) / nbVoies));
  }
  std::copy_n(mots_.begin() + static_cast<std::ptrdiff_t>(lus_), n, destination);
  lus_ += n;
  // The values read are dropped once they are the larger part of the buffer.
  if (lus_ == mots_.size()) {
    mots_.clear();
    lus_ = 0;
  } else if (lus_ > 4096 && lus_ * 2 > mots_.size()) {
    // Fewer words are moved here than were read since the last drop, so the cost of shifting stays
    // proportional to the reads.
    mots_.erase(mots_.begin(), mots_.begin() + static_cast<std::ptrdiff_t>(lus_));
    lus_ = 0;
  }
  return static_cast<std::int32_t>(n);
}

}  // namespace ql7sim
