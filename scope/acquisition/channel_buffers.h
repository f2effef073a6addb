#pragma once
// The measured channels of the scope's current record: their frame buffers sized after a change
// of channels or time base (one size rule for both frames: the frame's points + 1), cleared
// before a frame, a channel's stored values inverted, the channel headers and group-box titles,
// and whether new curves may be appended to the memorised ones.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas/colour.h"

class TCentrale;
struct TDonnees;

// Per-channel values of the window that the records take (indexed by display channel).
struct TVoiesPourTrames {
  std::array<int, 4> CnxActifs{-1, -1, -1, -1};  // the mode's active channels, in order
  int nbCnxActifs = 0;
  std::array<platform::TColor, 4> clsV{};
  std::array<float, 4> sens{1, 1, 1, 1};  // sensX (sweep/XY) or sensSpec (spectrum)
  std::array<int, 4> inversion{1, 1, 1, 1};
  std::array<float, 4> posVertSpecUt{};
};

// Frame buffer sizes: the frame's points (as the unit filters them) + 1, in both frames and in
// every resize, so that whoever writes the last sample of one frame writes it in the other.
int TailleTampon(TCentrale& u, std::int64_t nbPts);

// prepareTV1: the records of the mode's active channels, sized and initialised; tvcc gets
// one work array per usable channel of the unit.
void PrepareTV1(TDonnees& DM1, TCentrale& u, const TVoiesPourTrames& v,
                std::vector<std::vector<float>>& tvcc);
// MAJTV1: the other frame (1 - trame) resized after its point count changed.
void MAJTV1(TDonnees& DM1, TCentrale& u, const TVoiesPourTrames& v,
            std::vector<std::vector<float>>& tvcc);
// EffaceTrame: frame t of every active channel cleared, extremes reseeded.
void EffaceTrame(TDonnees& DM1, int t);

// Where the record's two frames stand: the one filling, the ones drawn and memorised, the points
// of each converted so far, the sweep's front and whether a sweep frame is there to store. The
// unit's set-up of a time base starts them again; the same time base sent again between two
// frames puts them back.
struct TTramesEnregistrement {
  std::int32_t trame = 0, trameAMemo = 0, trameADess = 0;
  std::array<std::int32_t, 2> nbPtsTrame1{};
  std::int32_t ptFront = 0;
  bool BalXYDispoDo = false;
};
TTramesEnregistrement TramesDe(const TDonnees& DM1);
void RendTrames(TDonnees& DM1, const TTramesEnregistrement& t);

// The per-channel state of the software input filter, negated with the channel.
struct TEtatFiltres {
  std::array<float, 4> ue0{}, us0{}, dernCC{};
};
// InverseValeursVoie: the first nbPtsTrame1[t] samples of record v negated, with its extremes
// and the filter state of its channel.
void InverseValeursVoie(TDonnees& DM1, int v, int t, int canal, TEtatFiltres& filtres);

// The channel's caption from the unit, or the default caption for a channel the unit does not
// map to one of its inputs (index -1).
QString IntituleVoie(TCentrale& u, int entree, int canal);
// The caption without everything up to and including its first "/".
QString CoupeApresBarre(const QString& intitule);
// The group-box title: " - X" / " ((X))" for the XY abscissa, else " - Y[n]" / " ((Y[n]))";
// the plain form when the caption holds "=====".
QString TitreGroupeVoie(const QString& intitule, bool abscisse, int numero);

// The headers of every usable channel in the current mode (prepareEntetesVoies).
struct TEntetesVoies {
  std::array<QString, 4> entetes0, entetes, titres;
};
void PrepareEntetesVoies(TEntetesVoies& e, TCentrale& u, int modeGeneral, int CanalAbsPhys,
                         int voieEntreeBode_Phys, int VoieZZR, int VoieZR);
