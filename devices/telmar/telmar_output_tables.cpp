// The Telmar's emission operations: each output's table is a list of volts that the Telmar
// library converts itself.
#include <memory>

#include "devices/telmar/telmar_driver.h"
#include "devices/waveforms/output_tables.h"

namespace {

// The voltages go into the output's list, handed to the library when the table ends.
class TRemplissageVoltsTelmar final : public sorties::TRemplissageSortie {
 public:
  // Keeps a reference, so the unit must outlive the filler; TablesTelmar builds one per call on
  // the unit itself.
  explicit TRemplissageVoltsTelmar(TTORVATELMAR& unite) : unite_(unite) {}
  void Ouvre(int SA, std::int64_t /*n*/) override {
    // The output number must be stored first: PrepRemplissageRAM reads it to choose the list to
    // empty, and would otherwise clear the one filled before.
    unite_.SA_RemplissageRAM = SA;
    // The Telmar version ignores both arguments. Without this call the new voltages would be added
    // after those of the previous table.
    unite_.PrepRemplissageRAM(0, 0);
  }
  void Ajoute(double U) override {
    const int sa = unite_.SA_RemplissageRAM;
    // Outputs are numbered 1 and 2; for another number the value is dropped, just as the clearing
    // and the transfer then do nothing.
    if (sa == 1 || sa == 2) unite_.RAM_SAi[sa].push_back(U);
  }
  // Nothing is transferred value by value: the library receives the complete list in this one
  // call.
  void Ferme() override { unite_.FinRemplissageRAM(); }

 private:
  TTORVATELMAR& unite_;
};

// The object lives for a single call, so whatever has to last from a prepareParTemp call to the
// matching prepareDATA call must be kept in the unit.
sorties::TTablesSortie TablesTelmar(TTORVATELMAR& unite) {
  return sorties::TTablesSortie(unite, sorties::GenreUnite::Telmar,
                                std::make_unique<TRemplissageVoltsTelmar>(unite));
}

}  // namespace

void TTORVATELMAR::PrepareParTemp_UPer(TuPer& uPer1, int SA, int option) {
  TablesTelmar(*this).PrepareParTemp_UPer(uPer1, SA, option);
}

void TTORVATELMAR::prepareParamPts_Uper(int SA, double per1, int nbPtsMin1, std::int64_t& nbPtsG1,
                                        double& dureeG1) {
  TablesTelmar(*this).prepareParamPts_Uper(SA, per1, nbPtsMin1, nbPtsG1, dureeG1);
}

void TTORVATELMAR::prepareDATA_UPer(TuPer& uPer1, int SA, int /*option*/) {
  TablesTelmar(*this).prepareDATA_UPer(uPer1, SA);
}

void TTORVATELMAR::prepareParTemp_UContinue(float uContinue1, int SA) {
  TablesTelmar(*this).prepareParTemp_UContinue(uContinue1, SA);
}

void TTORVATELMAR::prepareDATA_UContinue(float uContinue1, int SA) {
  TablesTelmar(*this).prepareDATA_UContinue(uContinue1, SA);
}

// Both modulations go through the same shared routines. The last argument tells them apart, false
// for amplitude and true for frequency, and must be the same in the prepareParTemp and prepareDATA
// calls of one modulation.
void TTORVATELMAR::prepareParTemp_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesTelmar(*this).prepareParTemp_Modulation(uMod, uPor1, SA, false);
}

void TTORVATELMAR::prepareDATA_ModAmpl(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesTelmar(*this).prepareDATA_Modulation(uMod, uPor1, SA, false);
}

void TTORVATELMAR::prepareParTemp_ModFreq(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesTelmar(*this).prepareParTemp_Modulation(uMod, uPor1, SA, true);
}

void TTORVATELMAR::prepareDATA_ModFreq(TuPer& uMod, TuPer& uPor1, int SA) {
  TablesTelmar(*this).prepareDATA_Modulation(uMod, uPor1, SA, true);
}

void TTORVATELMAR::prepareParTemp_Salves(TuSalve& USalve1, int SA) {
  TablesTelmar(*this).prepareParTemp_Salves(USalve1, SA);
}

void TTORVATELMAR::prepareDATA_Salves(TuSalve& USalve1, int SA) {
  TablesTelmar(*this).prepareDATA_Salves(USalve1, SA);
}

void TTORVATELMAR::prepareParTemp_Impulsion(TuImpulsion& uImp1, int SA) {
  TablesTelmar(*this).prepareParTemp_Impulsion(uImp1, SA);
}

void TTORVATELMAR::prepareDATA_Impulsion(TuImpulsion& uImp1, int SA) {
  TablesTelmar(*this).prepareDATA_Impulsion(uImp1, SA);
}

void TTORVATELMAR::ReprepareEmission(int mg9, int SAUt) {
  TablesTelmar(*this).ReprepareEmission(mg9, SAUt);
}

void TTORVATELMAR::MAJEmissionQL7(int mg1, int voie1, int contexte) {
  TablesTelmar(*this).MAJEmissionQL7(mg1, voie1, contexte);
}

void TTORVATELMAR::EmissionFrequenceBodeZ(long double& perEm, long double& freqEm,
                                          long double ampEm, int SAUt) {
  TablesTelmar(*this).EmissionFrequenceBodeZ(perEm, freqEm, ampEm, SAUt);
}
