// Draws each music track twice, so its shape can be seen without a speaker:
// a spectrogram of the rendered sound and a piano roll of its score, with the
// sections of its form marked. Not part of the game.
//
//   music_pictures [wav folder] [picture folder]   (defaults: build music, ./music_pictures)

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "audio/composer.hpp"
#include "audio/music.hpp"
#include "audio/wav.hpp"

namespace {

using namespace tarrowen;
// Width of both kinds of picture. In the spectrogram it is also the number of moments analysed,
// one for each column.
constexpr int WIDTH = 1400;

// Forward Fourier transform, in place and unscaled. The length must be a power of two, since the
// blocks double until they span the whole array.
void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the entries in bit-reversed order, with j counting in reversed bits beside i. For n = 8,
  // i = 3 (011) pairs with j = 6 (110). Swapping only when i < j keeps a pair from being swapped
  // back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / len);
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> z = 1;
      for (size_t k = 0; k < len / 2; ++k, z *= w) {
        // Both values are taken before either slot is written, because the results go back into
        // the same two places.
        const auto u = a[i + k], v = a[i + k + len / 2] * z;
        a[i + k] = u + v, a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Maps 0 to 1 onto a scale from near-black blue to bright red. At 0.5 the hue is 0.35 and the
// brightness 0.68. The clamp keeps out-of-range levels from giving an invalid hue.
QColor heat(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromHsvF(0.7 - 0.7 * t, 0.85, std::min(1.0, 0.08 + 1.2 * t));
}

// `span` is the share of the picture's width the written bars take.
void sections(QPainter& p, const Score::Piece& piece, int top, int height, double span = 1.0) {
  p.setFont(QFont("sans", 9));
  for (const Score::Section& s : piece.sections) {
    // For a section that starts at bar 8 of 32, a span of 1 gives x = 350 and a span of 0.9 gives
    // 315.
    const int x = static_cast<int>(WIDTH * span * s.first_bar / piece.bars);
    p.setPen(QColor(255, 255, 255, 150));
    p.drawLine(x, top, x, top + height);
    p.drawText(x + 4, top + 14, QString::fromStdString(s.name));
  }
}

// Draws one column per step in time: it cuts a window of N samples, transforms it and colours each
// row by the level at that row's frequency.
void spectrogram(const Pcm& pcm, const Score::Piece& piece, const std::string& file) {
  constexpr int H = 420, N = 2048;
  QImage img(WIDTH, H + 24, QImage::Format_RGB32);
  img.fill(Qt::black);
  const int64_t frames = pcm.frames();
  const double total = pcm.seconds();
  const double lo = std::log(40.0), hi = std::log(pcm.rate / 2.0);
  std::vector<std::complex<double>> buf(N);
  for (int x = 0; x < WIDTH; ++x) {
    const int64_t at = static_cast<int64_t>(static_cast<double>(x) / WIDTH * frames);
    for (int i = 0; i < N; ++i) {
      // The window is centred on the column's moment. Where it reaches past either end of the
      // track, silence is used.
      const int64_t k = at + i - N / 2;
      // Reads the first channel only; the stride skips the other channels of each frame.
      const double v = k >= 0 && k < frames ? pcm.samples[k * pcm.channels] / 32768.0 : 0.0;
      // The Hann window fades both ends of the cut to zero, which limits the smear that a hard
      // edge would spread over the spectrum.
      buf[i] = v * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (N - 1)));
    }
    fft(buf);
    for (int y = 0; y < H; ++y) {
      // Rows are spaced by the logarithm of frequency, from half the sample rate at the top to 40
      // Hz at the bottom, so each octave takes the same height.
      const double f = std::exp(hi - (hi - lo) * y / (H - 1));
      const int bin = std::clamp(static_cast<int>(f * N / pcm.rate), 1, N / 2 - 1);
      // A full-scale sine peaks near N / 4 after the Hann window, so dividing by that puts it at
      // about 0 dB. The tiny addend keeps silence from taking the logarithm of zero.
      const double db = 20 * std::log10(std::abs(buf[bin]) / (N / 4) + 1e-9);
      // -90 dB and below is the darkest colour, and -15 dB and above the brightest.
      img.setPixelColor(x, y, heat((db + 90) / 75));
    }
  }
  QPainter p(&img);
  // The sound can last longer than the written bars, so the marks are squeezed to the bars' share:
  // 90 s of music in a 100 s track gives 0.9.
  sections(p, piece, 0, H, piece.seconds() / total);
  p.setPen(Qt::white);
  for (double f : {100.0, 1000.0, 10000.0}) {
    // The inverse of the row-to-frequency formula above; the two must change together. At 44100
    // samples a second, 1000 Hz falls on row 205.
    const int y = static_cast<int>((hi - std::log(f)) / (hi - lo) * (H - 1));
    p.drawText(4, y, QString("%1 Hz").arg(f));
  }
  p.drawText(4, H + 18,
             QString::fromStdString(piece.name + "  " + piece.key + "  " + std::to_string(int(piece.bpm)) +
                                    " bpm  " + std::to_string(int(std::round(total))) + " s"));
  p.end();
  img.save(QString::fromStdString(file));
}

