// Compares two folders of PNG pictures of the same names (a tour, shots of the
// scenes) taken before and after a change to the drawing code: for every
// picture, how many pixels differ and by how much at most. A change meant to
// keep the look must leave every picture within the tolerance.
// Usage: picture_diff BEFORE_DIR AFTER_DIR [--tolerance=N (largest channel step
//        that counts as the same, 2 by default)] [--diffs=DIR (a picture of each
//        difference, the changed pixels in red)]
// Exits 1 when a picture differs or is missing from one side.
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Diff {
  long long changed = 0;  // pixels past the tolerance
  int largest = 0;        // largest step of one channel
};

Diff compare(const QImage& a, const QImage& b, int tolerance, QImage* marks) {
  Diff d;
  if (marks) *marks = a.convertToFormat(QImage::Format_ARGB32).copy();
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int step =
          std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                    std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
      d.largest = std::max(d.largest, step);
      if (step > tolerance) {
        ++d.changed;
        if (marks) marks->setPixel(x, y, qRgb(255, 0, 0));
      }
    }
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList dirs;
  int tolerance = 2;
  QString diffs;
  for (const QString& a : QGuiApplication::arguments().mid(1)) {
    if (a.startsWith(QStringLiteral("--tolerance=")))
      tolerance = a.mid(12).toInt();
    else if (a.startsWith(QStringLiteral("--diffs=")))
      diffs = a.mid(8);
    else
      dirs << a;
  }
  if (dirs.size() != 2) {
    std::fprintf(stderr, "usage: picture_diff BEFORE_DIR AFTER_DIR [--tolerance=N] [--diffs=DIR]\n");
    return 2;
  }
  const QDir before(dirs[0]), after(dirs[1]);
  if (!diffs.isEmpty()) QDir().mkpath(diffs);
  int pictures = 0, differ = 0, missing = 0, largest = 0;
  QDirIterator it(before.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
  QStringList names;
  while (it.hasNext()) names << before.relativeFilePath(it.next());
  names.sort();
  for (const QString& name : names) {
    ++pictures;
    const QImage a = QImage(before.filePath(name)).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(after.filePath(name)).convertToFormat(QImage::Format_ARGB32);
    const QByteArray n = name.toUtf8();
    if (b.isNull()) {
      ++missing;
      std::printf("missing after: %s\n", n.constData());
      continue;
    }
    if (a.size() != b.size()) {
      ++differ;
      std::printf("size differs: %s (%dx%d, %dx%d)\n", n.constData(), a.width(), a.height(), b.width(),
                  b.height());
      continue;
    }
    QImage marks;
    const Diff d = compare(a, b, tolerance, diffs.isEmpty() ? nullptr : &marks);
    largest = std::max(largest, d.largest);
    if (d.changed > 0) {
      ++differ;
      std::printf("differs: %s (%lld pixels, largest step %d)\n", n.constData(), d.changed, d.largest);
      if (!diffs.isEmpty())
        marks.save(QDir(diffs).filePath(QString(name).replace(QLatin1Char('/'), QLatin1Char('_'))));
    }
  }
  std::printf("%d pictures: %d differ past a step of %d, %d missing; largest step anywhere %d\n", pictures,
              differ, tolerance, missing, largest);
  return differ || missing ? 1 : 0;
}
