// The sound card's input-choice panel PSChoixCanalAudio: one button per audio input of the
// computer, shown in the box of the channel whose input is being chosen. Its buttons are made
// again whenever the inputs change.
#include <QScrollBar>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "platform/numerics.h"
#include "scope/controls/button_faces_3d.h"
#include "foundation/button_faces.h"
#include "scope/window/scope_window.h"

namespace {

constexpr int kTagEntreeAudio = 487100;  // help topic 48, command 7100 + input
constexpr int kGroupeEntreesAudio = 2698;

// A button's height and pitch in the panel.
int HauteurBoutonEntreeAudio(const TFicheOscillo_QL7_001& f) { return platform::Trunc32(24.0L * f.coDimV); }

// The caption of an input's button: the unit's channel title with its first line break ("=====")
// shown as " - " on one line; a title of one line gets the "-" in front.
QString CaptionEntree(const QString& titre) {
  const qsizetype p = titre.indexOf(QStringLiteral("====="));
  if (p < 0) return QStringLiteral("-") + titre;
  return titre.left(p) + QStringLiteral("-") + titre.mid(p + 5);
}

// The panel inside the first channel box under its title, and its buttons over the panel's width.
void PlaceChoixCanalAudio(TFicheOscillo_QL7_001& f) {
  QScrollArea* ps = f.PSChoixCanalAudio;
  TGroupBoxPm* gb = f.gbVoies[0];
  TImagePm* titre = f.iTitreGBVoies[0];
  if (ps == nullptr || gb == nullptr || titre == nullptr) return;
  const int h = HauteurBoutonEntreeAudio(f);
  const int n = static_cast<int>(f.SBChoixEntreesAudio.size());
  const int gauche = titre->x();
  const int largeur = std::max(gb->contentsRect().width() - 2 * gauche, 8);
  const int hauteurLibre = gb->contentsRect().height() - titre->height() - titre->y() - 2;
  const int hauteur = std::max(std::min(hauteurLibre, h * n + 4), 1);
  ps->setGeometry(gauche, titre->y() + titre->height() + 1, largeur, hauteur);
  // The client width: the panel's, less the scroll bar when the buttons do not all fit (the
  // viewport of a panel not shown yet has no size of its own).
  const int barre = h * n + 4 > hauteur ? ps->verticalScrollBar()->sizeHint().width() : 0;
  const int client = std::max(largeur - barre, 8);
  if (QWidget* contenu = ps->widget()) contenu->resize(client, h * n + 4);
  for (int j = 0; j < n; ++j) {
    TSpeedButtonWidget* b = f.SBChoixEntreesAudio[static_cast<std::size_t>(j)];
    // The faces are sized from Width and Height, which a hidden button's resize does not set.
    b->setGeometry(2, h * j + 2, std::max(client - 4, 4), std::max(h, 4));
    b->Width = b->width();
    b->Height = b->height();
  }
}

}  // namespace

void TFicheOscillo_QL7_001::prepareBoutonsChoixCanalAudio_() {
  if (QL7 == nullptr || !QL7->ChoixCanalAUDIOPossible) return;
  if (PSChoixCanalAudio == nullptr) {
    PSChoixCanalAudio = new QScrollArea(gbVoies[0]);
    PSChoixCanalAudio->setObjectName(QStringLiteral("PSChoixCanalAudio"));
    PSChoixCanalAudio->setFrameShape(QFrame::NoFrame);
    PSChoixCanalAudio->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PSChoixCanalAudio->setWidget(new TPanelPm);
    PSChoixCanalAudio->hide();
  }
  for (TSpeedButtonWidget* b : SBChoixEntreesAudio) delete b;
  SBChoixEntreesAudio.clear();
  QWidget* contenu = PSChoixCanalAudio->widget();
  const int nb = std::max(QL7->nbEAU, 0);
  for (int j = 0; j < nb; ++j) {
    auto* b = new TSpeedButtonWidget(contenu);
    b->setObjectName(QStringLiteral("SBChoixEntreesAudio[%1]").arg(j));
    b->Font.Name = QStringLiteral("arial");
    b->Font.Height = -platform::Trunc32(6.0L * coDimH);
    b->Caption.clear();
    b->Tag = kTagEntreeAudio + j;
    b->OnClick = [this](QObject* s) { Changements(s); };
    b->OnRightRelease = [this](QObject* s) { Aide(s); };
    b->ShowHint = true;
    b->AllowAllUp = true;
    SBChoixEntreesAudio.push_back(b);
  }
  PlaceChoixCanalAudio(*this);
  for (TSpeedButtonWidget* b : SBChoixEntreesAudio) {
    PrepareSB4Etats(*b, kGroupeEntreesAudio);
    b->show();
  }
}

