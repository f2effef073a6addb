#pragma once
// The BMP file of a saved oscillogram, written by our own writer so that each pixel format keeps
// its depth: 1 bit (monochrome, two palette entries), 4 bits (an indexed picture of at most 16
// colours: 16 entries), 8 bits (256 entries) and 24 bits. Rows bottom-up, padded to 4 bytes,
// with a BITMAPINFOHEADER.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

// The bits per pixel the file gets for `image`: 1 for Format_Mono(LSB), 4 for an indexed picture
// whose colour table has at most 16 entries, 8 for a larger one, 24 for every other format.
int BitsParPixelBMP(const QImage& image);

// The whole file; empty for a null image.
QByteArray FichierBMP(const QImage& image);
// Writes the file; the error text, empty on success.
QString EcritBMP(const QImage& image, const QString& chemin);

// What a BMP file's headers say: bits per pixel, colour-table entries, size and the table.
struct TEnteteBMP {
  bool valide = false;
  int largeur = 0, hauteur = 0;
  int bitsParPixel = 0;
  int entreesPalette = 0;
  QVector<QRgb> palette;
};
TEnteteBMP LitEnteteBMP(const QByteArray& fichier);
