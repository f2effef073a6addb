// The generator window's layout: controls placed from their design lengths times the scale
// codimH = codimV = size / 100 × 0.8, and the client area fitted to the panel of the mode.
#include <QTabBar>
#include <QTabWidget>

#include "foundation/language_file.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/build_folders.h"

namespace {

using generator_testing::FenetreGBFTest;

// Recomputes in pixels where each control should be and compares that with the window Cree builds.
// The tests that run per size write the size option into the store first, because the window takes
// it at creation; the others change the option, the mode or the signal's shape on a living window
// and then call the layout method concerned. TL cuts each scaled length toward zero on its own,
// before gaps and neighbouring lengths are added, so an expectation must truncate term by term: at
// full size 68 gives 54 (from 54.4), and five rows with gaps of 4 give 5 × 58 = 290.
int TL(double x) { return static_cast<int>(std::trunc(x)); }
// The first row below the widget, one more than QRect::bottom() gives: y 28 and height 10 make 38,
// where bottom() is 37. Gaps can therefore be added to it directly; DroiteL does the same for
// columns.
int BasL(const QWidget* w) { return w->y() + w->height(); }
int DroiteL(const QWidget* w) { return w->x() + w->width(); }

// WithParamInterface adds GetParam to the window fixture; the parameter is the size in percent.
class DispositionGBF : public FenetreGBFTest, public ::testing::WithParamInterface<int> {};

TEST_P(DispositionGBF, ControlsFollowTheFormulasAtEachSize) {
  const int taille = GetParam();
  ASSERT_TRUE(store->openKey(CleGBF(unite.nomCentrale, 1), true));
  // The option has to be in the store, and the key closed, before Cree; written later it would
  // leave the window at its earlier size.
  store->writeInteger(NomValeurTailleGBF(1), taille);
  store->closeKey();
  auto f = Cree(1);
  const double co = taille / 100.0 * 0.8;
  // The products below are made in single precision on purpose: they are truncated, so a last-bit
  // difference near a whole number would move the expected value by a pixel.
  const float H = static_cast<float>(co), V = H;
  EXPECT_FLOAT_EQ(f->codimH, H);
  EXPECT_FLOAT_EQ(f->codimV, f->codimH);
  // The cap of 7 is not reached at these sizes: at 100 % the two values are 2 (from 2.4) and 3
  // (from 3.2), and at 60 % both are 1.
  EXPECT_EQ(f->rlfB3, std::min(7, TL(3 * H)));
  EXPECT_EQ(f->rlfB4, std::min(7, TL(4 * H)));
  EXPECT_EQ(f->wiLed, TL(14 * H));

  EXPECT_EQ(f->PanelTitreGBF->height(), TL(36 * V));
  EXPECT_EQ(f->PanelTitreGBF->width(), f->width());
  EXPECT_EQ(f->PanelModeEmission->width(), TL(180 * H));
  EXPECT_EQ(f->PanelModeEmission->y(), f->PanelTitreGBF->height());
  EXPECT_EQ(f->PanelMA->height(), TL(76 * V));
  const int cote = TL(20 * H);
  // The two arrows hang from the right edge of the panel, 4 pixels in. At full size they are 16
  // pixels square, so the second starts at y = 4 + 16 + 4 = 24.
  EXPECT_EQ(f->SBReglagePrecedentGBF->geometry(), QRect(f->PanelMA->width() - cote - 4, 4, cote, cote));
  EXPECT_EQ(f->SBReglageSuivantGBF->geometry(), QRect(f->PanelMA->width() - cote - 4, 4 + cote + 4, cote, cote));
  EXPECT_EQ(f->SBtMarcheArret->size(), QSize(TL(138 * H), TL(36 * V)));
  // Centred in the space left of the arrows, not in the whole panel; the integer division drops an
  // odd pixel.
  EXPECT_EQ(f->SBtMarcheArret->x(), (f->SBReglagePrecedentGBF->x() - TL(138 * H)) / 2);
  EXPECT_EQ(f->SBUContinue->geometry(), QRect(6, 4, TL(164 * H), TL(68 * V)));
  EXPECT_EQ(f->SBUPer->geometry(), QRect(6, 4 + TL(68 * V) + 4, TL(164 * H), TL(68 * V)));
  // The pulses button takes the sixth slot of the column, so any change in row height or gap shows
  // up here five times over: 4 + 5 × 58 = 294 at full size.
  EXPECT_EQ(f->SBImpulsions->y(), 4 + 5 * (TL(68 * V) + 4));

  EXPECT_EQ(f->PanelPeriodiqueX->x(), DroiteL(f->PanelModeEmission) + 2);
  EXPECT_EQ(f->PanelPeriodiqueX->y(), f->PanelTitreGBF->height() + 2);
  EXPECT_EQ(f->PanelPeriodiqueX->width(), TL(400 * H));
  // The y follows the actual height of the title label, which is not one of the scaled lengths
  // here.
  EXPECT_EQ(f->SBSignalSinus->geometry(),
            QRect(TL(60 * H), 5 + f->LTitreUper->height(), TL(160 * H), TL(24 * V)));
  EXPECT_EQ(f->SBSignalDents->x(), TL(60 * H) + TL(160 * H) + 2);
  EXPECT_EQ(f->SBSIGNALCompose->y(), f->SBSignalSinus->y() + TL(24 * V) + 2);
  // This height is scaled by codimH, although it is vertical; it agrees with the rest only because
  // both scales are equal, as checked above.
  EXPECT_EQ(f->PCUper->height(), TL(372 * H));
  EXPECT_EQ(f->PCUper->y(), BasL(f->SBSIGNALCompose) + 2);
  // The row step is the truncated height plus 2, multiplied afterwards: 21 + 2 = 23 at full size,
  // so row 2 starts 46 pixels down. Truncating 2 × 27 × 0.8 instead would give 43 + 4.
  for (std::size_t i = 0; i < f->SBMultFreq.size(); ++i)
    EXPECT_EQ(f->SBMultFreq[i]->geometry(),
              QRect(TL(12 * H), BasL(f->LGamme) + 5 + static_cast<int>(i) * (TL(27 * V) + 2), TL(65 * H), TL(27 * V)))
        << i;
  EXPECT_EQ(f->TBFreqGros->x(), TL(130 * H));
  EXPECT_EQ(f->TBFreqFin->x(), TL(160 * H));
  EXPECT_EQ(f->TBAmplX->x(), TL(320 * H));
  EXPECT_EQ(f->TBFreqGros->width(), TL(45 * H));
  EXPECT_EQ(f->TBCCX->geometry().topLeft(), QPoint(TL(85 * H), TL(14 * V)));
  EXPECT_EQ(f->TBPhase->x(), DroiteL(f->EditPhase) + 1);
  // The faces' redraw at creation nudged every track bar by one pixel along its length.
  ASSERT_EQ(f->epsTB, -1);
  // The bars are one pixel longer than their design length at this moment. The assertion above
  // stops the test if the redraw left another sign, since this correction would then be wrong.
  const int pousse = 1;
  // The special phases: 0 at the bottom, 2π at the top.
  const int hPh = TL(23 * V);
  // Button 4 starts level with the top of the track bar, and button 0 ends at its bottom without
  // the added pixel. Those between are spread evenly, with halves rounded to even: a free length
  // of 202 puts button 3 at 50.5, hence 50.
  for (int j = 0; j < 5; ++j)
    EXPECT_EQ(f->SBphases[static_cast<std::size_t>(j)]->y(),
              f->TBPhase->y() + static_cast<int>(std::nearbyint((4 - j) * (f->TBPhase->height() - pousse - hPh) / 4.0)));

  EXPECT_EQ(f->PanelUContinue->size(), QSize(TL(182 * H), TL(390 * V)));
  EXPECT_EQ(f->EditUContinue->width(), TL(90 * H));
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(f->SBMultUContinue[i]->geometry(),
              QRect(f->LGammeUContinue->x(), BasL(f->LGammeUContinue) + 3 + static_cast<int>(i) * (TL(27 * V) + 2),
                    TL(65 * H), TL(27 * V)));
  // The bar is vertical, so the redraw's pixel goes into the height: 255 + 1 = 256 at full size.
  EXPECT_EQ(f->TBUContinue->geometry(),
            QRect(DroiteL(f->EditUContinue) + 10, f->EditUContinue->y(), TL(45 * H), TL(319 * V) + pousse));
  EXPECT_EQ(f->PanelSalves->width(), TL(408 * H));
  EXPECT_EQ(f->IReglageSalve->height(), TL(71 * V));
  EXPECT_EQ(f->PanelImpulsions->size(), QSize(TL(506 * H), TL(382 * H)));
  // The carrier ranges fill a grid column by column, three to a column. Index 4 is column 1, row
  // 1: at full size 50 pixels right of the caption's left edge and 3 + 21 = 24 below its bottom.
  for (std::size_t k = 0; k < f->SBMultFreqPor.size(); ++k) {
    const int ki = static_cast<int>(k);
    EXPECT_EQ(f->SBMultFreqPor[k]->geometry().topLeft(),
              QPoint(f->LGammePorMA->x() + (ki / 3) * (TL(60 * H) + 2),
                     BasL(f->LGammePorMA) + 3 + (ki % 3) * (TL(24 * V) + 2)));
  }
  EXPECT_EQ(f->PanelExcMF->height(), TL(72 * V));
  // Every glyph is four faces of the button's size.
  for (TSpeedButtonWidget* b : f->TousLesBoutons())
    EXPECT_EQ(b->Glyph.size(), QSize(4 * b->width() + 16, b->height() + 4)) << b->objectName().toStdString();
  // Tick marks from a scale of 0.7 (88 %).
  for (TTrackBarWidget* tb : {f->TBCCX, f->TBRappCycl, f->TBPhase, f->TBExcMFX})
    EXPECT_EQ(tb->tickPosition() != QSlider::NoTicks, H >= 0.7f) << taille;
}

// The bursts panel at every size: its period and frequency edits show their longest values
// whole ("10.00 ms", "40.00 kHz"), and no track bar lies over an edit.
TEST_P(DispositionGBF, TheBurstsEditsShowTheirValuesWhole) {
  const int taille = GetParam();
  ASSERT_TRUE(store->openKey(CleGBF(unite.nomCentrale, 1), true));
  store->writeInteger(NomValeurTailleGBF(1), taille);
  store->closeKey();
  auto f = Cree(1);
  for (const auto& [edit, texte] : {std::pair{f->EditPerSalveX, QStringLiteral("10.00 ms")},
                                    std::pair{f->EditPerSalveX, QStringLiteral("100.0 ms")},
                                    std::pair{f->EditFreqSalve, QStringLiteral("40.00 kHz")},
                                    std::pair{f->EditFreqSalve, QStringLiteral("200.0 kHz")}}) {
    SCOPED_TRACE(texte.toStdString());
    edit->setText(texte);
    // The text, the frame and the edit's own margins (2 pixels each side, Qt's).
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(texte) + 8, edit->width()) << taille;
  }
  // The search is recursive, so it also returns widgets nested in inner panels.
  const QList<QWidget*> enfants = f->PanelSalves->findChildren<QWidget*>();
  for (QWidget* e : enfants) {
    // isVisibleTo tells whether the edit would appear if the window were shown, which it is not
    // here. Hidden edits may share their place with others and are skipped.
    if (qobject_cast<TEditPm*>(e) == nullptr || !e->isVisibleTo(f.get())) continue;
    for (QWidget* b : enfants) {
      // geometry() is relative to the parent, so only siblings can be compared.
      if (qobject_cast<TTrackBarWidget*>(b) == nullptr || b->parentWidget() != e->parentWidget()) continue;
      EXPECT_FALSE(b->geometry().intersects(e->geometry()))
          << b->objectName().toStdString() << " over " << e->objectName().toStdString() << " at " << taille;
    }
  }
}

