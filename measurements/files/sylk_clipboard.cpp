/*
 * Completes the cell records into one SYLK block and offers it on the clipboard in two forms.
 */
#include "measurements/files/sylk_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "measurements/files/sylk_data.h"
#include "platform/windows1252.h"

QMimeData* DonneesPressePapiersSylk(const QByteArray& enregistrements) {
  const QByteArray sylk = DonneesSYLKCalc(enregistrements);
  auto* donnees = new QMimeData;
  donnees->setData(kTypeMimeSylk, sylk);
  // Decoded from the finished bytes, so the text form carries the header and trailer too.
  donnees->setText(platform::fromWindows1252(sylk));
  return donnees;
}

void PassageVersPP(const QByteArray& enregistrements) {
  if (QClipboard* pressePapiers = QGuiApplication::clipboard()) pressePapiers->setMimeData(DonneesPressePapiersSylk(enregistrements));
}
