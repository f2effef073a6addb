#pragma once
// The scope's front panel worked as a user works it in a program session: a channel's
// sensitivity chosen by its caption, a button brought to a face.
#include <QString>

#include "tests/support/program_session.h"

namespace testing_support {

// How long a session waits for the panel to show what a click asked for.
constexpr int kReactionPanneauMs = 30000;

// The visible sensitivity button of channel c that shows this caption, clicked when it is up;
// whether it is down within maxMs.
inline bool ChoisitSensibilite(TSessionProgramme& s, int c, const QString& legende,
                               int maxMs = kReactionPanneauMs) {
  const TInventaire i = s.Inventaire();
  const TWidgetProgramme* w = i.VisibleDeTexte(QStringLiteral("sbSens[%1][").arg(c), legende);
  if (w == nullptr) return false;
  const QString nom = w->nom;
  if (s.FaceAffichee(nom) != TFace::Bas) s.Clique(nom);
  return s.AttendsFace(nom, TFace::Bas, maxMs);
}

// A button brought to a face by a click when it shows another one; whether it shows it within
// maxMs.
inline bool MetFace(TSessionProgramme& s, const QString& bouton, TFace face,
                    int maxMs = kReactionPanneauMs) {
  if (s.FaceAffichee(bouton) != face) s.Clique(bouton);
  return s.AttendsFace(bouton, face, maxMs);
}

}  // namespace testing_support