// Both windows, in both languages, at every size, the composite signal's tab shown and each tab
// active in turn: every caption, broken between words as it is painted (bold on the active
// tab), fits whole inside its tab, less a pixel above and below and two at each side.
TEST_P(DispositionGBF, EveryTabCaptionFitsWholeInItsTab) {
  const int taille = GetParam();
  for (const char* langue : {"", "ENG"}) {
    if (*langue == 0) {
      InitialiseTextesUI();
    } else {
      // An assertion, because after a failed load the captions measured below would be those of
      // another language.
      ASSERT_EQ(ChargeFichierLangue(QString::fromLatin1(langue),
                                    testing_support::CheminConstruction("/bin/pelmorax")),
                LangueChargee);
    }
    for (int numero : {1, 2}) {
      SCOPED_TRACE(std::string(langue) + " generator " + std::to_string(numero) + " at " + std::to_string(taille));
      ASSERT_TRUE(store->openKey(CleGBF(unite.nomCentrale, numero), true));
      store->writeInteger(NomValeurTailleGBF(numero), taille);
      store->closeKey();
      auto f = Cree(numero);
      // Qt gives a hidden tab an empty rectangle, so this page must be made visible before its
      // caption can be measured.
      f->PCUper->setTabVisible(f->PCUper->indexOf(f->TSFormes), true);
      f->show();
      QTabBar* onglets = f->PCUper->tabBar();
      ASSERT_EQ(onglets->count(), 3);
      for (int actif = 0; actif < onglets->count(); ++actif) {
        onglets->setCurrentIndex(actif);
        for (int i = 0; i < onglets->count(); ++i) {
          const QString legende = onglets->tabText(i);
          ASSERT_FALSE(legende.isEmpty());
          // The font is a copy, set bold for the active tab alone, so each caption gets measured
          // in both weights as the outer loop moves on.
          QFont police = onglets->font();
          police.setBold(i == actif);
          const QRect zone = onglets->tabRect(i).adjusted(2, 1, -2, -1);
          // The height of 10000 lets the wrapped text run down as far as it needs, so the result
          // is the true need. A word wider than the tab cannot be broken and makes the rectangle
          // wider than asked, which the width check catches.
          const QRect besoin = QFontMetrics(police).boundingRect(QRect(0, 0, zone.width(), 10000),
                                                                 Qt::AlignCenter | Qt::TextWordWrap, legende);
          EXPECT_LE(besoin.width(), zone.width()) << legende.toStdString();
          EXPECT_LE(besoin.height(), zone.height()) << legende.toStdString() << " in " << zone.height();
        }
      }
      // The pages lie below the bar and inside the tab control.
      const int hautPage = f->TSAmpl->mapTo(f->PCUper, QPoint(0, 0)).y();
      EXPECT_GE(hautPage, onglets->y() + onglets->height());
      EXPECT_LE(hautPage + f->PanelFrequenceAmplitude->height(), f->PCUper->height());
    }
  }
  // The texts are shared by the whole process; without this the tests that follow would run with
  // the English ones.
  InitialiseTextesUI();
}