void TFicheOscillo_QL7_001::DESSINBoutonsChoixCanalAudio() {
  if (QL7 == nullptr || !QL7->ChoixCanalAUDIOPossible || SBChoixEntreesAudio.empty()) return;
  PlaceChoixCanalAudio(*this);
  const TCouleursOscillo& c = look.couleurs;
  const int style = StyleFaces(*this);
  if (auto* fond = dynamic_cast<TPanelPm*>(PSChoixCanalAudio->widget())) {
    fond->Color = c.clFd2;
    fond->update();
  }
  const TSpeedButtonWidget& premier = *SBChoixEntreesAudio.front();
  if (style == 3 && look.vue3D != nullptr) {
    const platform::TColor coin = SBVoies != nullptr ? SBVoies->Color : c.clRG;
    look.vue3D->prepareFondSB(premier.Width, premier.Height, 0.2f, bmFond, coin, c.clFd2,
                              c.clBoutonDesactive, c.clBoutonDown, c.clFd2);
  }
  const int nb = std::min(static_cast<int>(SBChoixEntreesAudio.size()), std::max(QL7->nbEAU, 0));
  for (int i = 0; i < nb; ++i) {
    TSpeedButtonWidget& b = *SBChoixEntreesAudio[static_cast<std::size_t>(i)];
    RedimensionneGlyphe4Etats(b);
    const QString caption = CaptionEntree(QL7->getIntituleVoie(i));
    if (style == 3 && bmFond.size() == b.Glyph.size()) b.Glyph = bmFond.copy();
    else RedimensionneGlyphe4Etats(b);
    b.Caption = caption;
    b.Hint = caption;
    HabilleBouton(b, c.clFd2, c.clBoutonDesactive, c.clBoutonDown, c.JeuCl.JCLTexteActif,
                  c.JeuCl.JCLTexteInactif, c.JeuCl.JCLTexteDown, 0, rlfB4, caption, b.Font, style);
    b.update();
  }
}

void TFicheOscillo_QL7_001::montreChoixCanalAudio(int canal) {
  if (QL7 == nullptr || !QL7->ChoixCanalAUDIOPossible || PSChoixCanalAudio == nullptr ||
      canal < 0 || canal >= 4 || gbVoies[static_cast<std::size_t>(canal)] == nullptr)
    return;
  const QRect place = PSChoixCanalAudio->geometry();
  PSChoixCanalAudio->setParent(gbVoies[static_cast<std::size_t>(canal)]);
  PSChoixCanalAudio->setGeometry(place);
  // The input that feeds the channel now is shown pressed; a channel without input none.
  const int e = QL7->idxCanauxAUDIOUtilises[static_cast<std::size_t>(canal)];
  for (std::size_t j = 0; j < SBChoixEntreesAudio.size(); ++j)
    SBChoixEntreesAudio[j]->setDown(static_cast<int>(j) == e);
  PSChoixCanalAudio->show();
  PSChoixCanalAudio->raise();
}

void TFicheOscillo_QL7_001::cacheChoixCanalAudio() {
  if (PSChoixCanalAudio != nullptr) PSChoixCanalAudio->hide();
}
