#pragma once
// Addresses and bits of the QL7 unit's 8-bit registers. Multi-byte values are little-endian:
// the lowest address holds the least significant byte.
#include <cstdint>

namespace ql7 {

namespace reg {
constexpr std::uint8_t VoiesAA = 0x00;          // input mask, bit i = input i acquired
constexpr std::uint8_t CalEA = 0x01;            // 01..03: 24-bit calibre word, 3 bits per input
constexpr std::uint8_t Skip = 0x04;             // 04..08: 40-bit sample-period count (100 ns)
constexpr std::uint8_t NbPts = 0x09;            // 09..0B: 24-bit points per input
constexpr std::uint8_t ModeDiff = 0x0C;         // bit c = channel c differential
constexpr std::uint8_t SA1NbPts = 0x0D;         // 0D..0F: output 1 sample count
constexpr std::uint8_t SA2NbPts = 0x10;         // 10..12: output 2 sample count
constexpr std::uint8_t SA1Skip = 0x13;          // 13..17: output 1 period count (200 ns)
constexpr std::uint8_t SA2Skip = 0x18;          // 18..1C: output 2 period count
constexpr std::uint8_t Declenchement = 0x1D;    // trigger configuration
constexpr std::uint8_t SeuilTrig = 0x1E;        // 1E..1F: threshold code
constexpr std::uint8_t NbPtsPreTrig = 0x20;     // 20..22: pretrigger count
constexpr std::uint8_t HysteresisTrig = 0x23;   // trigger hysteresis
constexpr std::uint8_t Controle = 0x24;         // control register (bits below)
constexpr std::uint8_t PortBSens = 0x3D;        // port B direction
constexpr std::uint8_t PortBValeur = 0x3F;      // port B value
constexpr std::uint8_t Capteur0 = 0x41;         // 41..44: sensor code of connectors 0..3
constexpr std::uint8_t SAActive = 0x45;         // 1 while the output memory is open for writing
constexpr std::uint8_t SADebutRam = 0x46;       // 46..48: first index written
constexpr std::uint8_t SAFinRam = 0x49;         // 49..4B: last index written
constexpr std::uint8_t SAMonocoup = 0x4C;       // bit 0 / bit 1: output 1 / 2 plays once
constexpr std::uint8_t MesureDirecte = 0x53;    // 53+2i, 54+2i: direct measurement of input i
constexpr std::uint8_t DataPreTrig = 0x6B;      // 6B..6C: last sample before the trigger
constexpr std::uint8_t DataPostTrig = 0x6D;     // 6D..6E: first sample after the trigger
constexpr std::uint8_t DTrigExt = 0x6F;         // 6F..72: external-trigger delay (12.5 ns)
}  // namespace reg

// Bits of the control register.
namespace controle {
constexpr std::uint8_t Acquisition = 0x01;
constexpr std::uint8_t SA1 = 0x02;
constexpr std::uint8_t SA2 = 0x04;
constexpr std::uint8_t MesureDirecte = 0x10;
constexpr std::uint8_t LectureUneVoie = 0x20;
constexpr std::uint8_t Continue = 0x80;
}  // namespace controle

// Bits of the trigger register 1D; bits 4..7 hold the threshold source input.
namespace declenchement {
constexpr std::uint8_t Externe = 0x01;
constexpr std::uint8_t Seuil = 0x02;
constexpr std::uint8_t Sens = 0x04;
}  // namespace declenchement

// 3-bit calibre codes of the calibre word, by calibre index (±10, ±5, ±1, ±0.2 V).
constexpr std::uint8_t kCodesCalibre[4] = {0, 4, 5, 2};

// Size of the output sample memory, in samples.
constexpr std::int32_t kTailleMemoireSortie = 262144;

}  // namespace ql7