// Both languages, at every size: the burst period's caption, broken between its words, shows
// each word whole ("PERIODICITE" is its longest), its lines inside the label, and the period's
// edit and bars beside it, not over it.
TEST_P(DispositionGBF, TheBurstPeriodsCaptionShowsEachWordWhole) {
  const int taille = GetParam();
  for (const char* langue : {"", "ENG"}) {
    if (*langue == 0) {
      InitialiseTextesUI();
    } else {
      ASSERT_EQ(ChargeFichierLangue(QString::fromLatin1(langue),
                                    testing_support::CheminConstruction("/bin/pelmorax")),
                LangueChargee);
    }
    SCOPED_TRACE(std::string(langue) + " at " + std::to_string(taille));
    ASSERT_TRUE(store->openKey(CleGBF(unite.nomCentrale, 1), true));
    store->writeInteger(NomValeurTailleGBF(1), taille);
    store->closeKey();
    auto f = Cree(1);
    const TLabelPm* l = f->LPeriodeSalves;
    const QString legende = l->text();
    ASSERT_FALSE(legende.isEmpty());
    // Wrapping breaks between words only, so a single word wider than the label would be cut. The
    // height check below would not notice that.
    for (const QString& mot : legende.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      EXPECT_LE(l->fontMetrics().horizontalAdvance(mot), l->width()) << mot.toStdString();
    const QRect besoin = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, legende);
    EXPECT_LE(besoin.height(), l->height());
    // The list's type is spelled out because the members have different widget types, from which
    // none could be deduced.
    for (const QWidget* w : std::initializer_list<const QWidget*>{f->EditPerSalveX, f->LabelMinPerSalveX,
                                                                  f->TBPerSalveGrosX, f->TBPerSalveFin})
      EXPECT_FALSE(w->geometry().intersects(l->geometry())) << w->objectName().toStdString();
  }
  InitialiseTextesUI();
}