// Draws pitched notes as bars on a pitch grid, with one lane per drum part below it and the legend
// at the bottom.
void piano_roll(const Score::Piece& piece, const std::string& file) {
  int low = 127, high = 0, drums = 0;
  // Holds each part's drum lane, or -1 for a pitched part. Parts in the order bass, drum, lead,
  // drum give -1, 0, -1, 1.
  std::vector<int> drum_row(piece.parts.size(), -1);
  for (size_t i = 0; i < piece.parts.size(); ++i)
    if (Score::is_drum(piece.parts[i].instrument)) drum_row[i] = drums++;
  for (const Score::Note& n : piece.notes)
    if (drum_row[n.part] < 0) low = std::min(low, n.pitch), high = std::max(high, n.pitch);
  constexpr int ROW = 6, DRUM = 14;
  // Pitches 48 to 72 take 25 rows, 150 pixels. Two drum lanes add 28 and the legend strip 30, 208
  // in all.
  const int pitched = (high - low + 1) * ROW, H = pitched + drums * DRUM + 30;
  QImage img(WIDTH, H, QImage::Format_RGB32);
  img.fill(QColor(24, 26, 32));
  QPainter p(&img);
  const double beats = piece.bars * piece.beats_per_bar;
  // Shades the tonic's row in every octave.
  for (int pitch = low; pitch <= high; ++pitch)
    if ((pitch - piece.tonic) % 12 == 0) p.fillRect(0, (high - pitch) * ROW, WIDTH, ROW, QColor(40, 44, 56));
  const std::vector<QColor> colours = {QColor(255, 200, 80),  QColor(90, 170, 255),  QColor(120, 230, 140),
                                       QColor(220, 120, 255), QColor(255, 110, 110), QColor(255, 160, 200),
                                       QColor(200, 200, 200)};
  for (const Score::Note& n : piece.notes) {
    const int x = static_cast<int>(n.beat / beats * WIDTH);
    // At least two pixels wide, so very short notes remain visible.
    const int w = std::max(2, static_cast<int>(n.beats / beats * WIDTH));
    // Colours repeat after seven parts. The legend uses the same remainder, so its names match the
    // notes.
    QColor c = colours[static_cast<size_t>(n.part) % colours.size()];
    c.setAlphaF(0.45 + 0.55 * n.velocity);
    if (drum_row[n.part] >= 0)
      p.fillRect(x, pitched + drum_row[n.part] * DRUM + 3, 3, DRUM - 6, c);
    else
      p.fillRect(x, (high - n.pitch) * ROW, w, ROW - 1, c);
  }
  sections(p, piece, 0, pitched + drums * DRUM);
  p.setFont(QFont("sans", 9));
  std::string legend = piece.name + "  " + piece.key + "   ";
  int lx = 4;
  p.setPen(Qt::white);
  p.drawText(lx, H - 10, QString::fromStdString(legend));
  lx += 8 * static_cast<int>(legend.size());
  for (size_t i = 0; i < piece.parts.size(); ++i) {
    p.setPen(colours[i % colours.size()]);
    const QString label = QString::fromStdString(piece.parts[i].role + ": " +
                                                 Score::instrument_name(piece.parts[i].instrument));
    p.drawText(lx, H - 10, label);
    lx += 7 * label.size() + 14;
  }
  p.end();
  img.save(QString::fromStdString(file));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const std::string wavs = argc > 1 ? argv[1] : Music::default_folder();
  const std::filesystem::path out = argc > 2 ? argv[2] : "music_pictures";
  std::filesystem::create_directories(out);
  int missing = 0;
  for (std::string_view name : Composer::names()) {
    const Score::Piece piece = *Composer::compose(name);
    // Needs only the score, so it is drawn before the sound is looked up, and a track without a
    // sound file still gets its roll.
    piano_roll(piece, (out / (piece.name + "_roll.png")).string());
    const auto pcm = Wav::load(Music::find_track(wavs, name));
    if (!pcm) {
      std::printf("%s: no track in %s\n", piece.name.c_str(), wavs.c_str());
      ++missing;
      continue;
    }
    spectrogram(*pcm, piece, (out / (piece.name + "_spectrogram.png")).string());
    std::printf("%s: pictures in %s\n", piece.name.c_str(), out.string().c_str());
  }
  return missing ? 1 : 0;
}
