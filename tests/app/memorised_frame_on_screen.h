#pragma once
// A frame of the simulated QL7 on the screen of a program session: the unit chosen at start-up,
// its continuous sweep stopped once a frame is drawn, and that frame memorised.
#include <gtest/gtest.h>

#include "tests/support/program_session.h"

namespace testing_support {

// The scope sweeps continuously; it is stopped once a frame is on the screen (the memorise button
// is offered from the first complete frame on; on a loaded machine that may take a while).
inline void ArreteSurUneTrame(TSessionProgramme& session, int attenteMs) {
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), attenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, attenteMs));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, attenteMs)) << "no frame swept";
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, attenteMs);
}

// The stopped frame memorised: the memorise button is then off until a new frame comes, and the
// measurement window's button is offered.
inline void MemoriseUneTrame(TSessionProgramme& session, int attenteMs) {
  ASSERT_NO_FATAL_FAILURE(ArreteSurUneTrame(session, attenteMs));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, attenteMs));
  session.Clique(QStringLiteral("SBMemoriser"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, attenteMs));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, attenteMs));
}

// A frame memorised, then the measurement window opened over the scope with its tool bar.
inline void OuvreLaFenetreDesMesuresSurUneTrame(TSessionProgramme& session, int attenteMs) {
  ASSERT_NO_FATAL_FAILURE(MemoriseUneTrame(session, attenteMs));
  session.Clique(QStringLiteral("SBGererMesures"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& i) {
                        return i.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures")) != nullptr &&
                               i.Visible(QStringLiteral("SBImprimer")) != nullptr;
                      },
                      attenteMs)
                  .has_value())
      << "the measurement window did not open";
}

}  // namespace testing_support