INSTANTIATE_TEST_SUITE_P(Tailles, DispositionGBF, ::testing::Values(60, 80, 88, 100));

TEST_F(FenetreGBFTest, AtFullSizeAndAtSixtyPercent) {
  auto f = Cree(1);
  EXPECT_EQ(f->PanelTitreGBF->height(), 28);
  EXPECT_EQ(f->PanelModeEmission->width(), 144);
  EXPECT_EQ(f->SBUContinue->size(), QSize(131, 54));
  EXPECT_EQ(f->PanelPeriodiqueX->width(), 320);
  f->optionTailleGBF = 60;
  // Changing the option moves nothing by itself; this call recomputes the scale and lays out the
  // window. At 0.48, 4 gives 1.92, hence 1, and 14 gives 6.72, hence 6.
  f->dimensionnementGeneral();
  EXPECT_FLOAT_EQ(f->codimH, 0.48f);
  EXPECT_EQ(f->rlfB4, 1);
  EXPECT_EQ(f->wiLed, 6);
  for (TTrackBarWidget* tb : {f->TBCCX, f->TBRappCycl, f->TBPhase, f->TBExcMFX})
    EXPECT_EQ(tb->tickPosition(), QSlider::NoTicks);
}

TEST_F(FenetreGBFTest, TheClientAreaFollowsTheModeAndTheUserCannotResize) {
  auto f = Cree(1);
  const QSize periodique = f->size();
  EXPECT_EQ(periodique.width(), DroiteL(f->PanelPeriodiqueX) + 2);
  // Equal minimum and maximum sizes are what stops the user resizing, so both must follow whenever
  // the mode changes the size.
  EXPECT_EQ(f->maximumSize(), periodique);
  EXPECT_EQ(f->minimumSize(), periodique);
  EXPECT_FALSE(f->PanelPorteuseMA->isVisibleTo(f.get()));

  for (int mode : {TCentrale::kEmissionModAmpl, TCentrale::kEmissionModFreq}) {
    // The array is indexed by generator number. Writing it does not touch the window, hence the
    // explicit call after it.
    unite.modeEmissionPm[1] = mode;
    f->AjusteClientAuMode();
    EXPECT_EQ(f->width(), periodique.width() + f->PanelPorteuseMA->width() + 2) << mode;
    EXPECT_EQ(f->PanelPorteuseMA->x(), DroiteL(f->PanelPeriodiqueX) + 2);
    EXPECT_EQ(f->PanelPorteuseMA->height(), f->PanelPeriodiqueX->height());
    EXPECT_TRUE(f->PanelPorteuseMA->isVisibleTo(f.get()));
    EXPECT_EQ(f->PanelExcMF->isVisibleTo(f.get()), mode == TCentrale::kEmissionModFreq);
    // The bars reach down to 10 pixels above the panel's bottom, or above the excursion panel in
    // frequency modulation. With a panel 320 high, bars at y 60 and an excursion panel of 57, that
    // is 250 or 193.
    const int attendu = mode == TCentrale::kEmissionModAmpl
                            ? f->PanelPorteuseMA->height() - f->TBFreqPorGros->y() - 10
                            : f->PanelPorteuseMA->height() - f->PanelExcMF->height() - f->TBFreqPorGros->y() - 10;
    for (TTrackBarWidget* tb : {f->TBFreqPorGros, f->TBFreqPorFin, f->TBAmplPor}) EXPECT_EQ(tb->height(), attendu);
    EXPECT_EQ(f->maximumSize(), f->size());
  }
  // Off: the mode to resume decides.
  unite.modeEmissionPm[1] = TCentrale::kEmissionArret;
  // The expected size is the periodic one, not that of the modulation just shown: writing the
  // array alone leaves the mode to resume as it was.
  f->AjusteClientAuMode();
  EXPECT_EQ(f->size(), periodique);
  // The other panels.
  for (auto [mode, panneau] : {std::pair{TCentrale::kEmissionContinu, f->PanelUContinue},
                               {TCentrale::kEmissionSalves, f->PanelSalves},
                               {TCentrale::kEmissionImpulsions, f->PanelImpulsions}}) {
    unite.modeEmissionPm[1] = mode;
    f->AjusteClientAuMode();
    // These panels replace the periodic one, and the window ends 2 pixels beyond the panel's right
    // and bottom edges.
    EXPECT_EQ(f->size(), QSize(DroiteL(panneau) + 2, BasL(panneau) + 2)) << mode;
    EXPECT_TRUE(panneau->isVisibleTo(f.get()));
    EXPECT_FALSE(f->PanelPeriodiqueX->isVisibleTo(f.get()));
  }
}

