// The QL7 unit's 8-bit digital port B. Each half (bits 0..3, bits 4..7) has its own direction;
// writing a half makes it an output and reading it makes it an input first.
#include <algorithm>
#include <cstdint>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_registers.h"

namespace {

// Bit number limited to 0..7.
int BitPortB(std::uint8_t numBit) { return std::min<int>(numBit, 7); }

// The other seven bits pass through unchanged: with valeur 0x05 and bit 1, mis true gives 0x07 and
// mis false gives 0x05 again.
std::uint8_t AvecBit(std::uint8_t valeur, int bit, bool mis) {
  const auto masque = static_cast<std::uint8_t>(1u << bit);
  return mis ? static_cast<std::uint8_t>(valeur | masque)
             : static_cast<std::uint8_t>(valeur & ~masque);
}

}  // namespace

void TQL7::configureSensPLB0_3(int ES) {
  SensPLB0_3 = ES > 0 ? 1 : 0;
  // Both halves share one direction register, bit 0 for port bits 0..3 and bit 1 for port bits
  // 4..7, so the other half's flag is sent again as it stands: upper half output and lower half
  // input give 2 * 1 + 0 = 2.
  PR_Port_B_Sens = static_cast<std::uint8_t>(2 * SensPLB4_7 + SensPLB0_3);
  SetRegistre(ql7::reg::PortBSens, PR_Port_B_Sens);
}

void TQL7::configureSensPLB4_7(int ES) {
  SensPLB4_7 = ES > 0 ? 1 : 0;
  PR_Port_B_Sens = static_cast<std::uint8_t>(2 * SensPLB4_7 + SensPLB0_3);
  SetRegistre(ql7::reg::PortBSens, PR_Port_B_Sens);
}

void TQL7::EmetPLB0_3() {
  if (SensPLB0_3 != 1) configureSensPLB0_3(1);
  // A vpb entry other than 1 clears its bit. Bits 4..7 keep their shadow values, because the
  // register is written as a whole byte.
  for (int i = 0; i < 4; ++i)
    PR_Port_B_Valeur = AvecBit(PR_Port_B_Valeur, i, vpb[static_cast<std::size_t>(i)] == 1);
  SetRegistre(ql7::reg::PortBValeur, PR_Port_B_Valeur);
}

void TQL7::EmetPLB4_7() {
  if (SensPLB4_7 != 1) configureSensPLB4_7(1);
  for (int i = 4; i < 8; ++i)
    PR_Port_B_Valeur = AvecBit(PR_Port_B_Valeur, i, vpb[static_cast<std::size_t>(i)] == 1);
  SetRegistre(ql7::reg::PortBValeur, PR_Port_B_Valeur);
}

void TQL7::litPLB0_3() {
  if (SensPLB0_3 != 0) configureSensPLB0_3(0);
  // The levels read go into vpb and not into PR_Port_B_Valeur, so a later EmetPLB0_3 sends them
  // back out unless vpb is changed first.
  const std::uint8_t valeur = GetRegistre(ql7::reg::PortBValeur);
  for (int i = 0; i < 4; ++i) vpb[static_cast<std::size_t>(i)] = (valeur >> i) & 1;
}

void TQL7::litPLB4_7() {
  if (SensPLB4_7 != 0) configureSensPLB4_7(0);
  const std::uint8_t valeur = GetRegistre(ql7::reg::PortBValeur);
  for (int i = 4; i < 8; ++i) vpb[static_cast<std::size_t>(i)] = (valeur >> i) & 1;
}

void TQL7::emetPLB(std::uint8_t numBit, std::uint8_t val1) {
  const int n = BitPortB(numBit);
  if (n < 4) {
    if (SensPLB0_3 != 1) configureSensPLB0_3(1);
  } else if (SensPLB4_7 != 1) {
    configureSensPLB4_7(1);
  }
  // vpb is neither used nor updated here; the other seven bits are sent as the shadow last held
  // them.
  PR_Port_B_Valeur = AvecBit(PR_Port_B_Valeur, n, val1 == 1);
  SetRegistre(ql7::reg::PortBValeur, PR_Port_B_Valeur);
}

std::uint8_t TQL7::litPLB(std::uint8_t numBit) {
  const int n = BitPortB(numBit);
  if (n < 4) {
    if (SensPLB0_3 != 0) configureSensPLB0_3(0);
  } else if (SensPLB4_7 != 0) {
    configureSensPLB4_7(0);
  }
  // Unlike the half-port reads, this leaves vpb as it was.
  return static_cast<std::uint8_t>((GetRegistre(ql7::reg::PortBValeur) >> n) & 1);
}