// The mode buttons' scroller within the mode column, its arrows with it, in every mode: in the
// DC mode's short window too, where it kept the height of the periodic one and ran below the
// window's bottom.
TEST_F(FenetreGBFTest, TheModeButtonsScrollerStaysInsideTheWindowInEveryMode) {
  auto f = Cree(1);
  // The DC mode comes first and last, so its short window is reached both from the fresh window
  // and by shrinking from another mode.
  for (int mode : {TCentrale::kEmissionContinu, TCentrale::kEmissionPeriodique, TCentrale::kEmissionSalves,
                   TCentrale::kEmissionModAmpl, TCentrale::kEmissionModFreq, TCentrale::kEmissionImpulsions,
                   TCentrale::kEmissionContinu}) {
    f->setModeEmission(mode, false);
    // The scroller is nested, so its corner is mapped to the window. QRect::bottom() is the last
    // row inside, hence height − 1 below.
    const QRect zone(f->PSCFonctionGBF->mapTo(f.get(), QPoint(0, 0)), f->PSCFonctionGBF->size());
    EXPECT_EQ(zone.top(), f->PanelModeEmission->y() + BasL(f->PanelMA)) << mode;
    EXPECT_EQ(zone.bottom(), f->height() - 1) << mode << ": the window is " << f->height() << " px high";
    EXPECT_EQ(BasL(f->PanelModeEmission), f->height()) << mode;
  }
}

TEST_F(FenetreGBFTest, TheComposedShapeMakesThePeriodicPanelTaller) {
  auto f = Cree(1);
  const int avant = f->PanelPeriodiqueX->height();
  const int fenetreAvant = f->height();
  unite.uPer[1]->forme = 3;
  // This call resizes the window as well as the panel; AjusteClientAuMode is not needed after it.
  f->prepareTaillePanelPeriodique();
  EXPECT_EQ(f->PanelPeriodiqueX->height(), avant + f->SBModSurGBFBis->height());
  // The bottom margin is scaled here, 1 pixel at full size (from 1.6), unlike the fixed 2 that the
  // mode test expects.
  EXPECT_EQ(f->height(), BasL(f->PanelPeriodiqueX) + TL(2 * f->codimH));
  EXPECT_GT(f->height(), fenetreAvant);
  // The tab control grows by the same height as the panel, so the added button takes no room from
  // the pages.
  EXPECT_EQ(f->PCUper->height(), TL(372 * f->codimH) + f->SBModSurGBFBis->height());
}

}  // namespace
